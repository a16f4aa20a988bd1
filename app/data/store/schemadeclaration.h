#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SqliteFile;

// A schema as the engine keeps it once made from its statements: each object (table, index,
// trigger, view) with its statement, each table's columns, and how a database file differs
// from it. A required table comes with the schema's statements; an optional one is made by a
// statement of its own when first needed, so a file may lack it (but not hold another form of
// it). The logbook's own declaration is LogbookSchema's.
class SchemaDeclaration
{
public:
    struct Table
    {
        QString name;
        QByteArray createIfMissing; // empty for a required table
    };

    SchemaDeclaration(const QByteArray &statements, const QList<Table> &tables);

    // Raises EngineError (the engine's "no such table" or "no such column") unless every
    // required table holds every field.
    void checkShape(SqliteFile &file) const;
    // What the file holds beyond the schema or in place of part of it, each in French ("le
    // déclencheur « purge »", "la table « Tbl_Vols » déclarée autrement"); empty when the file
    // holds the schema alone. Meant for a file that passed checkShape.
    QStringList foreignObjects(SqliteFile &file) const;
    // The tables of the schema the file holds (or views in their place), in declared order.
    QStringList tablesIn(SqliteFile &file) const;
    // A table's columns in table order; the engine's rowid comes first, under that name, for a
    // table whose rows have no number of their own, so a copy keeps their order.
    QStringList copiedColumns(const QString &table) const;
    // Makes an optional table in a file that lacks it; raises EngineError.
    void createOptional(SqliteFile &file, const QString &table) const;

    // A name as a statement names a table or column: in backquotes, which the engine never takes
    // for a text as it may double quotes around a name that is not there.
    static QString quoted(const QString &name);

private:
    struct Object
    {
        QString type; // "table", "index", "view" or "trigger"
        QString name;
        QString table;
        QString sql;
    };

    const Table *declaredTable(const QString &name) const;
    const Object *object(const QString &name) const;
    QString difference(const Object &found) const;
    bool mayBeMissing(const Object &object, const QStringList &present) const;

    QList<Table> mTables;
    QList<Object> mObjects;
    QList<QStringList> mColumns; // of each table, in the order of mTables
};
