#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

class SqliteFile;

// What a backup holds of the logbook it copies: the logbook file as it stood when it was
// copied (the change counter of the database header, which moves on every committed write,
// aircraft included; its size and its modification time) and the number of flights. A logbook
// whose file still stands as its newest backup's did holds what that backup holds. Comparing
// two files' flights also takes a checksum over every field of every flight.
struct LogbookFingerprint
{
    struct FileState
    {
        quint32 changeCounter = 0;
        qint64 size = -1;
        qint64 modifiedNs = -1;

        bool operator==(const FileState &) const = default;
        // A database file as it stands now, from its header and its entry alone; a file that
        // cannot be read stands as no recorded one does.
        static FileState of(const QString &path);
    };

    FileState file;
    qint64 flights = 0;
    QByteArray checksum; // hexadecimal; none for a backup, whose file state tells enough

    // The same flights, whatever the files that hold them.
    bool sameFlights(const LogbookFingerprint &other) const
    {
        return flights == other.flights && checksum == other.checksum;
    }

    // One line of text, as kept beside a backup.
    QByteArray toText() const;
    // Also reads the lines of older backups, which kept the change counter and a checksum: their
    // file state matches no logbook, so the next start makes a backup.
    static std::optional<LogbookFingerprint> fromText(const QByteArray &text);

    // The flights' count and a checksum of their values as the engine holds them, for telling
    // whether two files hold the same flights.
    static LogbookFingerprint ofFlights(SqliteFile &file);
    // The flights' count alone, for a backup just made.
    static LogbookFingerprint ofCopy(SqliteFile &copy);
};
