/*
 * Holds the one database connection and the decision the editors work on.
 */
#include "Globals.h"

namespace Globals {

std::unique_ptr<Database> DB;
qint64 EditRecNo = -1;

} // namespace Globals
