#pragma once

#include <QPrintPreviewDialog>

class QSpinBox;
class QToolBar;

// The print preview of the logbook's pages, with a choice of how many flights a page holds in
// its toolbar ("Vols par page"); the pages are laid out again at each new choice.
class LogbookPrintPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    LogbookPrintPreview(QPrinter *printer, int flightsPerPage, QWidget *parent = nullptr);

    int flightsPerPage() const;

private:
    void showWholeToolbar(const QToolBar &tools);

    QSpinBox *mFlightsPerPage;
};
