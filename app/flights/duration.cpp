/*
 * Reads typed text as whole minutes, refusing empty text and any non-digit, and writes minutes
 * back as hours plus two-digit minutes.
 */
#include "flights/duration.h"

std::optional<qint64> Duration::minutes(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checking after each digit stops the value before it could overflow.
        if (value > maximum)
            return std::nullopt;
    }
    return value;
}

QString Duration::hoursText(qint64 minutes)
{
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
