#pragma once

#include <array>
#include <QMap>
#include <QString>
#include <QStringList>

// How the columns of a delimited file from elsewhere become our fields: which column holds each
// field (or none), how its dates and durations are written, and which words of its kind column
// mean "S" or "D" (other words are kept as written).
struct FlightCsvLayout
{
    enum Field { Date, Avion, Type, Societe, Duree, Vol, Commentaires, FieldCount };
    enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
    enum class DurationUnit { Minutes, HoursMinutes, DecimalHours };
    static constexpr int noColumn = -1;

    std::array<int, FieldCount> columns{noColumn, noColumn, noColumn, noColumn,
                                        noColumn, noColumn, noColumn};
    DateOrder dates = DateOrder::DayMonthYear;
    DurationUnit durations = DurationUnit::Minutes;
    QMap<QString, QString> kinds; // a word of the file → "S" or "D"

    bool operator==(const FlightCsvLayout &) const = default;

    // Our fields' names, as the grid heads its columns.
    static const QStringList &fieldNames();
    // Each field in the first column whose name, in French or English, says it; Num is left out.
    static FlightCsvLayout guessed(const QStringList &header);
    // Whether the header is our own export's: our names, each once, Num allowed.
    static bool isOwnHeader(const QStringList &header);
    // What "S" or "D" a word of the kind column most likely means; empty when it is neither.
    static QString guessedKind(const QString &word);

    bool hasColumns() const;
};
