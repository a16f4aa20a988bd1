#pragma once

#include <optional>
#include <QByteArray>

class SqliteFile;

// What tells whether a logbook still holds what its newest backup holds: the change counter of
// the database header (it moves on every committed write, aircraft included), the number of
// flights and a checksum over every field of every flight.
struct LogbookFingerprint
{
    quint32 changeCounter = 0;
    qint64 flights = 0;
    QByteArray checksum; // hexadecimal

    bool operator==(const LogbookFingerprint &) const = default;

    // One line of text, as kept beside a backup.
    QByteArray toText() const;
    static std::optional<LogbookFingerprint> fromText(const QByteArray &text);

    // The flights' count and checksum alone, with no change counter.
    static LogbookFingerprint ofFlights(SqliteFile &file);
    // The change counter of a database file's header; 0 when it cannot be read.
    static quint32 changeCounterOf(const QString &path);
};
