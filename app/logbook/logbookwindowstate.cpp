/*
 * Saves and restores the main window's geometry and the grid's column widths in QSettings. Column
 * resizes, and the window's moves, resizes and state changes, restart one single-shot 300 ms
 * timer, so a drag is saved once after it stops. restore() needs the grid's model to be set.
 */
#include "logbook/logbookwindowstate.h"

#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QTableView>

namespace {
const QString geometryKey = QStringLiteral("logbook/geometry");
const QString columnsKey = QStringLiteral("logbook/columnWidths");
constexpr int saveDelayMs = 300;
// Stored widths under 8 pixels are skipped on restore, so a column saved almost hidden keeps its
// current width.
constexpr int narrowestColumn = 8;
} // namespace

LogbookWindowState::LogbookWindowState(QMainWindow &window, QTableView &grid)
    : QObject(&window)
    , mWindow(window)
    , mGrid(grid)
{
    mSaveTimer.setSingleShot(true);
    mSaveTimer.setInterval(saveDelayMs);
    connect(&mSaveTimer, &QTimer::timeout, this, &LogbookWindowState::save);
    connect(mGrid.horizontalHeader(), &QHeaderView::sectionResized, &mSaveTimer,
            qOverload<>(&QTimer::start));
    mWindow.installEventFilter(this);
}

bool LogbookWindowState::restore()
{
    const QSettings settings;
    const QStringList widths = settings.value(columnsKey).toStringList();
    // A last column that takes the room the window leaves keeps no width of its own.
    int columns = mGrid.model()->columnCount();
    if (mGrid.horizontalHeader()->stretchLastSection())
        --columns;
    // Stored widths beyond the current columns are ignored, and columns without a stored width
    // keep their own.
    for (int column = 0; column < widths.size() && column < columns; ++column) {
        const int width = widths[column].toInt();
        if (width >= narrowestColumn)
            mGrid.setColumnWidth(column, width);
    }
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    // Returns false when no geometry was stored or restoreGeometry refuses it, leaving the
    // window's size to the caller.
    return !geometry.isEmpty() && mWindow.restoreGeometry(geometry);
}

void LogbookWindowState::save()
{
    // Stopping the timer keeps a direct call from being followed by a second, timed save.
    mSaveTimer.stop();
    QStringList widths;
    for (int column = 0; column < mGrid.model()->columnCount(); ++column)
        widths << QString::number(mGrid.columnWidth(column));
    QSettings settings;
    settings.setValue(geometryKey, mWindow.saveGeometry());
    settings.setValue(columnsKey, widths);
    settings.sync();
}

bool LogbookWindowState::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Events before the window is visible do not start the timer, so setting the window up does
    // not overwrite the stored geometry.
    if (watched == &mWindow && mWindow.isVisible() &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange))
        mSaveTimer.start();
    // The event is always passed on; this filter only watches.
    return QObject::eventFilter(watched, event);
}
