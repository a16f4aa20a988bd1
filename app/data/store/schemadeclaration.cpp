/*
 * Records a schema by running its statements in a database in memory and reading back what the
 * engine kept: each table's columns and every object with its statement. A file is then measured
 * against that record. checkShape prepares one select per required table, foreignObjects lists
 * what differs or is missing, and tablesIn and copiedColumns serve a copy. Names match without
 * regard to case throughout.
 */
#include "data/store/schemadeclaration.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <QHash>
#include <QRegularExpression>

namespace {
// Names are compared without regard to case, as the engine does.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The engine keeps a statement as it was typed; spacing alone never makes it another.
QString normalized(const QString &sql)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Any run of spaces, tabs or line breaks becomes one space, and the ends are trimmed: "CREATE
    // TABLE\n t (x)" gives "CREATE TABLE t (x)".
    return QString(sql).replace(spaces, QStringLiteral(" ")).trimmed();
}

// Only an INTEGER primary key stands for the rowid, so a table without one gets "rowid" put first.
QStringList columnsOf(SqliteFile &file, const QString &table)
{
    SqliteStatement info(file, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    info.bindAll({table});
    QStringList columns;
    bool numbered = false;
    while (info.step()) {
        columns << info.value(0).toString();
        numbered = numbered || (info.value(2).toInt() == 1 &&
                                sameName(info.value(1).toString(), QStringLiteral("INTEGER")));
    }
    if (!numbered)
        columns.prepend(QStringLiteral("rowid"));
    return columns;
}

// "la table « X »", with the ending an adjective takes after it.
QString named(const QString &type, const QString &name, QString *ending = nullptr)
{
    static const QHash<QString, std::pair<QString, bool>> kinds = {
        {QStringLiteral("table"), {QStringLiteral("la table"), true}},
        {QStringLiteral("view"), {QStringLiteral("la vue"), true}},
        {QStringLiteral("index"), {QStringLiteral("l'index"), false}},
        {QStringLiteral("trigger"), {QStringLiteral("le déclencheur"), false}},
    };
    // An unknown type falls back to "l'objet" with no ending; "table" gives "la table « T »" and
    // the ending "e", as in "déclarée".
    const auto kind = kinds.value(type, {QStringLiteral("l'objet"), false});
    if (ending)
        *ending = kind.second ? QStringLiteral("e") : QString();
    return QStringLiteral("%1 « %2 »").arg(kind.first, name);
}
} // namespace

SchemaDeclaration::SchemaDeclaration(const QByteArray &statements, const QList<Table> &tables)
    : mTables(tables)
{
    // Reading the schema back from the engine gives the statements and columns in the form a file
    // keeps them.
    SqliteFile made(QStringLiteral(":memory:"), SqliteFile::Mode::Create);
    made.exec(statements.constData());
    for (const Table &table : mTables) {
        // Optional tables are made here too, so their columns and objects are known even though a
        // file may lack them; mColumns gets one entry per table, in mTables order.
        if (!table.createIfMissing.isEmpty())
            made.exec(table.createIfMissing.constData());
        mColumns << columnsOf(made, table.name);
    }
    // sqlite_sequence is the engine's own table, made only for AUTOINCREMENT, so it is not
    // required of a file.
    SqliteStatement objects(made, QStringLiteral("SELECT type, name, tbl_name, sql FROM "
                                                 "sqlite_schema WHERE name <> 'sqlite_sequence'"));
    while (objects.step())
        mObjects << Object{objects.value(0).toString(), objects.value(1).toString(),
                           objects.value(2).toString(), normalized(objects.value(3).toString())};
}

const SchemaDeclaration::Table *SchemaDeclaration::declaredTable(const QString &name) const
{
    for (const Table &table : mTables) {
        if (sameName(table.name, name))
            return &table;
    }
    return nullptr;
}

const SchemaDeclaration::Object *SchemaDeclaration::object(const QString &name) const
{
    for (const Object &object : mObjects) {
        if (sameName(object.name, name))
            return &object;
    }
    return nullptr;
}

