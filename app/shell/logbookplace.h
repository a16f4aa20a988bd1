#pragma once

#include <QString>

// Where the logbook lies. A Zivada.mdb beside the program is always the logbook, as is one the
// program folder could hold; an installed copy, whose folder has none and cannot be written,
// keeps each user's logbook in the user's data folder and makes it there at the first start.
class LogbookPlace
{
public:
    // The logbook of a program folder; folderWritable says whether that folder can be written.
    static QString choose(const QString &programFolder, bool folderWritable,
                          const QString &userFolder);
    // The same for the running program: its folder as it is, the user's data folder.
    static QString find();

    // $XDG_DATA_HOME/Tarvelin, by default ~/.local/share/Tarvelin.
    static QString userFolder();

    // Makes the logbook in the user's folder from the schema installed with the program when
    // none is there yet, and tells the user once where it is. A logbook beside the program is
    // never made here. Says false, after telling why, when the logbook could not be made.
    static bool makeUserLogbook(const QString &logbookPath);

private:
    // Empty when the logbook was made, else why not.
    static QString createFromSchema(const QString &logbookPath, const QString &schemaPath);
};
