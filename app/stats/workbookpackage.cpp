/*
 * Replaces one existing part inside a zip package through libzip: the package is opened, the part
 * is found by its UTF-8 name, a buffer source is swapped in and closing the archive writes it out.
 * Every failure after opening discards the archive, so the file on disk keeps its old contents,
 * and the error text is returned.
 */
#include "stats/workbookpackage.h"

#include <QFile>
#include <zip.h>

namespace {
QString openError(int errorCode)
{
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Gives up every change and closes the package untouched.
QString discard(zip_t *archive, const QString &error)
{
    zip_discard(archive);
    return error;
}
} // namespace

QString WorkbookPackage::replacePart(const QString &path, const QString &partName,
                                     const QByteArray &contents)
{
    int errorCode = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), 0, &errorCode);
    if (!archive)
        return openError(errorCode);
    const QByteArray name = partName.toUtf8();
    const zip_int64_t index = zip_name_locate(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    // A part missing from the package is an error: this only replaces, it never adds.
    if (index < 0)
        return discard(archive, QStringLiteral("la partie %1 manque au classeur.").arg(partName));
    // The buffer is read at zip_close(), while `contents` still lives.
    zip_source_t *source =
        zip_source_buffer(archive, contents.constData(), zip_uint64_t(contents.size()), 0);
    if (!source)
        return discard(archive, QString::fromUtf8(zip_strerror(archive)));
    if (zip_file_replace(archive, zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) < 0) {
        // A failed replace leaves the source with the caller, so it is freed here.
        zip_source_free(source);
        return discard(archive, QString::fromUtf8(zip_strerror(archive)));
    }
    // Closing writes the package; when that fails the archive is still open and is discarded.
    if (zip_close(archive) < 0)
        return discard(archive, QString::fromUtf8(zip_strerror(archive)));
    return QString();
}
