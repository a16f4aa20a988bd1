#include "stats/periodquery.h"

#include "data/datasource.h"
#include "data/engineerror.h"

#include <cmath>

QString PeriodQuery::dateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QString PeriodQuery::periodCondition(const QString &startText, const QString &endText)
{
    return QStringLiteral("Date >= DateValue(\"") + startText +
           QStringLiteral("\") And Date <= DateValue(\"") + endText + QStringLiteral("\")");
}

// The flights of the period come grouped by type, kind and duration, so a whole career is a
// few hundred rows; each group is counted as its flights would be one by one. The table is
// read in its stored order rather than through the date index: a total does not depend on the
// order, and a long period read through the index jumps across the whole file.
HoursTotal PeriodQuery::total(DataSource &dataCalc, const QString &startText,
                              const QString &endText, const FlightSelection &selection)
{
    dataCalc.setRecordSource(QStringLiteral("SELECT Type,Vol,Durée,count(*) AS Flights "
                                            "FROM Tbl_Vols NOT INDEXED WHERE ") +
                             periodCondition(startText, endText) +
                             QStringLiteral(" GROUP BY Type,Vol,Durée"));
    dataCalc.refresh();

    const Recordset &rows = dataCalc.recordset();
    const int type = rows.fieldIndex(QStringLiteral("Type"));
    const int vol = rows.fieldIndex(QStringLiteral("Vol"));
    const int duree = rows.fieldIndex(QStringLiteral("Durée"));
    const int flights = rows.fieldIndex(QStringLiteral("Flights"));
    HoursTotal total;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (selection.counts(rows.value(row, type), rows.value(row, vol))) {
            const qint64 count = rows.value(row, flights).toLongLong();
            total.add(durationMinutes(rows.value(row, duree)) * count, count);
        }
    }
    return total;
}

qint64 PeriodQuery::durationMinutes(const QVariant &duree)
{
    // A Null duration adds nothing; the flight still counts.
    if (duree.isNull())
        return 0;
    switch (duree.typeId()) {
    case QMetaType::LongLong:
        return duree.toLongLong();
    case QMetaType::Double:
        return std::llround(duree.toDouble());
    default:
        break;
    }
    bool isNumber = false;
    const qint64 minutes = duree.toString().trimmed().toLongLong(&isNumber);
    if (!isNumber)
        throw EngineError(QStringLiteral("Incompatibilité de type"));
    return minutes;
}
