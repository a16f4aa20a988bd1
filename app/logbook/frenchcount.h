#pragma once

#include <QString>

// "0 vol", "1 vol", "2 vols": French counts zero and one in the singular.
inline QString frenchCount(qsizetype count, const QString &singular, const QString &plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(count > 1 ? plural : singular);
}