void SchemaDeclaration::checkShape(SqliteFile &file) const
{
    // Statements that prepare only when each required table holds every field.
    for (qsizetype i = 0; i < mTables.size(); ++i) {
        // An optional table may be absent, so a select on it could fail on a sound file.
        if (!mTables[i].createIfMissing.isEmpty())
            continue;
        QStringList columns = mColumns[i];
        // The added rowid is no field of the table, so it is not asked for.
        columns.removeAll(QStringLiteral("rowid"));
        for (QString &column : columns)
            column = quoted(column);
        // The statement is only prepared, never stepped; preparing is what raises when a field or
        // the table is missing. Columns a and b of T give "SELECT `a`, `b` FROM `T` LIMIT 0".
        SqliteStatement(file,
                        QStringLiteral("SELECT %1 FROM %2 LIMIT 0")
                            .arg(columns.join(QStringLiteral(", ")), quoted(mTables[i].name)));
    }
}

// How one object of the file differs from the schema's; empty when it is the schema's own.
QString SchemaDeclaration::difference(const Object &found) const
{
    if (sameName(found.name, QStringLiteral("sqlite_sequence")))
        return QString(); // the engine's own numbering of the rows
    const Object *own = object(found.name);
    if (!own)
        return named(found.type, found.name);
    // A view named like one of our tables gives "la vue « Tbl_Vols » à la place de la table «
    // Tbl_Vols »".
    if (own->type != found.type)
        return named(found.type, found.name) + QStringLiteral(" à la place de ") +
               named(own->type, own->name);
    // own->sql was normalized when the declaration was made, so spacing alone never counts as a
    // difference.
    if (normalized(found.sql) != own->sql) {
        QString ending;
        const QString what = named(found.type, found.name, &ending);
        return what + QStringLiteral(" déclaré%1 autrement").arg(ending);
    }
    return QString();
}

bool SchemaDeclaration::mayBeMissing(const Object &object, const QStringList &present) const
{
    const Table *table = declaredTable(object.table);
    // Only an optional table that is absent from the file, and the objects on it, are forgiven; a
    // required table is reported missing.
    return table && !table->createIfMissing.isEmpty() &&
           !present.contains(table->name, Qt::CaseInsensitive);
}

QStringList SchemaDeclaration::foreignObjects(SqliteFile &file) const
{
    QStringList found;
    QStringList present;
    SqliteStatement objects(file,
                            QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
    while (objects.step()) {
        const Object object{objects.value(0).toString(), objects.value(1).toString(),
                            objects.value(2).toString(), objects.value(3).toString()};
        // Every name is kept, sqlite_sequence included, for the second pass over the declared
        // objects.
        present << object.name;
        if (const QString different = difference(object); !different.isEmpty())
            found << different;
    }
    // Second pass: each declared object the file lacks is reported, as in "l'index « X »
    // manquant".
    for (const Object &own : mObjects) {
        if (present.contains(own.name, Qt::CaseInsensitive) || mayBeMissing(own, present))
            continue;
        QString ending;
        const QString what = named(own.type, own.name, &ending);
        found << what + QStringLiteral(" manquant%1").arg(ending);
    }
    return found;
}

QStringList SchemaDeclaration::tablesIn(SqliteFile &file) const
{
    QStringList tables;
    // COLLATE NOCASE matches names without regard to case, as sameName does.
    SqliteStatement find(file, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type IN "
                                              "('table', 'view') AND name = ? COLLATE NOCASE"));
    for (const Table &table : mTables) {
        find.bindAll({table.name});
        if (find.step())
            tables << table.name;
    }
    return tables;
}

QStringList SchemaDeclaration::copiedColumns(const QString &table) const
{
    for (qsizetype i = 0; i < mTables.size(); ++i) {
        if (sameName(mTables[i].name, table))
            return mColumns[i];
    }
    // An unknown table has no columns to copy.
    return {};
}

QString SchemaDeclaration::quoted(const QString &name)
{
    // A backquote inside a name is doubled: a`b becomes `a``b`.
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) +
           QLatin1Char('`');
}

void SchemaDeclaration::createOptional(SqliteFile &file, const QString &table) const
{
    const Table *declared = declaredTable(table);
    // An unknown name or a required table raises instead of running nothing.
    if (!declared || declared->createIfMissing.isEmpty())
        throw EngineError(QStringLiteral("no such optional table: %1").arg(table));
    file.exec(declared->createIfMissing.constData());
}
