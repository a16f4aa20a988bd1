#pragma once

#include "ui_heuresanterieures.h"

#include <QDialog>

class FlightStore;
struct CarriedHours;

// "Heures antérieures": the hours a pilot brings from earlier logbooks, solo and dual apart in
// hours and minutes, and the day they were counted up to. OK keeps them in the logbook through
// the store; while another program holds the logbook the window stays with what was typed.
class HeuresAnterieures : public QDialog
{
    Q_OBJECT

public:
    explicit HeuresAnterieures(FlightStore &store, QWidget *parent = nullptr);

    void accept() override;

private:
    void showHours(const CarriedHours &hours);
    CarriedHours typed() const;

    Ui::HeuresAnterieures ui;
    FlightStore &mStore;
};
