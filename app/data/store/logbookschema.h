#pragma once

#include <QByteArray>
#include <QString>

class SchemaDeclaration;
class SqliteFile;

// The logbook's tables as every window reads and writes them, and nothing else: a logbook file
// holds our tables, their columns and our index as our schema declares them, and no trigger,
// view or other table that could change or hide flights.
namespace LogbookSchema {
// One table of ours. A required table is made with every logbook from the schema file; an
// optional one is made by its own statement when first needed, so a logbook may lack it.
struct OwnTable
{
    const char *name;
    const char *createIfMissing = nullptr; // null for a required table
};

// Every table of ours, in one place: a new table is one more entry.
inline constexpr OwnTable ownTables[] = {
    {"Tbl_Vols"},
    {"Tbl_Avions"},
    // The hours brought from earlier logbooks: one row, made when the pilot first types them.
    {"Tbl_Heures_Anterieures",
     "CREATE TABLE IF NOT EXISTS Tbl_Heures_Anterieures (\n"
     "    Num INTEGER PRIMARY KEY CHECK (Num = 1),\n"
     "    Solo INTEGER NOT NULL CHECK (typeof(Solo) = 'integer' AND Solo BETWEEN 0 AND 5999999),\n"
     "    Double INTEGER NOT NULL\n"
     "        CHECK (typeof(Double) = 'integer' AND Double BETWEEN 0 AND 5999999),\n"
     "    Arretees_Au DATE NOT NULL CHECK (Arretees_Au IS date(Arretees_Au))\n"
     ")"},
};

// The table of the hours carried from earlier logbooks.
inline constexpr const char *carriedHoursTable = "Tbl_Heures_Anterieures";

// Our schema file and our tables, as the engine keeps them.
const SchemaDeclaration &declaration();

// Raises EngineError (the engine's "no such table" or "no such column") unless every required
// table holds every field.
void checkShape(SqliteFile &file);

// Makes an empty logbook in a new file at `path` with the statements of a schema, ours by
// default, and checks its shape; raises EngineError.
void create(const QString &path, const QByteArray &statements = {});
} // namespace LogbookSchema
