#pragma once

#include "stats/flightselection.h"
#include "stats/hourstotal.h"

#include <QDate>
#include <QString>

class DataSource;

// The flights between two dates, both included, and the total of those a selection counts.
class PeriodQuery
{
public:
    // A date as the query writes it: dd/mm/yyyy.
    static QString dateText(const QDate &day);
    // "Date >= DateValue("start") And Date <= DateValue("end")".
    static QString periodCondition(const QString &startText, const QString &endText);

    // Points the data source at the period and adds up what the selection counts.
    static HoursTotal total(DataSource &dataCalc, const QString &startText, const QString &endText,
                            const FlightSelection &selection);

    // The minutes of one flight's "Durée" field.
    static qint64 durationMinutes(const QVariant &duree);
};
