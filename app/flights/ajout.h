#pragma once

#include "flights/flightform.h"
#include "ui_ajout.h"

// The add-flight form. The new flight goes to the store, and the logbook's grid shows it at the
// place of its date. A date after today draws a warning, which blocks nothing.
class Ajout : public FlightForm
{
    Q_OBJECT

public:
    Ajout(QWidget &logbook, FlightStore &store);

    void save();

private:
    void loadForm();
    void warnOfFutureDate();

    Ui::Ajout ui;
};
