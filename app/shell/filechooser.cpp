/*
 * Shows a file dialog for an open or save request, or passes the request to an installed hook. It
 * returns the chosen path, or an empty string when nothing is chosen. It also builds the default
 * save path from the documents folder and the clock's date.
 */
#include "shell/filechooser.h"

#include "shell/clock.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
FileChooser::Hook &installedHook()
{
    static FileChooser::Hook hook;
    return hook;
}
} // namespace

QString FileChooser::choose(QWidget *parent, const FileRequest &request)
{
    if (installedHook())
        return installedHook()(request);
    QFileDialog dialog(parent, request.caption, request.suggestedPath, request.filter);
    if (request.kind == FileRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The proposed file's suffix, e.g. pdf for carnet.pdf, is appended when the user types a
        // name without one.
        dialog.setDefaultSuffix(QFileInfo(request.suggestedPath).suffix());
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void FileChooser::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}

QString FileChooser::documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString FileChooser::todaysFileInDocuments(const QString &name)
{
    return QDir(documentsFolder()).filePath(name.arg(Clock::today().toString(Qt::ISODate)));
}
