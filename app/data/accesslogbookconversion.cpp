/*
 * Converts an old logbook, read through AccessLogbookReader, into a new SQLite logbook. It refuses
 * when a journal lies beside the file, reads the flights and aircraft tables into
 * AccessLogbookRows, and builds the new file at the LogbookSwap's path. Building creates the
 * schema, inserts every row and the flight counter in one transaction, then reads everything back,
 * compares it value by value with what was read and runs SQLite's integrity check. Only after all
 * of that does swap.place() run. Failures come out as AccessError, with engine errors from the
 * build wrapped in one.
 */
#include "data/accesslogbookconversion.h"

#include "data/accesserror.h"
#include "data/accesslogbookrows.h"
#include "data/boundstatement.h"
#include "data/engineerror.h"
#include "data/logbookswap.h"
#include "data/schemasql.h"
#include "data/sqliteconnection.h"
#include "data/sqlitetransaction.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {
void createSchema(const QString &path)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // With SQLITE_OPEN_CREATE the file is created when missing; the schema script runs only on a
    // successful open.
    int result = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, logbookSchema, nullptr, nullptr, nullptr);
    // The message is taken before sqlite3_close, because sqlite3_errmsg reads from the handle;
    // without a handle the result code is described instead.
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    // Closed in every case, so SqliteConnection opens the file afresh; sqlite3_close on a null
    // handle does nothing.
    sqlite3_close(db);
    if (result != SQLITE_OK)
        throw EngineError(text);
}

const QString insertFlight =
    QStringLiteral("INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                   "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString insertAircraft =
    QStringLiteral("INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?, ?, ?)");
// compare pairs rows by position, so the read-back order must match the insert order: flights are
// read by Num and aircraft by rowid, which makes rows.flights expected in Num order.
const QString readFlights =
    QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires "
                   "FROM Tbl_Vols ORDER BY Num");
const QString readAircraft =
    QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid");

void fill(SqliteConnection &connection, const AccessLogbookRows &rows)
{
    // commit is reached only when no statement above has thrown.
    SqliteTransaction transaction(connection);
    {
        BoundStatement flight(connection, insertFlight);
        for (const QVariantList &row : rows.flights)
            flight.run(row);
        BoundStatement aircraft(connection, insertAircraft);
        for (const QVariantList &row : rows.aircraft)
            aircraft.run(row);
        // The next flight gets the number after the last one the old logbook gave out, even
        // when that flight was deleted since.
        BoundStatement(connection,
                       QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .run({});
        // A counter of 0 leaves no row, and the read-back below takes a missing row as 0.
        if (rows.sequence > 0)
            BoundStatement(
                connection,
                QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Tbl_Vols', ?)"))
                .run({rows.sequence});
    }
    transaction.commit();
}

// Both values the same, down to their kind: 90 is not "90", Null is not "".
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls match whatever their types; 90 stored as a number does not match "90" stored as
    // text.
    return a.isNull() == b.isNull() && (a.isNull() || (a.typeId() == b.typeId() && a == b));
}

void compare(const QVector<QVariantList> &expected, const QVector<QVariantList> &stored,
             const QStringList &fields, const QString &what)
{
    // The message gives the stored count first, then the expected one.
    if (expected.size() != stored.size())
        throw AccessError(QStringLiteral("la relecture du nouveau carnet ne donne pas le même "
                                         "nombre de %1 (%2 au lieu de %3).")
                              .arg(what)
                              .arg(stored.size())
                              .arg(expected.size()));
    for (int row = 0; row < expected.size(); ++row) {
        for (int i = 0; i < fields.size(); ++i) {
            // Each stored row has the fields in the same order as fields, since the read-back
            // SELECTs list them in that order; the message numbers rows from 1.
            if (!sameValue(expected[row][i], stored[row][i]))
                throw AccessError(QStringLiteral("la relecture du nouveau carnet diffère de "
                                                 "l'original (%1 n° %2, champ « %3 »).")
                                      .arg(what)
                                      .arg(row + 1)
                                      .arg(fields[i]));
        }
    }
}

void readBackAndCompare(SqliteConnection &connection, const AccessLogbookRows &rows)
{
    compare(rows.flights, BoundStatement(connection, readFlights).rows(),
            AccessLogbookRows::flightFields(), QStringLiteral("vols"));
    compare(rows.aircraft, BoundStatement(connection, readAircraft).rows(),
            AccessLogbookRows::aircraftFields(), QStringLiteral("avions"));
    const auto sequence =
        BoundStatement(connection,
                       QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .rows();
    // A missing counter row reads as 0, which matches a logbook that gave out no flight number.
    const qint64 stored = sequence.isEmpty() ? 0 : sequence[0][0].toLongLong();
    if (stored != rows.sequence)
        throw AccessError(QStringLiteral(
            "la relecture du nouveau carnet ne donne pas le dernier numéro de vol."));
    const auto check = BoundStatement(connection, QStringLiteral("PRAGMA integrity_check")).rows();
    // integrity_check returns a single "ok" row when the file is sound, and rows describing the
    // problems otherwise.
    if (check.size() != 1 || check[0][0].toString() != QLatin1String("ok"))
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas passé le contrôle d'intégrité."));
}

void buildLogbook(const QString &path, const AccessLogbookRows &rows)
{
    try {
        createSchema(path);
        // Opened as the windows open a logbook, with the same checks.
        SqliteConnection connection(path);
        fill(connection, rows);
        readBackAndCompare(connection, rows);
    } catch (const EngineError &error) {
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas pu être écrit : %1").arg(error.text()));
    }
}
} // namespace

AccessLogbookConversion::AccessLogbookConversion(AccessLogbookReader reader)
    : mReader(std::move(reader))
{}

AccessLogbookConversion::Result AccessLogbookConversion::convert(const QString &logbookPath) const
{
    // SQLite would take a journal left under the logbook's name as its own and play it into
    // the new logbook.
    const QString journal = logbookPath + QStringLiteral("-journal");
    // The check comes before anything is read or written.
    if (QFileInfo::exists(journal))
        throw AccessError(QStringLiteral("un fichier « %1 » se trouve à côté du carnet ; "
                                         "déplacez-le avant la conversion.")
                              .arg(QFileInfo(journal).fileName()));
    const auto rows = AccessLogbookRows::from(mReader.read(
        logbookPath, {AccessLogbookRows::flightsTable(), AccessLogbookRows::aircraftTable()}));
    LogbookSwap swap(logbookPath);
    // When building throws, place() is never reached.
    buildLogbook(swap.newLogbookPath(), rows);

    Result result;
    result.flights = int(rows.flights.size());
    result.aircraft = int(rows.aircraft.size());
    // Counts are taken from what was read, which the read-back has shown to match what was stored.
    result.keptOriginal = swap.place();
    return result;
}
