/*
 * Builds the logbook's SchemaDeclaration once, from the schema file and the table list, and makes
 * new logbooks that are checked against it.
 */
#include "data/store/logbookschema.h"

#include "data/sqlite/sqlitefile.h"
#include "data/store/schemadeclaration.h"
#include "data/store/schemasql.h"

const SchemaDeclaration &LogbookSchema::declaration()
{
    // Made on the first call and kept; building it runs the schema in a database in memory.
    static const SchemaDeclaration ours = [] {
        QList<SchemaDeclaration::Table> tables;
        for (const OwnTable &table : ownTables)
            tables << SchemaDeclaration::Table{QString::fromUtf8(table.name),
                                               QByteArray(table.createIfMissing)};
        return SchemaDeclaration(logbookSchema, tables);
    }();
    return ours;
}

void LogbookSchema::checkShape(SqliteFile &file)
{
    declaration().checkShape(file);
}

void LogbookSchema::create(const QString &path, const QByteArray &statements)
{
    SqliteFile file(path, SqliteFile::Mode::Create);
    // An empty `statements` means our own schema.
    file.exec(statements.isEmpty() ? logbookSchema : statements.constData());
    checkShape(file);
}
