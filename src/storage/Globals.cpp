#include "Globals.h"

namespace Globals {

std::unique_ptr<Database> DB;
int EditRecNo = -1;

} // namespace Globals
