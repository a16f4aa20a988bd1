#include "data/safety/logbookfingerprint.h"

#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace {
// Where the database header keeps its change counter (big-endian).
constexpr qint64 changeCounterOffset = 24;

// Each value with its kind, so a Null, an empty text and a 0 all count differently.
void addValue(QCryptographicHash &hash, const QVariant &value)
{
    if (value.isNull()) {
        hash.addData("N");
        return;
    }
    QByteArray bytes;
    char kind = 'T';
    if (value.typeId() == QMetaType::LongLong) {
        kind = 'I';
        bytes = QByteArray::number(value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        kind = 'R';
        bytes = QByteArray::number(value.toDouble(), 'g', 17);
    } else if (value.typeId() == QMetaType::QByteArray) {
        kind = 'B';
        bytes = value.toByteArray();
    } else {
        bytes = value.toString().toUtf8();
    }
    hash.addData(QByteArrayView(&kind, 1));
    hash.addData(QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}
} // namespace

QByteArray LogbookFingerprint::toText() const
{
    return QByteArray::number(changeCounter) + ' ' + QByteArray::number(flights) + ' ' + checksum;
}

std::optional<LogbookFingerprint> LogbookFingerprint::fromText(const QByteArray &text)
{
    const QList<QByteArray> parts = text.trimmed().split(' ');
    if (parts.size() != 3)
        return std::nullopt;
    bool counterOk = false;
    bool flightsOk = false;
    LogbookFingerprint fingerprint{parts[0].toUInt(&counterOk), parts[1].toLongLong(&flightsOk),
                                   parts[2]};
    if (!counterOk || !flightsOk || fingerprint.checksum.isEmpty())
        return std::nullopt;
    return fingerprint;
}

quint32 LogbookFingerprint::changeCounterOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(changeCounterOffset))
        return 0;
    const QByteArray bytes = file.read(4);
    if (bytes.size() != 4)
        return 0;
    return qFromBigEndian<quint32>(bytes.constData());
}

LogbookFingerprint LogbookFingerprint::ofFlights(SqliteFile &file)
{
    SqliteStatement rows(file, QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", "
                                              "\"Durée\", Vol, Commentaires FROM Tbl_Vols "
                                              "ORDER BY Num"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    LogbookFingerprint fingerprint;
    while (rows.step()) {
        for (int column = 0; column < rows.columnCount(); ++column)
            addValue(hash, rows.value(column));
        ++fingerprint.flights;
    }
    fingerprint.checksum = hash.result().toHex();
    return fingerprint;
}
