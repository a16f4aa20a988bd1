#include "data/store/flightkey.h"

#include <QDate>
#include <QString>

namespace {
QString dateText(const QVariant &date)
{
    return date.typeId() == QMetaType::QDate ? date.toDate().toString(Qt::ISODate)
                                             : date.toString();
}

// A whole number of minutes however it is held: 90, 90.0 and "90" are one duration.
QString durationText(const QVariant &duree)
{
    if (duree.typeId() == QMetaType::Double) {
        const double minutes = duree.toDouble();
        if (minutes == double(qint64(minutes)))
            return QString::number(qint64(minutes));
    }
    return duree.toString().trimmed();
}

// Each text after its length, so no text can pass for the end of another.
void append(QString &joined, const QString &text)
{
    joined += QString::number(text.size());
    joined += QLatin1Char(':');
    joined += text;
}
} // namespace

FlightKey FlightKey::of(const FlightRecord &flight)
{
    QString joined;
    append(joined, dateText(flight.date));
    append(joined, flight.avion.toString());
    append(joined, durationText(flight.duree));
    append(joined, flight.vol.toString());
    const auto *bytes = joined.constData();
    const qsizetype size = joined.size() * qsizetype(sizeof(QChar));
    return {quint64(qHashBits(bytes, size, 0x5bd1e995u)),
            quint64(qHashBits(bytes, size, 0x27d4eb2f165667c5ull))};
}
