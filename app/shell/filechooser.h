#pragma once

#include <functional>
#include <QString>

class QWidget;

struct FileRequest
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString caption;
    QString suggestedPath; // a folder, or for a save the proposed file
    QString filter;
};

// Every file the user picks goes through here: an empty text when the choice is cancelled.
// Saving asks before replacing an existing file. Tests install a hook that records the
// request and gives the answer.
class FileChooser
{
public:
    using Hook = std::function<QString(const FileRequest &)>;

    static QString choose(QWidget *parent, const FileRequest &request);
    // The user's documents folder, where a save is first proposed.
    static QString documentsFolder();
    // A file of today proposed there: "%1" in the name becomes today's date, yyyy-mm-dd.
    static QString todaysFileInDocuments(const QString &name);
    static void setHook(Hook hook);
};
