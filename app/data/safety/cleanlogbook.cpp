/*
 * Builds a logbook from another file's rows. build creates our schema in an empty destination,
 * then copies each of our tables found in the source, with its sequence, inside one transaction.
 * It then compares row counts and runs an integrity check. The source is opened read-only and held
 * in one read transaction, so all tables are copied and counted at the same moment. replace runs
 * build into a LogbookSwap's new path, places it over the logbook only when build succeeds, and
 * reports the flight and aircraft counts.
 */
#include "data/safety/cleanlogbook.h"

#include "data/safety/logbookswap.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/sqlite/sqlitetransaction.h"
#include "data/store/logbookfileerror.h"
#include "data/store/logbookschema.h"
#include "data/store/schemadeclaration.h"

#include <QStringList>
#include <sqlite3.h>

namespace {
qint64 rowCount(SqliteFile &file, const QString &table)
{
    // The name is quoted into the SQL text because a table name cannot be bound as a parameter.
    SqliteStatement count(
        file, QStringLiteral("SELECT count(*) FROM %1").arg(SchemaDeclaration::quoted(table)));
    count.step();
    return count.value(0).toLongLong();
}

// Each value goes over as the engine holds it; our columns' kinds apply as it is stored.
void copyRows(SqliteFile &source, SqliteFile &destination, const QString &table)
{
    // Only the columns the declaration lists are named, so extra source columns are dropped and
    // the same list orders both the select and the insert.
    QStringList columns = LogbookSchema::declaration().copiedColumns(table);
    for (QString &column : columns)
        column = SchemaDeclaration::quoted(column);
    const QString list = columns.join(QStringLiteral(", "));
    SqliteStatement read(
        source, QStringLiteral("SELECT %1 FROM %2").arg(list, SchemaDeclaration::quoted(table)));
    SqliteStatement write(
        destination,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(SchemaDeclaration::quoted(table), list,
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    while (read.step()) {
        // Reset before rebinding so the one prepared insert can run again for the next row.
        write.reset();
        for (int column = 0; column < columns.size(); ++column)
            sqlite3_bind_value(write.handle(), column + 1,
                               sqlite3_column_value(read.handle(), column));
        write.step();
    }
}

// The next number a table gives, as the file had it: flights deleted last keep their numbers.
void copySequence(SqliteFile &source, SqliteFile &destination, const QString &table)
{
    SqliteStatement hasSequence(
        source, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'"));
    // A source that never used AUTOINCREMENT has no sqlite_sequence table, so there is no sequence
    // to carry over.
    if (!hasSequence.step())
        return;
    SqliteStatement read(source, QStringLiteral("SELECT max(seq) FROM sqlite_sequence WHERE "
                                                "name = ? COLLATE NOCASE AND typeof(seq) = "
                                                "'integer'"));
    read.bindAll({table});
    // max with the integer test takes the largest valid value among duplicate or odd rows; no such
    // row gives NULL, an invalid value, and nothing is copied.
    if (!read.step() || !read.value(0).isValid())
        return;
    SqliteStatement current(destination,
                            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    current.bindAll({table});
    // Keeps the larger of the source's sequence and the one the inserted rows set: with source seq
    // 40 and rows up to 35 copied, 40 is kept and the next flight gets 41.
    const qint64 seq =
        std::max(read.value(0).toLongLong(), current.step() ? current.value(0).toLongLong() : 0);
    // Delete then insert because sqlite_sequence has no unique key on name to update against.
    SqliteStatement(destination, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"))
        .run({table});
    SqliteStatement(destination,
                    QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"))
        .run({table, seq});
}

QHash<QString, qint64> checkCopy(SqliteFile &source, SqliteFile &destination,
                                 const QStringList &tables)
{
    QHash<QString, qint64> copied;
    for (const QString &table : tables) {
        const qint64 read = rowCount(source, table);
        const qint64 written = rowCount(destination, table);
        // A count that differs means rows were lost in the copy, for example one an insert did not
        // keep.
        if (read != written)
            throw LogbookFileError(QStringLiteral("la copie de la table « %1 » ne compte que "
                                                  "%2 lignes sur %3.")
                                       .arg(table)
                                       .arg(written)
                                       .arg(read));
        copied.insert(table, written);
    }
    const QString problems = destination.integrityProblems();
    if (!problems.isEmpty())
        throw LogbookFileError(
            QStringLiteral("le nouveau carnet n'a pas passé le contrôle d'intégrité (%1).")
                .arg(problems));
    return copied;
}
} // namespace

QHash<QString, qint64> CleanLogbook::build(const QString &sourcePath, const QString &destination)
{
    LogbookSchema::create(destination);
    SqliteFile source(sourcePath, SqliteFile::Mode::ReadOnly);
    SqliteFile logbook(destination, SqliteFile::Mode::ReadWrite);
    const SchemaDeclaration &ours = LogbookSchema::declaration();
    // Only our tables that the source has are copied; one missing from the destination is created
    // before its rows arrive.
    const QStringList tables = ours.tablesIn(source);
    // One read of the source, held to the end: every table is copied and counted as it was at
    // one moment.
    source.exec("BEGIN");
    SqliteTransaction transaction(logbook);
    const QStringList made = ours.tablesIn(logbook);
    for (const QString &table : tables) {
        if (!made.contains(table))
            ours.createOptional(logbook, table);
        copyRows(source, logbook, table);
        copySequence(source, logbook, table);
    }
    transaction.commit();
    // Runs after commit while the source's read is still open, so the counts compare against the
    // same snapshot the rows came from.
    return checkCopy(source, logbook, tables);
}

CleanLogbook::Result CleanLogbook::replace(const QString &logbookPath, const QString &sourcePath,
                                           WorkFile::Purpose purpose, const QString &keptSuffix)
{
    LogbookSwap swap(logbookPath, purpose, keptSuffix);
    QHash<QString, qint64> copied;
    try {
        // Built into the swap's new path; if this throws, place is never reached and the logbook
        // stays in position.
        copied = build(sourcePath, swap.newLogbookPath());
    } catch (const EngineError &error) {
        throw LogbookFileError::from(error,
                                     QStringLiteral("Le nouveau carnet n'a pas pu être construit"));
    }
    Result result;
    // value gives 0 for a table the source did not have.
    result.flights = copied.value(QStringLiteral("Tbl_Vols"));
    result.aircraft = copied.value(QStringLiteral("Tbl_Avions"));
    result.keptOriginal = swap.place();
    return result;
}
