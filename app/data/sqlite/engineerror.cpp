/*
 * Masking to the low byte reduces an extended code to its primary code.
 */
#include "data/sqlite/engineerror.h"

#include <sqlite3.h>

bool EngineError::isBusy() const
{
    const int primary = mCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool EngineError::isFileReplaced() const
{
    return mCode == SQLITE_READONLY_DBMOVED;
}
