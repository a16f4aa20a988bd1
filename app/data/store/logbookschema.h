#pragma once

#include <QByteArray>
#include <QString>

class SqliteFile;

// The logbook's two tables as every window reads and writes them.
namespace LogbookSchema {
// Raises EngineError (the engine's "no such table" or "no such column") unless both tables
// hold every field.
void checkShape(SqliteFile &file);

// Makes an empty logbook in a new file at `path` with the statements of a schema, ours by
// default, and checks its shape; raises EngineError.
void create(const QString &path, const QByteArray &statements = {});
} // namespace LogbookSchema
