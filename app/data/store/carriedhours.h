#pragma once

#include <QDate>
#include <QtGlobal>

// The hours a pilot brings from earlier logbooks, solo and dual apart, as counted up to a day.
struct CarriedHours
{
    // The most either can hold: 99 999 hours and 59 minutes.
    static constexpr qint64 largestMinutes = 99999 * 60 + 59;

    qint64 soloMinutes = 0;
    qint64 dualMinutes = 0;
    QDate countedUpTo;

    qint64 totalMinutes() const { return soloMinutes + dualMinutes; }
    bool operator==(const CarriedHours &) const = default;
};
