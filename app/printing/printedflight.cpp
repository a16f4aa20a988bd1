/*
 * Turns rows read from the store into the texts and minutes of printed flight lines. Columns finds
 * each field's column by name once for a set of rows. Each row's fields then become single-line
 * texts, with the date in its shown form. A readable duration becomes minutes, split between solo
 * and dual by the Vol field.
 */
#include "printing/printedflight.h"

#include "data/store/flightrows.h"
#include "data/store/storeddate.h"

#include <cmath>
#include <optional>

namespace {
// A field as one line of text: a comment's line breaks and tabs become spaces.
QString oneLine(const QVariant &value)
{
    QString text = value.toString();
    for (QChar &c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

// A stored date that StoredDate cannot show is printed as it was stored.
QString dateText(const QVariant &stored)
{
    const QString shown = StoredDate::shown(stored);
    return shown.isEmpty() ? oneLine(stored) : shown;
}

// A duration as the totals read it: a whole number, a real rounded, or a text holding a whole
// number.
std::optional<qint64> minutesOf(const QVariant &duree)
{
    // A real 90.5 rounds to 91, and the text " 75 " gives 75. A text such as 1:15, an empty value
    // or any other type gives no minutes, and the flight then prints no times.
    switch (duree.typeId()) {
    case QMetaType::LongLong:
        return duree.toLongLong();
    case QMetaType::Double:
        return std::llround(duree.toDouble());
    case QMetaType::QString: {
        bool isNumber = false;
        const qint64 minutes = duree.toString().trimmed().toLongLong(&isNumber);
        return isNumber ? std::optional(minutes) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Where each field lies among the columns read.
struct Columns
{
    // -1 marks a column not among those read; its fields read as empty values.
    int num = -1, date = -1, avion = -1, type = -1, societe = -1, duree = -1, vol = -1,
        commentaires = -1;

    explicit Columns(const FlightRows &rows)
    {
        const std::pair<const char *, int *> names[] = {
            {"Num", &num},         {"Date", &date},
            {"Avion", &avion},     {"Type", &type},
            {"Société", &societe}, {"Durée", &duree},
            {"Vol", &vol},         {"Commentaires", &commentaires},
        };
        // Names must match exactly; when two columns share a name, the later one counts.
        for (int column = 0; column < rows.columnCount(); ++column) {
            for (const auto &[name, index] : names) {
                if (rows.columnName(column) == QString::fromUtf8(name))
                    *index = column;
            }
        }
    }
};
} // namespace

std::vector<PrintedFlight> PrintedFlight::from(const FlightRows &rows)
{
    const Columns columns(rows);
    std::vector<PrintedFlight> flights;
    flights.reserve(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row) {
        const auto value = [&](int column) {
            return column < 0 ? QVariant() : rows.value(row, column);
        };
        PrintedFlight flight;
        // The printed number is the row's id.
        flight.num = QString::number(rows.rowId(row));
        flight.date = dateText(value(columns.date));
        flight.avion = oneLine(value(columns.avion));
        flight.type = oneLine(value(columns.type));
        flight.societe = oneLine(value(columns.societe));
        flight.commentaires = oneLine(value(columns.commentaires));
        if (const std::optional<qint64> minutes = minutesOf(value(columns.duree))) {
            flight.hasMinutes = true;
            const QString vol = value(columns.vol).toString();
            // Vol S puts the minutes under solo and D under dual; any other value puts them only
            // in the total. Durée 45 with Vol D gives solo 0, dual 45, total 45.
            flight.minutes = {vol == QLatin1String("S") ? *minutes : 0,
                              vol == QLatin1String("D") ? *minutes : 0, *minutes};
        }
        flights.push_back(std::move(flight));
    }
    return flights;
}
