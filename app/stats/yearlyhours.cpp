#include "stats/yearlyhours.h"

#include "data/datasource.h"
#include "stats/periodquery.h"

// One pass over every year's flights, grouped by year and duration. A flight belongs to the
// year its date begins with when the date lies between that year's first and last day, which
// is where a query per year would have found it; a flight whose type or kind is Null is never
// counted. The table is read in its stored order, as for a total.
std::vector<YearHours> YearlyHours::compute(DataSource &dataCalc, const QDate &start,
                                            int currentYear)
{
    std::vector<YearHours> years;
    for (int year = start.year(); year <= currentYear; ++year)
        years.push_back({year, 0});
    if (years.empty())
        return years;

    dataCalc.setRecordSource(
        QStringLiteral("SELECT substr(Date,1,4) AS Year,Durée,count(*) AS Flights "
                       "FROM Tbl_Vols NOT INDEXED WHERE ") +
        PeriodQuery::periodCondition(PeriodQuery::dateText(start),
                                     PeriodQuery::dateText(QDate(currentYear, 12, 31))) +
        QStringLiteral(" And Date >= substr(Date,1,4) || '-01-01'"
                       " And Date <= substr(Date,1,4) || '-12-31'"
                       " And Type IS NOT NULL And Vol IS NOT NULL GROUP BY Year,Durée"));
    dataCalc.refresh();

    const Recordset &rows = dataCalc.recordset();
    const int year = rows.fieldIndex(QStringLiteral("Year"));
    const int duree = rows.fieldIndex(QStringLiteral("Durée"));
    const int flights = rows.fieldIndex(QStringLiteral("Flights"));
    for (int row = 0; row < rows.recordCount(); ++row) {
        const qint64 index = rows.value(row, year).toString().toLongLong() - start.year();
        if (index >= 0 && index < qint64(years.size()))
            years[size_t(index)].minutes += PeriodQuery::durationMinutes(rows.value(row, duree)) *
                                            rows.value(row, flights).toLongLong();
    }
    return years;
}
