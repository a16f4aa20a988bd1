#pragma once

#include <functional>
#include <QDialog>

class FlightStore;
class LogbookCheckModel;
class QLabel;
class QTableView;

// "Vérifier le carnet": the findings of a check of the whole logbook, one line each, or
// "Aucune anomalie". A double click on a line asks for its flight to be opened for editing;
// whenever the store announces a change, the logbook is checked again.
class LogbookCheckWindow : public QDialog
{
    Q_OBJECT

public:
    using OpenFlight = std::function<void(qint64 num)>;

    LogbookCheckWindow(FlightStore &store, OpenFlight openFlight, QWidget *parent = nullptr);

    void check();

private:
    void lineDoubleClicked(const QModelIndex &index);

    FlightStore &mStore;
    OpenFlight mOpenFlight;
    LogbookCheckModel *mModel;
    QLabel *mSummary;
    QTableView *mLines;
};
