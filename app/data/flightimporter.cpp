/*
 * Inserts a list of flights into Tbl_Vols inside one explicit transaction, leaving Num unbound so
 * the engine assigns it. BEGIN IMMEDIATE takes the write lock before the first insert. Any failure
 * inside rolls back and rethrows, so either every flight is committed or none is, and engine
 * errors then become a LogbookFileError. An empty list commits an empty transaction.
 */
#include "data/flightimporter.h"

#include "data/engineerror.h"
#include "data/logbookfileerror.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"

void FlightImporter::add(const QString &logbookPath, const QList<FlightRecord> &flights)
{
    try {
        SqliteFile logbook(logbookPath, SqliteFile::Mode::ReadWrite, 2000);
        logbook.checkLogbookShape();
        logbook.exec("PRAGMA synchronous = FULL");
        logbook.exec("BEGIN IMMEDIATE");
        try {
            SqliteStatement insert(logbook, QStringLiteral("INSERT INTO Tbl_Vols (Date, Avion, "
                                                           "Type, \"Société\", \"Durée\", Vol, "
                                                           "Commentaires) VALUES (?, ?, ?, ?, "
                                                           "?, ?, ?)"));
            for (const FlightRecord &flight : flights) {
                const QVariant values[] = {flight.date,        flight.avion, flight.type,
                                           flight.societe,     flight.duree, flight.vol,
                                           flight.commentaires};
                // SQLite parameters are 1-based, so value i binds to placeholder i + 1.
                for (int i = 0; i < int(std::size(values)); ++i)
                    insert.bind(i + 1, values[i]);
                insert.step();
                insert.reset();
            }
            logbook.exec("COMMIT");
        } catch (...) {
            logbook.rollback();
            throw;
        }
    } catch (const EngineError &error) {
        throw LogbookFileError::from(error, QStringLiteral("Le carnet"));
    }
}
