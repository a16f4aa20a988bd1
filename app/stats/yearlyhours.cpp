#include "stats/yearlyhours.h"

#include "data/sqliteconnection.h"
#include "stats/periodquery.h"

namespace {
// The year a stored date belongs to, as a query per year would place it: the year it begins
// with, when the date lies between that year's first and last day ("2005-02-30" is in 2005,
// "2005-13-01" in no year). 0 for none.
qint64 yearOf(QByteArrayView date)
{
    if (date.size() < 4)
        return 0;
    const QByteArrayView dayOfYear = date.sliced(4);
    if (dayOfYear < QByteArrayView("-01-01") || dayOfYear > QByteArrayView("-12-31"))
        return 0;
    bool isNumber = false;
    const qint64 year = date.first(4).toLongLong(&isNumber);
    return isNumber ? year : 0;
}
} // namespace

// One pass over every year's flights instead of one query per year; a flight whose type or
// kind is Null is never counted.
std::vector<YearHours> YearlyHours::compute(SqliteConnection &logbook, const QDate &start,
                                            int currentYear)
{
    std::vector<YearHours> years;
    for (int year = start.year(); year <= currentYear; ++year)
        years.push_back({year, 0});
    if (years.empty())
        return years;

    PeriodQuery::walk(
        logbook,
        QStringLiteral("SELECT Date,Durée from Tbl_Vols NOT INDEXED WHERE ") +
            PeriodQuery::periodCondition(PeriodQuery::dateText(start),
                                         PeriodQuery::dateText(QDate(currentYear, 12, 31))) +
            QStringLiteral(" And Type IS NOT NULL And Vol IS NOT NULL"),
        [&](sqlite3_stmt *row) {
            // Only texts lie between two date texts.
            const qint64 index = yearOf(*PeriodQuery::text(row, 0)) - start.year();
            if (index >= 0 && index < qint64(years.size()))
                years[size_t(index)].minutes += PeriodQuery::durationMinutes(row, 1);
        });
    return years;
}
