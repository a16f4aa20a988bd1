// The logbook's start-up steps for a program folder, as the program runs them, with every box
// the user would see and the program's end printed instead of shown: the unprivileged start-up
// test runs it as another user.
#include "shell/logbookplace.h"
#include "shell/logbookstartup.h"
#include "shell/messagebox.h"
#include "shell/programend.h"
#include "shell/programfolder.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    ProgramFolder::setPath(QString::fromLocal8Bit(argv[1]));
    QTextStream out(stdout);
    MessageBox::setHook([&out](const MessageRequest &request) {
        out << "box " << int(request.icon) << ": " << request.prompt << Qt::endl;
        return MsgAnswer::Ok;
    });
    ProgramEnd::setHook([&out](int code) { out << "end " << code << Qt::endl; });

    const QString logbook = LogbookPlace::find();
    out << "logbook " << logbook << Qt::endl;
    out << (LogbookStartup::prepare(logbook) ? "ready" : "stopped") << Qt::endl;
    return 0;
}
