/*
 * Builds the progress window described with its declaration and, while the work runs, chooses
 * which events to let through from whether that window has appeared yet.
 */
#include "widgets/cancellableprogress.h"

#include <QProgressDialog>
#include <QPushButton>

namespace {
constexpr int shownAfterMs = 400;
} // namespace

QProgressDialog *newCancellableProgress(QWidget *parent, const QString &title, const QString &name,
                                        const QString &cancelName, int minimumWidth)
{
    auto *dialog = new QProgressDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    // The window appears only when the work is expected to last longer than 400 ms.
    dialog->setMinimumDuration(shownAfterMs);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The button is made a child of the dialog, so it goes when the dialog is deleted.
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(cancelName);
    dialog->setCancelButton(cancel);
    dialog->setMinimumWidth(minimumWidth);
    dialog->reset(); // nothing shows before the work begins
    return dialog;
}

QEventLoop::ProcessEventsFlags eventsBetweenPieces(const QProgressDialog &progress)
{
    return progress.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}
