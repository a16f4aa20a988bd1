/*
 * Splits a minute count into whole hours and two-digit minutes: 125 minutes gives "2", "05" and
 * "2:05".
 */
#include "data/store/hourstotal.h"

QString HoursTotal::hoursText(qint64 minutes)
{
    return QString::number(minutes / 60);
}

QString HoursTotal::minutesText(qint64 minutes)
{
    return QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString HoursTotal::timeText(qint64 minutes)
{
    return hoursText(minutes) + QLatin1Char(':') + minutesText(minutes);
}
