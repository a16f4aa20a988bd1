#include "data/sqlitetransaction.h"

#include "data/sqliteconnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection &connection)
    : mConnection(connection)
{
    // Checked first: writing into a file that is no longer the logbook would be lost.
    mConnection.checkSameFile();
    mConnection.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (mOpen) {
        try {
            mConnection.exec("ROLLBACK");
        } catch (...) {
            // The engine already rolled back on the error that brought us here.
        }
    }
}

void SqliteTransaction::commit()
{
    mConnection.exec("COMMIT");
    mOpen = false;
}
