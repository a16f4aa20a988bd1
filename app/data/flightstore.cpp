/*
 * Reads and writes flights and aircraft through one shared SQLite connection, each query prepared
 * with bound values. Every write goes through write(), which runs the statement in its own
 * transaction and reports the changed-row count and the new rowid. After the commit, the flight
 * methods emit a signal through announce(). Reads use firstRow() or a BoundStatement directly and
 * open no transaction here.
 */
#include "data/flightstore.h"

#include "data/boundstatement.h"
#include "data/engineerror.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetransaction.h"

#include <QDate>
#include <sqlite3.h>

namespace {
const QString noCurrentRecord = QStringLiteral("Aucun enregistrement en cours.");

QVariantList flightValues(const FlightRecord &flight)
{
    return {flight.date,  flight.avion, flight.type,        flight.societe,
            flight.duree, flight.vol,   flight.commentaires};
}

QVariantList aircraftValues(const AircraftRecord &aircraft)
{
    return {aircraft.avion, aircraft.typeAvion, aircraft.societe};
}

// Turns ISO text (YYYY-MM-DD) into a QDate; any other value, Null included, comes back unchanged.
QVariant storedDate(const QVariant &stored)
{
    const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
    return date.isValid() ? QVariant(date) : stored;
}
} // namespace

FlightStore::FlightStore(const QString &path, QObject *parent)
    : QObject(parent)
    , mConnection(std::make_shared<SqliteConnection>(path))
{}

FlightStore::~FlightStore() = default;

const QString &FlightStore::path() const
{
    return mConnection->path();
}

std::optional<QVariantList> FlightStore::firstRow(const QString &sql,
                                                  const QVariantList &values) const
{
    BoundStatement select(*mConnection, sql);
    select.bind(values);
    const QVector<QVariantList> rows = select.rows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<FlightRecord> FlightStore::flight(qint64 num) const
{
    const auto row = firstRow(QStringLiteral("SELECT Date, Avion, Type, \"Société\", \"Durée\", "
                                             "Vol, Commentaires FROM Tbl_Vols WHERE Num = ?"),
                              {num});
    if (!row)
        return std::nullopt;
    const QVariantList &f = *row;
    // The values fill FlightRecord in the order the SELECT lists them; only the date is converted.
    return FlightRecord{storedDate(f[0]), f[1], f[2], f[3], f[4], f[5], f[6]};
}

FlightStore::Written FlightStore::write(const QString &sql, const QVariantList &values)
{
    SqliteTransaction transaction(*mConnection);
    BoundStatement statement(*mConnection, sql);
    statement.run(values);
    // Both counts are read from the connection right after the statement and before the commit, so
    // they describe this statement. The commit is reached only when run returns without throwing.
    const Written written{sqlite3_changes(mConnection->handle()),
                          sqlite3_last_insert_rowid(mConnection->handle())};
    transaction.commit();
    return written;
}

// The write is committed by then: a listener that cannot follow it (the grid reading the row
// while another program holds the file) must not pass for a busy write, which the user would
// try again and so write twice.
void FlightStore::announce(const std::function<void()> &notify)
{
    try {
        // Only an EngineError is rebuilt, from its text alone, so anything else the original
        // carried is not passed on; other exceptions pass through as they are.
        notify();
    } catch (const EngineError &error) {
        throw EngineError(error.text());
    }
}

qint64 FlightStore::addFlight(const FlightRecord &flight)
{
    // The new row's rowid is taken as the flight's Num and handed to listeners.
    const qint64 num =
        write(QStringLiteral("INSERT INTO Tbl_Vols (Date, Avion, Type, \"Société\", \"Durée\", "
                             "Vol, Commentaires) VALUES (?,?,?,?,?,?,?)"),
              flightValues(flight))
            .rowId;
    announce([&] { emit flightAdded(num); });
    return num;
}

void FlightStore::updateFlight(qint64 num, const FlightRecord &flight)
{
    // Num is appended after the seven field values to fill the WHERE placeholder.
    const int changed =
        write(QStringLiteral("UPDATE Tbl_Vols SET Date = ?, Avion = ?, Type = ?, \"Société\" = ?, "
                             "\"Durée\" = ?, Vol = ?, Commentaires = ? WHERE Num = ?"),
              flightValues(flight) << num)
            .changed;
    // No changed row means no flight had that Num; no signal is sent then.
    if (changed == 0)
        throw EngineError(noCurrentRecord);
    announce([&] { emit flightChanged(num); });
}

bool FlightStore::removeFlight(qint64 num)
{
    // When nothing is deleted, this returns false without a signal.
    if (write(QStringLiteral("DELETE FROM Tbl_Vols WHERE Num = ?"), {num}).changed == 0)
        return false;
    announce([&] { emit flightRemoved(num); });
    return true;
}

bool FlightStore::hasAircraft() const
{
    // LIMIT 1 stops at the first row instead of reading the whole register.
    BoundStatement any(*mConnection, QStringLiteral("SELECT 1 FROM Tbl_Avions LIMIT 1"));
    return !any.rows().isEmpty();
}

QStringList FlightStore::registrations() const
{
    BoundStatement select(*mConnection,
                          QStringLiteral("SELECT Avion FROM Tbl_Avions ORDER BY rowid"));
    QStringList result;
    for (const QVariantList &row : select.rows())
        result << row[0].toString();
    return result;
}

std::optional<AircraftRecord> FlightStore::aircraft(const QString &registration) const
{
    const auto row = firstRow(QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM "
                                             "Tbl_Avions WHERE Avion = ? ORDER BY rowid LIMIT 1"),
                              {registration});
    if (!row)
        return std::nullopt;
    return AircraftRecord{(*row)[0], (*row)[1], (*row)[2]};
}

qint64 FlightStore::addAircraft(const AircraftRecord &aircraft)
{
    return write(QStringLiteral(
                     "INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?,?,?)"),
                 aircraftValues(aircraft))
        .rowId;
}

void FlightStore::updateAircraft(qint64 rowId, const AircraftRecord &aircraft)
{
    const int changed = write(QStringLiteral("UPDATE Tbl_Avions SET Avion = ?, Type_Avion = ?, "
                                             "\"Société\" = ? WHERE rowid = ?"),
                              aircraftValues(aircraft) << rowId)
                            .changed;
    // Raised when no aircraft row has that rowid.
    if (changed == 0)
        throw EngineError(noCurrentRecord);
}

void FlightStore::removeAircraft(qint64 rowId)
{
    // The change count is ignored, so removing a missing rowid raises nothing.
    write(QStringLiteral("DELETE FROM Tbl_Avions WHERE rowid = ?"), {rowId});
}
