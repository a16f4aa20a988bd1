/*
 * Opens the logbook for writing, takes the write lock and creates a table inside a transaction
 * that is rolled back, so nothing stays in the file. A failure becomes a French text about the
 * rights on the file or its folder, or the engine's own text when those rights look fine.
 */
#include "data/store/logbookwritecheck.h"

#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/store/logbookconnection.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

QString LogbookWriteCheck::problem(const QString &logbookPath)
{
    // A missing logbook is the opening's to report, with the engine's text.
    if (!QFileInfo::exists(logbookPath))
        return QString();
    try {
        SqliteFile logbook(logbookPath, SqliteFile::Mode::ReadWrite,
                           LogbookConnection::busyTimeoutMs);
        // A file the engine opened read-only is reported at once, without trying a write.
        if (sqlite3_db_readonly(logbook.handle(), "main") == 1)
            return rightsProblem(logbookPath);
        logbook.exec("BEGIN IMMEDIATE");
        try {
            // Changes the first page, so the engine has to write its journal beside the file.
            logbook.exec("CREATE TABLE tarvelin_write_check (x)");
        } catch (const EngineError &) {
            // Rolled back before rethrowing, so the write lock is not held while the outer handler
            // works.
            logbook.rollback();
            throw;
        }
        logbook.rollback();
    } catch (const EngineError &error) {
        if (error.isBusy())
            return QString();
        // The rights come first because they tell the user what to do; the engine's text is shown
        // only when both the file and its folder look writable.
        const QString rights = rightsProblem(logbookPath);
        return rights.isEmpty() ? error.text() : rights;
    }
    return QString();
}

QString LogbookWriteCheck::rightsProblem(const QString &logbookPath)
{
    const QFileInfo file(logbookPath);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    QStringList why;
    if (!file.isWritable())
        why << QStringLiteral(
            "Le fichier du carnet est en lecture seule : donnez à votre compte le "
            "droit de le modifier.");
    if (!QFileInfo(file.absolutePath()).isWritable())
        why << QStringLiteral(
                   "Le dossier « %1 » qui le contient n'est pas modifiable, or Tarvelin "
                   "doit y écrire à chaque enregistrement : donnez à votre compte le "
                   "droit d'écrire dans ce dossier, ou placez le programme et son carnet "
                   "dans un dossier à vous.")
                   .arg(folder);
    if (why.isEmpty())
        return QString();
    return QStringLiteral(
               "Tarvelin ne pourrait enregistrer aucun vol dans le carnet :\n%1\n\n%2\n\n"
               "Tarvelin s'arrête ; relancez-le une fois le problème réglé.")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()), why.join(QStringLiteral("\n\n")));
}
