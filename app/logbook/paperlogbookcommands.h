#pragma once

#include "printing/logbookprint.h"

#include <QObject>
#include <vector>

class FlightStore;
class LogbookPrintPreview;
class QPrinter;
class Zivada;

// What makes the program a paper logbook's companion, from the Fichier menu: the hours brought
// from earlier logbooks, and the pages of the flights the grid shows, printed through a
// preview or written into a PDF file. The number of flights a page, chosen in the preview,
// holds for the PDF files written after it.
class PaperLogbookCommands : public QObject
{
    Q_OBJECT

public:
    PaperLogbookCommands(Zivada &logbook, FlightStore &store);

    void editCarriedHours();
    void printPages();
    void exportPdf();

private:
    void paintPreview(LogbookPrintPreview &preview, QPrinter &printer,
                      const std::vector<qint64> &nums);

    Zivada &mLogbook;
    FlightStore &mStore;
    int mFlightsPerPage = LogbookPrint::defaultFlightsPerPage;
};
