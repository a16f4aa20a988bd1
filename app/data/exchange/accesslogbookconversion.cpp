/*
 * Builds the new logbook from the rows an Access file yields and proves it before it replaces the
 * original. convert refuses when a stray journal sits beside the logbook and reads the tables
 * through the reader. LogbookSwap then gives a new path, where buildLogbook creates the schema,
 * fills it in one transaction and reads every field back for comparison. Only after all that
 * passes does place() put the new logbook under the original name and report where the Access file
 * went. Engine and file errors are turned into AccessError, so the caller sees one kind of French
 * error.
 */
#include "data/exchange/accesslogbookconversion.h"

#include "data/exchange/accesserror.h"
#include "data/exchange/accesslogbookrows.h"
#include "data/safety/logbookswap.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/sqlite/sqlitetransaction.h"
#include "data/store/logbookconnection.h"
#include "data/store/logbookfileerror.h"
#include "data/store/logbookschema.h"

#include <QFileInfo>

namespace {
const QString insertFlight =
    QStringLiteral("INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                   "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString insertAircraft =
    QStringLiteral("INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?, ?, ?)");
const QString readFlights =
    QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires "
                   "FROM Tbl_Vols ORDER BY Num");
const QString readAircraft =
    QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid");

void fill(SqliteFile &logbook, const AccessLogbookRows &rows)
{
    // All rows and the sequence go in under one transaction; the statements live in the inner
    // block, so they are gone before commit is called.
    SqliteTransaction transaction(logbook);
    {
        SqliteStatement flight(logbook, insertFlight);
        for (const QVariantList &row : rows.flights)
            flight.run(row);
        SqliteStatement aircraft(logbook, insertAircraft);
        for (const QVariantList &row : rows.aircraft)
            aircraft.run(row);
        // The next flight gets the number after the last one the old logbook gave out, even
        // when that flight was deleted since.
        SqliteStatement(logbook,
                        QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .run();
        // With no number ever given out, the deleted row stays deleted, which readBackAndCompare
        // reads back as 0. With a sequence of 45 and Num up to 41, the next flight SQLite numbers
        // is 46.
        if (rows.sequence > 0)
            SqliteStatement(
                logbook,
                QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Tbl_Vols', ?)"))
                .run({rows.sequence});
    }
    transaction.commit();
}

// Both values the same, down to their kind: 90 is not "90", Null is not "".
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls match whatever their type; otherwise both the type and the value must agree.
    return a.isNull() == b.isNull() && (a.isNull() || (a.typeId() == b.typeId() && a == b));
}

void compare(const QVector<QVariantList> &expected, const QVector<QVariantList> &stored,
             const QStringList &fields, const QString &what)
{
    if (expected.size() != stored.size())
        throw AccessError(QStringLiteral("la relecture du nouveau carnet ne donne pas le même "
                                         "nombre de %1 (%2 au lieu de %3).")
                              .arg(what)
                              .arg(stored.size())
                              .arg(expected.size()));
    for (int row = 0; row < expected.size(); ++row) {
        for (int i = 0; i < fields.size(); ++i) {
            // The reported position is the row's place in Num order, counted from 1, not its Num.
            if (!sameValue(expected[row][i], stored[row][i]))
                throw AccessError(QStringLiteral("la relecture du nouveau carnet diffère de "
                                                 "l'original (%1 n° %2, champ « %3 »).")
                                      .arg(what)
                                      .arg(row + 1)
                                      .arg(fields[i]));
        }
    }
}

void readBackAndCompare(SqliteFile &logbook, const AccessLogbookRows &rows)
{
    // Both reads follow the order the rows were inserted in, flights by Num and aircraft by rowid,
    // so the n-th stored row faces the n-th expected one.
    compare(rows.flights, SqliteStatement(logbook, readFlights).rows(),
            AccessLogbookRows::flightFields(), QStringLiteral("vols"));
    compare(rows.aircraft, SqliteStatement(logbook, readAircraft).rows(),
            AccessLogbookRows::aircraftFields(), QStringLiteral("avions"));
    const auto sequence =
        SqliteStatement(logbook,
                        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .rows();
    // No sqlite_sequence row means no number was given out, read as 0 to match a sequence of 0.
    const qint64 stored = sequence.isEmpty() ? 0 : sequence[0][0].toLongLong();
    if (stored != rows.sequence)
        throw AccessError(QStringLiteral(
            "la relecture du nouveau carnet ne donne pas le dernier numéro de vol."));
    if (!logbook.integrityProblems().isEmpty())
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas passé le contrôle d'intégrité."));
}

void buildLogbook(const QString &path, const AccessLogbookRows &rows)
{
    try {
        LogbookSchema::create(path);
        // Opened as the store opens a logbook, with the same checks.
        LogbookConnection connection(path);
        fill(connection.file(), rows);
        readBackAndCompare(connection.file(), rows);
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
    if (QFileInfo::exists(journal))
        throw AccessError(QStringLiteral("un fichier « %1 » se trouve à côté du carnet ; "
                                         "déplacez-le avant la conversion.")
                              .arg(QFileInfo(journal).fileName()));
    // The Access file is read before any LogbookSwap is set up, so a reader failure ends the call
    // before a new logbook is started.
    const auto rows = AccessLogbookRows::from(mReader.read(
        logbookPath, {AccessLogbookRows::flightsTable(), AccessLogbookRows::aircraftTable()}));
    try {
        LogbookSwap swap(logbookPath, WorkFile::Purpose::Conversion, QStringLiteral("access"));
        buildLogbook(swap.newLogbookPath(), rows);

        Result result;
        result.flights = int(rows.flights.size());
        result.aircraft = int(rows.aircraft.size());
        // place() runs last, after the read-back has passed, and the path it returns is where the
        // Access file is kept.
        result.keptOriginal = swap.place();
        return result;
    } catch (const LogbookFileError &error) {
        throw AccessError(error.message());
    }
}
