#pragma once

#include <optional>
#include <QDateTime>
#include <QString>

// The newest backup in the "Sauvegardes" folder beside a logbook that a restore would take:
// a regular file holding our schema alone, undamaged. What the start offers when the logbook
// itself cannot be opened.
struct GoodBackup
{
    QString path;
    QDateTime madeAt; // the moment in its name, as a label
    qint64 flights = 0;

    static std::optional<GoodBackup> newest(const QString &logbookPath);
};
