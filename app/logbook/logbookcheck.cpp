/*
 * Checks every flight of the store in one pass. Each helper returns an empty string for a good
 * value, or a reason in French, and run() turns each non-empty reason into a finding. The
 * registered aircraft are read once before the pass. Duplicates are found with a hash from each
 * flight's key to the number of the first flight met with that key, so every later flight with the
 * same key names that first one.
 */
#include "logbook/logbookcheck.h"

#include "data/store/flightkey.h"
#include "data/store/flightstore.h"
#include "data/store/storeddate.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace {
QString trimmedText(const QVariant &value)
{
    return value.toString().trimmed();
}

QString minutesText(qint64 minutes)
{
    // Numbers are written with the French digit grouping.
    return QLocale(QLocale::French, QLocale::France).toString(minutes);
}

QString kindProblem(const QVariant &vol)
{
    const QString kind = vol.toString();
    // The kind is compared untrimmed, so " S" is a problem and is shown with its spaces; trimming
    // only decides whether it counts as empty.
    if (kind == QLatin1String("S") || kind == QLatin1String("D"))
        return QString();
    if (kind.trimmed().isEmpty())
        return QStringLiteral("type de vol vide (ni S ni D)");
    return QStringLiteral("type de vol « %1 » (ni S ni D)").arg(kind);
}

QString aircraftProblem(const QVariant &avion, const QSet<QString> &registered)
{
    if (trimmedText(avion).isEmpty())
        return QStringLiteral("pas d'avion");
    // The lookup uses the untrimmed text, so a registration with a trailing space is not found
    // even when the same registration without it is registered.
    if (!registered.contains(avion.toString()))
        return QStringLiteral("avion absent du registre");
    return QString();
}

QString durationProblem(const QVariant &duree)
{
    // A flight with no duration is not reported here.
    if (duree.isNull())
        return QString();
    const auto type = duree.typeId();
    // Only integer variants pass: a double, or a string such as "90", is refused even when it
    // holds a whole number.
    if (type != QMetaType::LongLong && type != QMetaType::Int)
        return QStringLiteral("durée « %1 » : pas un nombre entier de minutes")
            .arg(duree.toString());
    const qint64 minutes = duree.toLongLong();
    if (minutes < 0)
        return QStringLiteral("durée négative (%1 minutes)").arg(minutesText(minutes));
    // With longestFlightMinutes at 1440, a flight of 1440 minutes passes and one of 1441 is
    // reported.
    if (minutes > LogbookCheck::longestFlightMinutes)
        return QStringLiteral("durée de plus de 24 heures (%1 minutes)").arg(minutesText(minutes));
    return QString();
}

QString dateProblem(const QVariant &date, const QDate &today)
{
    if (trimmedText(date).isEmpty())
        return QStringLiteral("pas de date");
    const QDate read = StoredDate::read(date);
    if (!read.isValid())
        return QStringLiteral("date illisible « %1 »").arg(date.toString());
    // A flight dated today is accepted; only later days are reported.
    if (read > today)
        return QStringLiteral("date dans le futur");
    return QString();
}

QString shownDate(const QVariant &date)
{
    const QString shown = StoredDate::shown(date);
    return shown.isEmpty() ? date.toString() : shown;
}

QSet<QString> registeredAircraft(const FlightStore &store)
{
    const QStringList registrations = store.registrations();
    return QSet<QString>(registrations.cbegin(), registrations.cend());
}
} // namespace

std::vector<LogbookCheck::Finding> LogbookCheck::run(const FlightStore &store, const QDate &today)
{
    const QSet<QString> registered = registeredAircraft(store);
    QHash<FlightKey, qint64> firstWithKey;
    // Reserving the flight count up front keeps the hash from growing during the pass.
    firstWithKey.reserve(store.total().flights);
    std::vector<Finding> findings;
    store.forEachFlight([&](qint64 num, const FlightRecord &flight) {
        const FlightKey key = FlightKey::of(flight);
        const auto first = firstWithKey.constFind(key);
        QString doubleProblem;
        // Only the first flight with a key is stored. Flights 4, 9 and 12 with equal keys, met in
        // that order, give findings on 9 and 12, each naming 4.
        if (first == firstWithKey.cend())
            firstWithKey.insert(key, num);
        else
            doubleProblem = QStringLiteral("même date, avion, durée et type de vol que le vol "
                                           "n° %1")
                                .arg(*first);
        // The order of this array sets the order of one flight's findings.
        const QString problems[] = {
            kindProblem(flight.vol),
            aircraftProblem(flight.avion, registered),
            trimmedText(flight.type).isEmpty() ? QStringLiteral("type d'avion vide") : QString(),
            durationProblem(flight.duree),
            dateProblem(flight.date, today),
            doubleProblem,
        };
        for (const QString &reason : problems) {
            if (!reason.isEmpty())
                findings.push_back({num, shownDate(flight.date), flight.avion.toString(), reason});
        }
    });
    return findings;
}
