/*
 * Serves the system date and time unless a fixed day or moment has been set. Each is held in a
 * function-local static, and an invalid value falls back to the system clock.
 */
#include "shell/clock.h"

namespace {
QDate &fixedDay()
{
    static QDate day;
    return day;
}

QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDate Clock::today()
{
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

void Clock::setToday(const QDate &day)
{
    fixedDay() = day;
}

QDateTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void Clock::setNow(const QDateTime &moment)
{
    fixedMoment() = moment;
}
