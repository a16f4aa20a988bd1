#pragma once

#include <QString>

// The folder that holds the program and the files it finds beside itself: the sound cues, the
// schema and, in a portable folder, the logbook database. Tests point it at a temporary folder.
class ProgramFolder
{
public:
    static QString path();
    static void setPath(const QString &folder);

    // The folder, "/", then the file name; an existing entry whose name differs only in case
    // is taken instead, so "Zivada.mdb" and "Zivada.MDB" name the same file.
    static QString filePath(const QString &fileName) { return filePathIn(path(), fileName); }
    static QString filePathIn(const QString &folder, const QString &fileName);

    // The logbook: the one set at start (see LogbookPlace), else the one beside the program.
    static QString databasePath();
    static void setDatabasePath(const QString &path);
};
