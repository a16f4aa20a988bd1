#pragma once

#include <QString>

// Puts a new logbook in an old one's place without ever losing either. The new logbook is
// built under a temporary name beside the old one; placing it keeps the old file, byte for
// byte, under a name nothing else had ("Zivada-access.mdb", then "-2", "-3" ...), then moves
// the new one onto the logbook's name in one atomic step. Until it is placed, the temporary
// file goes with this object. Failures raise LogbookFileError.
class LogbookSwap
{
public:
    explicit LogbookSwap(const QString &logbookPath);
    ~LogbookSwap();
    LogbookSwap(const LogbookSwap &) = delete;
    LogbookSwap &operator=(const LogbookSwap &) = delete;

    const QString &newLogbookPath() const { return mTemporary; }

    // Returns where the old logbook is kept.
    QString place();

    static QString keptName(const QString &logbookPath, int attempt);

private:
    QString mLogbook;
    QString mTemporary;
    bool mPlaced = false;
};
