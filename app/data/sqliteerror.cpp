/*
 * Reduces the engine's result code to its primary low byte and tests for busy or locked.
 */
#include "data/sqliteerror.h"

#include <sqlite3.h>

bool SqliteError::isBusy() const
{
    const int primary = mCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
