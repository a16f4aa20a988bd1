#pragma once

#include "aircraft/aircraftbrowser.h"
#include "aircraft/aircraftcheck.h"
#include "data/store/aircraftrecord.h"
#include "ui_avions.h"

#include <QDialog>
#include <QPointer>

class FlightStore;

// The aircraft register: one aircraft at a time from Tbl_Avions, edited, added, cancelled and
// deleted through the Edition menu, each save checked by VérifAvions; a registration already in
// the register is saved only when the user says so. The logbook window given at construction
// stays disabled until the register is left, whatever the way out (Quitter, the picture button,
// the close button). Leaving, or moving with the navigation bar, with typing not yet saved asks
// whether to save it first: nothing reaches the file without passing VérifAvions, and nothing
// typed is dropped without a word. Escape is no way out: the register has no cancel button, and
// a stray Escape would drop a new aircraft. The window grows wider with its boxes. The
// aircraft are read and written through the store; a busy logbook keeps what was typed.
class Avions : public QDialog
{
    Q_OBJECT

public:
    Avions(FlightStore &store, QWidget *logbook, QWidget *parent = nullptr);
    ~Avions() override;

    // Checks and upper-cases the three boxes; sets aircraftInvalid() to 1 on a refusal.
    void VérifAvions();
    int aircraftInvalid() const { return mAircraftInvalid; }

    // The menu commands, by the index of their item.
    void fileMenuClicked(int index);
    void editMenuClicked(int index);

    enum FileItem { FileQuit = 0 };
    enum EditItem { EditModify = 0, EditNew = 1, EditAdd = 2, EditCancel = 3, EditDelete = 5 };

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void loadWindow();
    void setBrowsingState();
    void setNewAircraftState();
    void showLastOrStartNew();
    void showCurrent();

    // Each save is true once the aircraft is written.
    bool modifyAircraft();
    void newAircraft();
    bool addAircraft();
    bool registrationConfirmed();
    bool mayLeaveAircraft();
    void cancelNewAircraft();
    void deleteAircraft();
    void releaseLogbook();
    AircraftEntry typedEntry() const;
    AircraftRecord typedAircraft() const;
    // Runs a write through the store; false when the logbook could not be written.
    bool write(const std::function<void()> &write);

    Ui::Avions ui;
    FlightStore &mStore;
    AircraftBrowser mBrowser;
    QPointer<QWidget> mLogbook;
    QList<QAction *> mEditItems;
    int mAircraftInvalid = 0;
    AircraftEntry mShownEntry; // what the boxes showed before any typing
};
