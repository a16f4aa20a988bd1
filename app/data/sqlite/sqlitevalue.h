#pragma once

#include <QVariant>

struct sqlite3_stmt;

// How a value goes into a statement and comes back out, the same for every statement of the
// program: Null as an invalid QVariant, integers as qint64, reals as double, dates as their
// ISO text, anything else as text.
namespace SqliteValue {
// The engine's result code of binding the value to the parameter.
int bind(sqlite3_stmt *statement, int index, const QVariant &value);
QVariant column(sqlite3_stmt *statement, int column);
} // namespace SqliteValue
