/*
 * Checks that an Access database holds a logbook and reshapes its two tables into rows of our
 * schema. Each table's fields are found by name, ignoring case, and their Access kind is checked
 * against the Kind each field needs. Every row is then rebuilt in our field order through
 * storedValue. from sorts the flights by Num, rejects missing, non-positive and repeated numbers,
 * and sets the sequence to the larger of the table's last AutoNumber and the highest Num.
 */
#include "data/exchange/accesslogbookrows.h"

#include "data/exchange/accesserror.h"

#include <algorithm>
#include <cmath>

namespace {
enum class Kind { Number, Date, Text, Duration };

struct Field
{
    const char *name;
    Kind kind;
};

// Every field of our schema, in table order; the Access tables must have each of them.
constexpr Field flightFieldKinds[] = {
    {"Num", Kind::Number}, {"Date", Kind::Date},         {"Avion", Kind::Text},
    {"Type", Kind::Text},  {"Société", Kind::Text},      {"Durée", Kind::Duration},
    {"Vol", Kind::Text},   {"Commentaires", Kind::Text},
};
constexpr Field aircraftFieldKinds[] = {
    {"Avion", Kind::Text}, {"Type_Avion", Kind::Text}, {"Société", Kind::Text}};

template <std::size_t N> QStringList names(const Field (&fields)[N])
{
    QStringList result;
    for (const Field &field : fields)
        result << QString::fromUtf8(field.name);
    return result;
}

[[noreturn]] void notALogbook(const QString &why)
{
    throw AccessError(QStringLiteral("ce fichier Access n'est pas un carnet de vol : %1").arg(why));
}

bool kindFits(Kind kind, const QString &accessKind)
{
    switch (kind) {
    case Kind::Number:
        return accessKind == QLatin1String("integer");
    case Kind::Date:
        return accessKind == QLatin1String("date");
    case Kind::Text:
        return accessKind == QLatin1String("text");
    case Kind::Duration:
        // A duration may be stored as a whole or a real number; storedValue narrows whole reals to
        // integers.
        return accessKind == QLatin1String("integer") || accessKind == QLatin1String("real");
    }
    return false;
}

// The value as our schema stores it: dates as ISO days, whole durations as integers.
QVariant storedValue(Kind kind, const QVariant &value, const QVariant &num)
{
    if (value.isNull())
        return value;
    if (kind == Kind::Date) {
        const QString text = value.toString();
        if (!text.endsWith(QLatin1String("T00:00:00")))
            throw AccessError(
                QStringLiteral("le vol n° %1 a une date qui porte une heure (%2) ; un carnet ne "
                               "garde que des jours.")
                    .arg(num.toString(), text));
        // For example "2019-05-04T00:00:00" is stored as "2019-05-04".
        return QVariant(text.left(text.indexOf(QLatin1Char('T'))));
    }
    if (kind == Kind::Duration && value.typeId() == QMetaType::Double) {
        const double minutes = value.toDouble();
        // 90.0 becomes 90 as a qint64 while 90.5 stays a double; the 1e15 bound keeps the value
        // well within qint64, so the conversion is exact.
        if (std::isfinite(minutes) && minutes == std::trunc(minutes) && std::fabs(minutes) < 1e15)
            return QVariant(qint64(minutes));
    }
    return value;
}

template <std::size_t N>
QVector<QVariantList> tableRows(const AccessDatabase &database, const QString &name,
                                const Field (&fields)[N])
{
    const AccessTable *table = database.table(name);
    if (!table)
        notALogbook(QStringLiteral("la table « %1 » manque.").arg(name));
    QVector<int> columns;
    for (const Field &field : fields) {
        const QString fieldName = QString::fromUtf8(field.name);
        const int column = table->column(fieldName);
        if (column < 0)
            notALogbook(QStringLiteral("le champ « %1 » manque dans la table « %2 ».")
                            .arg(fieldName, name));
        if (!kindFits(field.kind, table->kinds[column]))
            notALogbook(QStringLiteral("le champ « %1 » de la table « %2 » n'est pas du type "
                                       "attendu.")
                            .arg(fieldName, name));
        columns << column;
    }
    QVector<QVariantList> rows;
    for (const QVariantList &accessRow : table->rows) {
        // columns[0] is the first field's column, Num for flights, used only to name the flight in
        // a date error; for aircraft it is Avion and goes unused, since no aircraft field is a
        // date.
        const QVariant num = accessRow[columns[0]];
        QVariantList row;
        for (std::size_t i = 0; i < N; ++i)
            row << storedValue(fields[i].kind, accessRow[columns[int(i)]], num);
        rows << row;
    }
    return rows;
}

} // namespace

AccessLogbookRows AccessLogbookRows::from(const AccessDatabase &database)
{
    AccessLogbookRows rows;
    rows.flights = tableRows(database, flightsTable(), flightFieldKinds);
    rows.aircraft = tableRows(database, aircraftTable(), aircraftFieldKinds);
    std::sort(rows.flights.begin(), rows.flights.end(),
              [](const QVariantList &a, const QVariantList &b) {
                  // A Null Num reads as 0 and sorts first, so the check below rejects it.
                  return a[0].toLongLong() < b[0].toLongLong();
              });
    for (int i = 0; i < rows.flights.size(); ++i) {
        const QVariant &num = rows.flights[i][0];
        if (num.isNull() || num.toLongLong() <= 0)
            notALogbook(QStringLiteral("un vol n'a pas de numéro."));
        // After sorting, equal numbers sit next to each other, so comparing each with the one
        // before finds every repeat.
        if (i > 0 && rows.flights[i - 1][0] == num)
            notALogbook(
                QStringLiteral("le numéro de vol %1 apparaît deux fois.").arg(num.toString()));
    }
    const AccessTable *flights = database.table(flightsTable());
    // The table is known to exist here, as tableRows would have raised otherwise.
    rows.sequence = flights->lastAutoNumber;
    if (!rows.flights.isEmpty())
        rows.sequence = std::max(rows.sequence, rows.flights.last()[0].toLongLong());
    return rows;
}

QStringList AccessLogbookRows::flightFields()
{
    return names(flightFieldKinds);
}

QStringList AccessLogbookRows::aircraftFields()
{
    return names(aircraftFieldKinds);
}
