#pragma once

#include <QLocale>
#include <QString>

// "0 vol", "1 vol", "2 vols", "300 000 vols": French counts zero and one in the singular and
// groups the digits by three.
inline QString frenchCount(qsizetype count, const QString &singular, const QString &plural)
{
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::French, QLocale::France).toString(count),
                                       count > 1 ? plural : singular);
}
