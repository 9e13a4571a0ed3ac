#pragma once

#include "Database.h"

#include <memory>

// Program-wide state shared between the commands and the editors.
namespace Globals {

// The one connection, absent until start-up has opened the database.
extern std::unique_ptr<Database> DB;

// Which decision the editors work on: -1 for a new decision, otherwise its ID.
// Set by the commands just before they fill an editor; never reset by a dialog.
extern qint64 EditRecNo;

} // namespace Globals
