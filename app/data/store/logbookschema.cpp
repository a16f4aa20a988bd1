#include "data/store/logbookschema.h"

#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/store/schemasql.h"

void LogbookSchema::checkShape(SqliteFile &file)
{
    // Statements that prepare only when both tables hold every field.
    static const char *const shapeChecks[] = {
        "SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires FROM Tbl_Vols "
        "LIMIT 0",
        "SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions LIMIT 0",
    };
    for (const char *sql : shapeChecks)
        SqliteStatement(file, QString::fromUtf8(sql));
}

void LogbookSchema::create(const QString &path, const QByteArray &statements)
{
    SqliteFile file(path, SqliteFile::Mode::Create);
    file.exec(statements.isEmpty() ? logbookSchema : statements.constData());
    checkShape(file);
}
