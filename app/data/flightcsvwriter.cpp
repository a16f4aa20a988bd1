/*
 * Reads every row of Tbl_Vols straight from the logbook file, ordered by Num, and writes the rows
 * as CSV. The SELECT lists its columns in the order of the Column enum, so rows.value(column) and
 * cell() agree on which field is which. Engine errors raised while reading become a
 * LogbookFileError. The file handle lives only inside the try block, and the whole text is built
 * before the output is opened. QSaveFile replaces the destination only on commit, so a failed
 * write leaves the old file in place.
 */
#include "data/flightcsvwriter.h"

#include "data/engineerror.h"
#include "data/flightcsv.h"
#include "data/logbookfileerror.h"
#include "data/sqlitefile.h"
#include "data/sqlitestatement.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

namespace {
enum Column { Num, Date, Avion, Type, Societe, Duree, Vol, Commentaires };

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Num and Durée print as plain integers only when stored as integers: 90 gives 90, while the text
// "90" is written quoted. A Date whose text is not ISO is quoted as stored.
QString cell(Column column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    const bool isInteger = value.typeId() == QMetaType::LongLong;
    if ((column == Num || column == Duree) && isInteger)
        return QString::number(value.toLongLong());
    if (column == Date) {
        const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        if (date.isValid())
            return date.toString(FlightCsv::dateFormat);
    }
    // Texts, and whatever a field holds that is not of its kind, as a quoted text.
    return quoted(value.toString());
}
} // namespace

qint64 FlightCsvWriter::write(const QString &logbookPath, const QString &csvPath)
{
    QString text = QStringLiteral("\uFEFF") + FlightCsv::columns.join(FlightCsv::separator) +
                   QStringLiteral("\r\n");
    qint64 written = 0;
    try {
        SqliteFile logbook(logbookPath, SqliteFile::Mode::Reading, 2000);
        SqliteStatement rows(logbook, QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", "
                                                     "\"Durée\", Vol, Commentaires FROM Tbl_Vols "
                                                     "ORDER BY Num"));
        QStringList cells;
        while (rows.step()) {
            cells.clear();
            for (int column = Num; column <= Commentaires; ++column)
                cells << cell(Column(column), rows.value(column));
            text += cells.join(FlightCsv::separator) + QStringLiteral("\r\n");
            ++written;
        }
    } catch (const EngineError &error) {
        throw LogbookFileError::from(error, QStringLiteral("Le carnet"));
    }

    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw LogbookFileError(QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2.")
                                   .arg(QDir::toNativeSeparators(csvPath), file.errorString()));
    return written;
}
