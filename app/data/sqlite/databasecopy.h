#pragma once

#include <atomic>
#include <QString>

class SqliteFile;

// Copies through SQLite's online backup interface, so a copy is consistent even while the
// program or another one writes the logbook.
class DatabaseCopy
{
public:
    struct Pace
    {
        // Pages copied while the source's shared lock is held: a save waits at most this long.
        int pagesPerStep = 128;
        // How long a source kept busy by a writer is waited for before giving up.
        int busyGiveUpMs = 2000;
        // A pause after each step, in which the copy holds no lock and leaves the processor.
        int pauseMs = 0;
        const std::atomic_bool *stop = nullptr;
    };

    // Writes a copy of `source` into a new file at `destination`; the file is removed on failure.
    // The copy is not forced to the disk: call flushToDisk() on one that is kept.
    static void toNewFile(SqliteFile &source, const QString &destination, const Pace &pace);
    // Forces a finished copy's bytes to the disk; false when the system could not.
    static bool flushToDisk(const QString &path);
    // Replaces the whole contents of `destination` with those of `source`, in one write
    // transaction of the destination: a failure leaves it as it was.
    static void replaceContents(SqliteFile &source, SqliteFile &destination, int busyGiveUpMs);

    // Raised when the pace's stop flag ends a copy.
    struct Stopped
    {
    };
};
