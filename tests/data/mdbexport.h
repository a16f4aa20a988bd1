#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// mdbtools' own reader, the independent check of the Access files in these tests: one table
// through mdb-export, Null written as "NULL" and dates as yyyy-mm-ddThh:mm:ss, each row a list
// of field texts (the header row left out).
QVector<QStringList> mdbExport(const QString &path, const QString &table);
