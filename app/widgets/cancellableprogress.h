#pragma once

#include <QEventLoop>
#include <QString>

class QProgressDialog;
class QWidget;

// A progress window for work its window waits on, with one button, "Annuler": modal to its
// window, shown only once the work has lasted a moment, and kept up (neither closed nor reset
// on reaching its maximum) until its owner deletes it. The names are the window's and its
// button's object names.
QProgressDialog *newCancellableProgress(QWidget *parent, const QString &title, const QString &name,
                                        const QString &cancelName, int minimumWidth);

// The events the windows may have between two pieces of the work: until the progress window
// shows, and with it its modality, the user's keys and clicks wait, so that they cannot reach
// the windows under it in the middle of the work.
QEventLoop::ProcessEventsFlags eventsBetweenPieces(const QProgressDialog &progress);
