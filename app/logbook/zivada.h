#pragma once

#include "ui_zivada.h"

#include <optional>
#include <QMainWindow>

class ChildWindows;
class DateCombo;
class FlightSearchBar;
class FlightStore;
class FlightTableModel;
class FlightTotalsPanel;
class LogbookWindowState;
class QKeyEvent;

// The logbook window: every flight in a grid, newest first, and the hub that opens the other
// windows.
class Zivada : public QMainWindow
{
    Q_OBJECT

public:
    // The grid shows the store's flights and follows its changes; the children are the
    // windows the logbook opens.
    Zivada(FlightStore &store, ChildWindows &children, QWidget *parent = nullptr);
    ~Zivada() override;

    // The Num of the flight last chosen for editing or deletion.
    qint64 selectedNum() const { return mSelectedNum; }

    bool gridHoldsFlights() const;
    QTableView *grid() const { return ui.MSFlexGrid1; }
    const FlightTableModel &flights() const { return *mModel; }

    // The menu and toolbar commands, by the index of their item or button.
    void fileMenuClicked(int index);
    void editMenuClicked(int index);
    void toolbarClicked(int index);

    DateCombo *dateControl() const { return mDateControl; }
    QWidget *calculatorControl() const { return mCalcControl; }
    bool dateControlVisible() const;
    bool calculatorControlVisible() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadWindow();
    void placeForFirstStart();
    void buildMenus();
    void buildToolbar();
    void placeInToolbar(QWidget *control, const QRect &twips);
    void orderTabStops();
    void setEditCommandsEnabled(bool enabled);
    void gridClicked(const QModelIndex &index);
    void chooseCell(const QModelIndex &index);
    bool selectRangeTo(const QModelIndex &index);
    void clearRange();
    void gridRowsChanged();
    void gridDoubleClicked(const QModelIndex &index);
    void chooseFlightOfRow(const QModelIndex &index);
    void chooseNumCell(const QModelIndex &index);
    bool isChosenFlight(const QModelIndex &index) const;
    void popEditionMenuAtCurrentCell();
    bool gridKeyPressed(const QKeyEvent &key);
    void gridCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    bool takeSelectedNum();
    void sizeColumns();
    void fixRowHeight();

    void editFlight();
    void newFlight();
    void deleteFlight();
    void toggleDateControl();
    void toggleCalculatorControl();
    void showLogbookCheck();
    void showHelpGuide();
    void showAbout();
    void openSearch();
    void closeSearch();
    void copyRows();

    Ui::Zivada ui;
    FlightStore &mStore;
    ChildWindows &mChildren;
    FlightTableModel *mModel = nullptr;
    LogbookWindowState *mWindowState = nullptr;
    QList<QAction *> mFileItems;
    QList<QAction *> mEditItems;
    DateCombo *mDateControl = nullptr;
    QWidget *mCalcControl = nullptr;
    QString mCalcControlProblem;
    qint64 mSelectedNum = 0;
    FlightSearchBar *mSearchBar = nullptr;
    FlightTotalsPanel *mTotals = nullptr;
    // The flight last chosen by itself, where a Shift+click on another flight's Num starts.
    std::optional<qint64> mRangeStart;
    // The rows of the flights selected from there, first and last.
    std::optional<std::pair<int, int>> mRange;
    bool mShiftPressed = false;
};
