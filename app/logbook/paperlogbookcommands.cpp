/*
 * Runs the paper-logbook commands for the logbook window: the carried-over hours form, printing
 * through a preview, and PDF export. Printing and export both build a LogbookPrint from the store
 * and the Nums the grid shows at that moment, and show store errors as a warning box. The
 * preview's flights-per-page choice is read back into mFlightsPerPage when the preview closes, and
 * later PDF exports use it.
 */
#include "logbook/paperlogbookcommands.h"

#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "logbook/flighttablemodel.h"
#include "logbook/heuresanterieures.h"
#include "logbook/menucommands.h"
#include "logbook/zivada.h"
#include "printing/logbookpdf.h"
#include "printing/logbookprintpreview.h"
#include "printing/printprogress.h"
#include "shell/filechooser.h"
#include "shell/frenchcount.h"
#include "shell/messagebox.h"
#include "shell/username.h"

#include <QAction>
#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>

namespace {
const QString pdfFilter = QStringLiteral("Documents PDF (*.pdf);;Tous les fichiers (*)");
// Each warning opens with one of these lines and ends with the reason from the printer or the
// store.
const QString notPrinted = QStringLiteral("Les pages n'ont pas été imprimées.\n");
const QString notWritten = QStringLiteral("Le PDF n'a pas été écrit.\n");
} // namespace

PaperLogbookCommands::PaperLogbookCommands(Zivada &logbook, FlightStore &store)
    : QObject(&logbook)
    , mLogbook(logbook)
    , mStore(store)
{
    // Actions are found by object name; a name the window lacks stops a debug build at the
    // Q_ASSERT.
    connectMenuCommands(logbook, this,
                        {
                            {"MNU_HeuresAnterieures", &PaperLogbookCommands::editCarriedHours},
                            {"MNU_Imprimer", &PaperLogbookCommands::printPages},
                            {"MNU_ExporterPdf", &PaperLogbookCommands::exportPdf},
                        });
}

void PaperLogbookCommands::editCarriedHours()
{
    // Modal: exec returns only once the form is closed.
    HeuresAnterieures window(mStore, &mLogbook);
    window.exec();
}

void PaperLogbookCommands::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Carnet de vol"));
    LogbookPrint::setPageLayout(printer);
    LogbookPrintPreview preview(&printer, mFlightsPerPage, &mLogbook);
    // Taken once, so every repaint and the final print use the same flights, even if the grid
    // changes meanwhile.
    const std::vector<qint64> nums = mLogbook.flights().shownNums();
    // The lambda holds preview and nums by reference; that works because the preview sends the
    // signal only during exec, and it is destroyed when this method returns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter *target) { paintPreview(preview, *target, nums); });
    preview.exec();
    // Kept whether the preview was printed from or cancelled.
    mFlightsPerPage = preview.flightsPerPage();
}

// The preview's pages and, from its print button, the printer's.
void PaperLogbookCommands::paintPreview(LogbookPrintPreview &preview, QPrinter &printer,
                                        const std::vector<qint64> &nums)
{
    // Built again at each paint, so a new flights-per-page choice in the preview shows at once.
    const LogbookPrint pages(mStore, nums, preview.flightsPerPage(), UserName());
    PrintProgress progress(&preview, QStringLiteral("Imprimer"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        MessageBox::warn(notPrinted + QStringLiteral("L'imprimante n'a pas pu être utilisée."));
        return;
    }
    // The preview keeps the pages drawn before "Annuler"; a printer is sent none of them.
    const bool previewing = printer.paintEngine()->type() == QPaintEngine::Picture;
    // Stays false when paint throws, so a failed job is aborted too.
    bool whole = false;
    try {
        whole = pages.paint(painter, printer, progress.report());
    } catch (const EngineError &error) {
        MessageBox::warn(notPrinted + error.text());
    }
    if (!whole && !previewing)
        printer.abort();
    painter.end();
}

void PaperLogbookCommands::exportPdf()
{
    const QString suggested =
        FileChooser::todaysFileInDocuments(QStringLiteral("Carnet de vol %1.pdf"));
    const QString target =
        FileChooser::choose(&mLogbook, {FileRequest::Kind::Save, QStringLiteral("Exporter en PDF"),
                                        suggested, pdfFilter});
    // Empty when the chooser was cancelled.
    if (target.isEmpty())
        return;
    const LogbookPrint pages(mStore, mLogbook.flights().shownNums(), mFlightsPerPage, UserName());
    LogbookPdf::Result result;
    {
        // Gone before any box says how it went.
        PrintProgress progress(&mLogbook, QStringLiteral("Exporter en PDF"));
        result = LogbookPdf::write(pages, target, progress.report());
    }
    // Stopped means the user stopped the export from the progress window, so no box follows.
    switch (result.outcome) {
    case LogbookPdf::Outcome::Written:
        MessageBox::show(frenchCount(pages.pageCount(), QStringLiteral("page a été écrite"),
                                     QStringLiteral("pages ont été écrites")) +
                             QStringLiteral(" dans « %1 ».").arg(QDir::toNativeSeparators(target)),
                         MsgButtons::Ok, MsgIcon::Information);
        break;
    case LogbookPdf::Outcome::Failed:
        MessageBox::warn(notWritten + result.problem);
        break;
    case LogbookPdf::Outcome::Stopped:
        break;
    }
}
