#pragma once

#include <ostream>
#include <QDate>
#include <QString>
#include <QVariant>

// Readable GoogleTest failure messages for Qt values: texts as text, Null as NULL, other
// values with their type.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    if (value.isNull())
        *out << "NULL";
    else
        *out << value.typeName() << ' ' << value.toString().toStdString();
}

inline void PrintTo(const QVariantList &values, std::ostream *out)
{
    *out << '{';
    for (const QVariant &value : values) {
        PrintTo(value, out);
        *out << "; ";
    }
    *out << '}';
}
