/*
 * Turns a typed date into a QDate, trying day/month/year before ISO; for example "3/7/2024" gives
 * 3 July 2024, while text matching neither, or an impossible day such as 31/02/2024, gives an
 * invalid QDate.
 */
#include "data/datevalue.h"

#include <QRegularExpression>

QDate parseDateValue(const QString &text)
{
    static const QRegularExpression dayMonthYear(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})\s*$)"));

    if (const auto match = dayMonthYear.match(text); match.hasMatch())
        return QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (const auto match = iso.match(text); match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return QDate();
}
