#pragma once

#include <QString>
#include <QStringList>

// The CSV form of the flights, as a French spreadsheet opens it on a double click: UTF-8 with a
// byte order mark (without it the spreadsheet reads the bytes in the system's 8-bit code page),
// ";" between fields (the list separator of French regional settings), texts in double quotes
// with quotes doubled, so a separator, a quote or a line break inside a comment stays in its
// cell; dates as dd/mm/yyyy, durations as whole minutes; CRLF between records. An empty field
// without quotes is a Null field, "" an empty text. A text a spreadsheet would take for a
// formula (beginning with "=", "+", "-", "@", a tab or a carriage return) is written after an
// apostrophe, which spreadsheets take for "text"; reading removes it again.
namespace FlightCsv {
inline constexpr QChar separator = u';';
// The grid's columns, in its order.
inline const QStringList columns = {QStringLiteral("Num"),     QStringLiteral("Date"),
                                    QStringLiteral("Avion"),   QStringLiteral("Type"),
                                    QStringLiteral("Société"), QStringLiteral("Durée"),
                                    QStringLiteral("Vol"),     QStringLiteral("Commentaires")};
inline const QString dateFormat = QStringLiteral("dd/MM/yyyy");

// Whether a text, after any apostrophes it begins with, begins like a formula. Texts that
// already begin with apostrophes get one more too, so reading gives back exactly what was
// written.
inline bool startsLikeFormula(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u'\'')
        ++first;
    return first < text.size() && QStringView(u"=+-@\t\r").contains(text[first]);
}

inline QString asSafeText(const QString &text)
{
    return startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

inline QString fromSafeText(const QString &text)
{
    return text.startsWith(QLatin1Char('\'')) && startsLikeFormula(text) ? text.mid(1) : text;
}
} // namespace FlightCsv
