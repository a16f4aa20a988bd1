#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// One table of an Access file as the reader hands it over. Each value is an invalid QVariant
// for Null, a qint64 (integer), a double (real), a bool, or a QString (text, a decimal, or a
// date as ISO yyyy-mm-ddThh:mm:ss).
struct AccessTable
{
    QString name;
    QStringList columns;
    QStringList kinds; // "integer", "real", "date", "text", "decimal", "boolean", "other"
    QVector<QVariantList> rows;
    qint64 lastAutoNumber = 0;

    // The column's index, its name compared without regard to case as Access does; -1 if none.
    int column(const QString &name) const
    {
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

// What was read from an Access file: the names of all its user tables and the tables asked for.
struct AccessDatabase
{
    int jetVersion = 0;
    QStringList tableNames;
    QVector<AccessTable> tables;

    const AccessTable *table(const QString &name) const
    {
        for (const AccessTable &table : tables) {
            if (table.name.compare(name, Qt::CaseInsensitive) == 0)
                return &table;
        }
        return nullptr;
    }
};
