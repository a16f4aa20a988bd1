#pragma once

#include "flights/flightform.h"
#include "ui_modif.h"

// The edit-flight form: the flight the logbook chose, found by its Num in the store, and
// written back there over the same Num. Any failure of a save is reported in one message and
// leaves the form open; a busy logbook is asked about first, so the user may try again.
class Modif : public FlightForm
{
    Q_OBJECT

public:
    Modif(QWidget &logbook, FlightStore &store, qint64 num);

    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadForm();
    void showFlight(const FlightRecord &flight);
    void reportSaveFailure();

    Ui::Modif ui;
    qint64 mNum;
    bool mFlightFound = false;
};
