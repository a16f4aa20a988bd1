#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The yardstick of the benchmarks: one statement stepped over a logbook file with a 64 MB
// page cache, every column of every row read as text, and nothing kept. The connection stays
// open between runs, so its cache is warm after the first.
class PlainSqliteLoop
{
public:
    PlainSqliteLoop(const QString &path, const QString &statement);
    ~PlainSqliteLoop();
    PlainSqliteLoop(const PlainSqliteLoop &) = delete;
    PlainSqliteLoop &operator=(const PlainSqliteLoop &) = delete;

    // Steps every row; returns how many there were.
    int run();
    // The bytes of text read by the last run, so the reading cannot be left out.
    qint64 bytesRead() const { return mBytes; }

private:
    sqlite3 *mDb = nullptr;
    sqlite3_stmt *mStatement = nullptr;
    qint64 mBytes = 0;
};

namespace benchmark {
class State;
}

// The loop as a benchmark, counting the rows it read.
void runPlainLoop(benchmark::State &state, const QString &path, const QString &statement);
// The sqlite3 shell running the statement on the file, its output thrown away.
void runSqliteShell(benchmark::State &state, const QString &path, const QString &statement);
