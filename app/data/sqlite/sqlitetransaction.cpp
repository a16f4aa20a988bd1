#include "data/sqlite/sqlitetransaction.h"

#include "data/sqlite/sqlitefile.h"

SqliteTransaction::SqliteTransaction(SqliteFile &file)
    : mFile(file)
{
    mFile.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // The engine may already have rolled back on the error that brought us here.
    if (mOpen)
        mFile.rollback();
}

void SqliteTransaction::commit()
{
    mFile.exec("COMMIT");
    mOpen = false;
}
