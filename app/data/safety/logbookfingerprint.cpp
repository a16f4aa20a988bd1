/*
 * Computes and stores logbook fingerprints: a cheap file state made of filesystem entry details
 * and the header's change counter, and a flight count with an optional checksum over every flight
 * row. FileState::of feeds the quick unchanged test of backups. ofCopy gives the count for a fresh
 * backup. ofFlights hashes the rows in key order to compare a restored logbook with its source.
 * toText and fromText convert a fingerprint to and from the one-line space-separated form kept
 * beside a backup.
 */
#include "data/safety/logbookfingerprint.h"

#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <charconv>
#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// Where the database header keeps its change counter (big-endian).
constexpr qint64 changeCounterOffset = 24;

// Written in place of a checksum that was not taken.
const QByteArray noChecksum = QByteArrayLiteral("-");

// A content checksum, not a seal: the fastest of the hashes at hand.
constexpr auto checksumAlgorithm = QCryptographicHash::Sha1;

void appendNumber(QByteArray &row, auto number)
{
    char digits[32];
    // std::to_chars writes without locale and, for a double, the shortest form that reads back to
    // the same value, so one value always gives the same bytes; 32 characters hold any 64-bit
    // integer or double.
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    row.append(digits, end - digits);
}

// Each value with its kind and length, so a Null, an empty text and a 0 all count differently.
void addValue(QByteArray &row, sqlite3_stmt *statement, int column)
{
    char kind = 'T';
    const void *bytes = nullptr;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        row += 'N';
        return;
    case SQLITE_INTEGER:
        row += 'I';
        appendNumber(row, qint64(sqlite3_column_int64(statement, column)));
        return;
    case SQLITE_FLOAT:
        row += 'R';
        appendNumber(row, sqlite3_column_double(statement, column));
        return;
    case SQLITE_BLOB:
        kind = 'B';
        bytes = sqlite3_column_blob(statement, column);
        break;
    default:
        bytes = sqlite3_column_text(statement, column);
        break;
    }
    // Length is written before the bytes: the text ab gives T2:ab, so bytes inside a value cannot
    // be read as the start of the next one.
    const int size = sqlite3_column_bytes(statement, column);
    row += kind;
    appendNumber(row, size);
    row += ':';
    row.append(static_cast<const char *>(bytes), size);
}
} // namespace

LogbookFingerprint::FileState LogbookFingerprint::FileState::of(const QString &path)
{
    FileState state;
    struct stat entry = {};
    QFile file(path);
    // A missing path, a non-regular entry or a failed open or seek leaves the default state.
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISREG(entry.st_mode) ||
        !file.open(QIODevice::ReadOnly) || !file.seek(changeCounterOffset))
        return state;
    const QByteArray counter = file.read(4);
    // A file too short to hold the full counter also gets the default state.
    if (counter.size() != 4)
        return state;
    state.changeCounter = qFromBigEndian<quint32>(counter.constData());
    state.size = entry.st_size;
    // Nanoseconds, so two writes within one second still give different times.
    state.modifiedNs = qint64(entry.st_mtim.tv_sec) * 1000000000 + entry.st_mtim.tv_nsec;
    return state;
}

QByteArray LogbookFingerprint::toText() const
{
    // Five space-separated fields: counter, flights, checksum or the dash, size and modification
    // time; an empty checksum becomes the dash so the field count stays five.
    return QByteArray::number(file.changeCounter) + ' ' + QByteArray::number(flights) + ' ' +
           (checksum.isEmpty() ? noChecksum : checksum) + ' ' + QByteArray::number(file.size) +
           ' ' + QByteArray::number(file.modifiedNs);
}

std::optional<LogbookFingerprint> LogbookFingerprint::fromText(const QByteArray &text)
{
    const QList<QByteArray> parts = text.trimmed().split(' ');
    // Three fields leave size and modification time at their defaults; any other count is refused.
    if (parts.size() != 3 && parts.size() != 5)
        return std::nullopt;
    bool counterOk = false;
    bool flightsOk = false;
    bool sizeOk = true;
    bool modifiedOk = true;
    LogbookFingerprint fingerprint;
    fingerprint.file.changeCounter = parts[0].toUInt(&counterOk);
    fingerprint.flights = parts[1].toLongLong(&flightsOk);
    if (parts[2] != noChecksum)
        fingerprint.checksum = parts[2];
    if (parts.size() == 5) {
        fingerprint.file.size = parts[3].toLongLong(&sizeOk);
        fingerprint.file.modifiedNs = parts[4].toLongLong(&modifiedOk);
    }
    // An empty checksum field, as split gives for two spaces in a row, is refused.
    if (!counterOk || !flightsOk || !sizeOk || !modifiedOk || parts[2].isEmpty())
        return std::nullopt;
    return fingerprint;
}

// Each row is hashed in one piece: a call of the hash per value would cost more than the hash.
LogbookFingerprint LogbookFingerprint::ofFlights(SqliteFile &file)
{
    // ORDER BY Num makes the hash independent of storage order, so two files holding the same
    // flights give the same checksum.
    SqliteStatement rows(file, QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", "
                                              "\"Durée\", Vol, Commentaires FROM Tbl_Vols "
                                              "ORDER BY Num"));
    QCryptographicHash hash(checksumAlgorithm);
    LogbookFingerprint fingerprint;
    QByteArray row;
    while (rows.step()) {
        row.resize(0);
        // Eight columns, one for each in the select list above.
        for (int column = 0; column < 8; ++column)
            addValue(row, rows.handle(), column);
        hash.addData(row);
        ++fingerprint.flights;
    }
    fingerprint.checksum = hash.result().toHex();
    return fingerprint;
}

LogbookFingerprint LogbookFingerprint::ofCopy(SqliteFile &copy)
{
    LogbookFingerprint fingerprint;
    // Counting is cheaper than hashing every row; the checksum stays empty and is written as the
    // dash.
    SqliteStatement count(copy, QStringLiteral("SELECT count(*) FROM Tbl_Vols"));
    if (count.step())
        fingerprint.flights = count.value(0).toLongLong();
    return fingerprint;
}
