/*
 * Fills the about dialog once, when it is built: the version from TarvelinVersion, the logbook
 * path, the backup folder BackupFolder derives from that path, and the Qt and SQLite versions in
 * use; OK accepts and closes it.
 */
#include "logbook/abouttarvelin.h"

#include "data/safety/backupfolder.h"
#include "shell/version.h"

#include <QDir>
#include <sqlite3.h>

AboutTarvelin::AboutTarvelin(const QString &logbookPath, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                               .arg(TarvelinVersion::major)
                               .arg(TarvelinVersion::minor)
                               .arg(TarvelinVersion::revision));
    // Paths are shown with the platform's separators, backslashes on Windows.
    ui.lblCarnet->setText(QDir::toNativeSeparators(logbookPath));
    ui.lblSauvegardes->setText(QDir::toNativeSeparators(BackupFolder(logbookPath).path()));
    // The libraries really loaded, which may be newer than those the program was built with.
    ui.lblComposants->setText(
        QStringLiteral("Qt %1, SQLite %2")
            .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(sqlite3_libversion())));
    connect(ui.cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
