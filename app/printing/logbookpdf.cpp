/*
 * Writes the logbook's pages into a PDF through a QSaveFile. A QPdfWriter at 600 dpi, given the
 * creator, the title and the A4 landscape layout, gets a painter, and LogbookPrint paints every
 * page. The file is committed to the path only when the job is whole and was not stopped.
 */
#include "printing/logbookpdf.h"

#include "data/sqlite/engineerror.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// Fine enough for any printer; the page's coordinates are numbers with fractions anyway.
constexpr int resolutionDpi = 600;
} // namespace

LogbookPdf::Result LogbookPdf::write(const LogbookPrint &pages, const QString &path,
                                     const LogbookPrint::Progress &progress)
{
    // Written beside the target under another name, and renamed over it once committed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Outcome::Failed, file.errorString()};
    bool whole = false;
    QString problem;
    {
        // The block ends the painter and destroys the writer before the file is committed or
        // cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(resolutionDpi);
        writer.setCreator(QStringLiteral("Tarvelin"));
        writer.setTitle(QStringLiteral("Carnet de vol"));
        LogbookPrint::setPageLayout(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return {Outcome::Failed, QStringLiteral("le document n'a pas pu être commencé.")};
        try {
            whole = pages.paint(painter, writer, progress);
        } catch (const EngineError &error) {
            problem = error.text();
        }
        painter.end();
    }
    // An engine error gives Failed with its text, and a stop asked by the progress gives Stopped
    // with no problem; neither leaves a file.
    if (!problem.isEmpty() || !whole) {
        file.cancelWriting();
        return {problem.isEmpty() ? Outcome::Stopped : Outcome::Failed, problem};
    }
    if (!file.commit())
        return {Outcome::Failed, file.errorString()};
    return {};
}
