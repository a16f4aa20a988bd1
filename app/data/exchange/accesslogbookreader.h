#pragma once

#include "data/exchange/accessdatabase.h"

#include <QString>
#include <QStringList>

// Reads tables of an Access file through the reader program, in a child process: a damaged
// file can end only that process. Every failure, a crash or an answer that does not read
// back included, raises AccessError with a French text.
class AccessLogbookReader
{
public:
    explicit AccessLogbookReader(QString program = defaultProgram());

    AccessDatabase read(const QString &path, const QStringList &tables) const;

    // The reader beside the program.
    static QString defaultProgram();

    // How long a read may take before the child is ended; a logbook reads in well under a second.
    static constexpr int timeoutMs = 120000;

private:
    QString mProgram;
};
