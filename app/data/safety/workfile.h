#pragma once

#include <QString>

// A logbook the program builds beside the logbook under a hidden name of its own
// (".Zivada-conversion-Xa81bQ.mdb"), removed with its journal when this object goes unless it
// was given another name. A program that ends in the middle leaves one behind; the next start
// removes it. Raises LogbookFileError when it cannot be made.
class WorkFile
{
public:
    enum class Purpose { Conversion, Cleaning, Restore };

    WorkFile(const QString &logbookPath, Purpose purpose);
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    const QString &path() const { return mPath; }
    // The file took another name: nothing is left to remove.
    void release() { mReleased = true; }

    // Removes what an ended program left beside the logbook; every other file stays.
    static void removeLeftovers(const QString &logbookPath);

private:
    QString mPath;
    bool mReleased = false;
};
