#pragma once

#include <atomic>
#include <functional>
#include <QEventLoop>
#include <QObject>
#include <QString>

class QProgressDialog;
class QWidget;

// The progress window of a long step of the CSV import, with "Annuler", while the window stays
// free: a step runs either on a worker thread (reading and previewing the file, which touch no
// window and no connection of the program) or on the window's thread in small pieces between
// which the window gets its turn (writing into the logbook, through the store's connection).
class CsvImportProgress : public QObject
{
    Q_OBJECT

public:
    // How far the step has come; answering false asks it to stop.
    using Report = std::function<bool(qint64 done, qint64 total)>;

    CsvImportProgress(QWidget *parent, const QString &title);
    ~CsvImportProgress() override;

    // Runs `work` on a worker thread under the window with this label; false when the user
    // cancelled (the work was asked to stop and has stopped).
    bool runInBackground(const QString &label, const std::function<void(const Report &)> &work);

    // For a step on the window's thread: shows how far it has come and lets the window have its
    // turn; false once the user cancelled.
    bool step(const QString &label, qint64 done, qint64 total);

private:
    static int permille(qint64 done, qint64 total);

    QProgressDialog *mDialog;
    std::atomic_bool mCancelled = false;
    std::atomic<qint64> mDone = 0;
    std::atomic<qint64> mTotal = 0;
};
