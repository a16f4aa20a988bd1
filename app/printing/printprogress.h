#pragma once

#include "printing/logbookprint.h"

#include <QEventLoop>
#include <QObject>

class QProgressDialog;
class QWidget;

// The progress window of pages being laid out, with "Annuler". The pages are painted on the
// window's thread; between two pages the windows get their turn, user input only once the
// progress window shows (after a short while) and holds them modal.
class PrintProgress : public QObject
{
    Q_OBJECT

public:
    PrintProgress(QWidget *parent, const QString &title);
    ~PrintProgress() override;

    // For LogbookPrint: shows how far the pages have come; false once the user cancelled.
    LogbookPrint::Progress report();
    bool cancelled() const { return mCancelled; }

private:
    bool step(int pagesDone, int pageCount);

    QProgressDialog *mDialog;
    bool mCancelled = false;
};
