/*
 * Provides yardsticks for the program's own queries. PlainSqliteLoop prepares one statement once
 * and reruns it each iteration, and the sqlite3 shell runs the same statement as a separate
 * process.
 */
#include "plainsqliteloop.h"

#include <benchmark/benchmark.h>
#include <QProcess>
#include <sqlite3.h>
#include <stdexcept>

PlainSqliteLoop::PlainSqliteLoop(const QString &path, const QString &statement)
{
    const QByteArray sql = statement.toUtf8();
    if (sqlite3_open_v2(path.toUtf8().constData(), &mDb, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(mDb, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(mDb, sql.constData(), int(sql.size()), &mStatement, nullptr) !=
            SQLITE_OK) {
        // The message is copied before the close, because it belongs to the connection that the
        // close frees.
        const std::string message = sqlite3_errmsg(mDb);
        sqlite3_close(mDb);
        throw std::runtime_error(message);
    }
}

PlainSqliteLoop::~PlainSqliteLoop()
{
    sqlite3_finalize(mStatement);
    sqlite3_close(mDb);
}

int PlainSqliteLoop::run()
{
    const int columns = sqlite3_column_count(mStatement);
    int rows = 0;
    mBytes = 0;
    while (sqlite3_step(mStatement) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            // Asking for text makes SQLite turn every value into text, and the byte count after
            // that call measures that text.
            sqlite3_column_text(mStatement, column);
            mBytes += sqlite3_column_bytes(mStatement, column);
        }
        ++rows;
    }
    // Rewinds the statement so the next run starts again from the first row.
    sqlite3_reset(mStatement);
    return rows;
}

void runPlainLoop(benchmark::State &state, const QString &path, const QString &statement)
{
    PlainSqliteLoop loop(path, statement);
    int rows = 0;
    for (auto _ : state) {
        rows = loop.run();
        benchmark::DoNotOptimize(loop.bytesRead());
    }
    // Reports the row count of the last run.
    state.counters["flights"] = rows;
}

void runSqliteShell(benchmark::State &state, const QString &path, const QString &statement)
{
    for (auto _ : state) {
        QProcess shell;
        // The shell's output is discarded, and each timed iteration includes starting the process.
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("sqlite3"), {path, statement});
        if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit ||
            shell.exitCode() != 0)
            state.SkipWithError("the sqlite3 shell failed");
    }
}
