#pragma once

#include <QObject>
#include <QTimer>

class QMainWindow;
class QTableView;

// The logbook window's size, place, maximised state and column widths (but the last column's,
// which takes the room the window leaves), kept in the user's settings file and given back at
// the next start. Saved shortly after each change, since the program ends at once on Quitter
// without closing its windows.
class LogbookWindowState : public QObject
{
    Q_OBJECT

public:
    LogbookWindowState(QMainWindow &window, QTableView &grid);

    // Gives back what was saved; false when nothing was (the first start keeps its layout).
    bool restore();
    // Writes the window's state now.
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMainWindow &mWindow;
    QTableView &mGrid;
    QTimer mSaveTimer;
};
