/*
 * Builds the whole CSV text in memory from the store's flights, then writes it to disk in one go.
 * write asks the store for each flight and maps its eight values to cells through cell(), which
 * picks number, date or quoted-text form by column and stored type. It joins the cells with
 * FlightCsv's separator and ends each line with CRLF. The file is opened only after every row is
 * built, so an error from the store leaves the destination untouched.
 */
#include "data/exchange/flightcsvwriter.h"

#include "data/exchange/flightcsv.h"
#include "data/store/flightstore.h"
#include "data/store/logbookfileerror.h"
#include "data/store/storeddate.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace {
enum Column { Num, Date, Avion, Type, Societe, Duree, Vol, Commentaires };

// Doubles each quote and wraps the whole in quotes, e.g. 5" gap becomes "5"" gap".
QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString cell(Column column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    const bool isInteger = value.typeId() == QMetaType::LongLong;
    if ((column == Num || column == Duree) && isInteger)
        return QString::number(value.toLongLong());
    if (column == Date) {
        const QDate date = StoredDate::read(value);
        if (date.isValid())
            return date.toString(FlightCsv::dateFormat);
    }
    // Texts, and whatever a field holds that is not of its kind, as a quoted text.
    return quoted(FlightCsv::asSafeText(value.toString()));
}
} // namespace

qint64 FlightCsvWriter::write(const FlightStore &store, const QString &csvPath)
{
    // Starts with U+FEFF, which toUtf8 turns into the UTF-8 byte order mark, then the header row.
    QString text = QStringLiteral("\uFEFF") + FlightCsv::columns.join(FlightCsv::separator) +
                   QStringLiteral("\r\n");
    qint64 written = 0;
    QStringList cells;
    store.forEachFlight([&](qint64 num, const FlightRecord &flight) {
        const QVariant values[] = {num,         flight.date,        flight.avion,
                                   flight.type, flight.societe,     flight.duree,
                                   flight.vol,  flight.commentaires};
        cells.clear();
        for (int column = Num; column <= Commentaires; ++column)
            cells << cell(Column(column), values[column]);
        text += cells.join(FlightCsv::separator) + QStringLiteral("\r\n");
        ++written;
    });

    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw LogbookFileError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2.")
                                   .arg(QDir::toNativeSeparators(csvPath), file.errorString()));
    return written;
}
