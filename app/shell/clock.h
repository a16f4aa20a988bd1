#pragma once

#include <QDate>
#include <QDateTime>

// Today's date and the time of day for every window; tests set a fixed day and time.
class Clock
{
public:
    static QDate today();
    static void setToday(const QDate &day); // an invalid date goes back to the system clock

    // The local date and time, as backups are named after.
    static QDateTime now();
    static void setNow(const QDateTime &moment); // an invalid moment goes back to the system
};
