#pragma once

#include "data/store/flightrecord.h"

#include <functional>
#include <QPointer>
#include <QWidget>

class DateCombo;
class FlightStore;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

// What the add-flight and edit-flight forms share: the seven flight controls, the aircraft list
// and the lookup of type and owner on a pick, the digits-only duration shown in hours beside it
// and its check, the flight the controls hold, the save through the store (a busy logbook keeps
// the form open with what was typed), Return that presses the save button, and the hold on the
// logbook window, which stays disabled while the form is open and is enabled again by every way
// of closing it.
class FlightForm : public QWidget
{
    Q_OBJECT

public:
    ~FlightForm() override;

protected:
    // The controls of the form, in the order of the flight fields they show, then the label of
    // the duration in hours and the button that saves.
    struct Controls
    {
        DateCombo *QelDate;
        QComboBox *Combo1;
        QLabel *Label8;
        QLabel *Label9;
        QLineEdit *Text5;
        QComboBox *Combo2;
        QLineEdit *Text7;
        QLabel *DureeHeures;
        QAbstractButton *saveButton;
    };

    // Declined: a duration over 24 hours that the user chose not to save.
    enum class DurationCheck { Accepted, Refused, NotANumber, Declined };
    enum class ListOrder { Sorted, AsRead };

    FlightForm(QWidget &logbook, FlightStore &store, const QString &refusalSound);

    // Called once the form's controls exist.
    void useControls(const Controls &controls);

    FlightStore &store() { return mStore; }
    const Controls &controls() const { return mControls; }

    void centreOnScreen();
    void holdLogbook();
    void releaseLogbook();
    void fillAircraftList(ListOrder order);
    void fillKindList();
    void showAircraftDetails();

    // An empty or zero duration is refused with the form's sound and the message, and the
    // focus goes back to the duration box. A text that is no duration is only reported: each
    // form decides what to make of it. A duration over 24 hours is asked about.
    DurationCheck checkDuration();
    void refuseDuration();
    // The minutes of a checked duration.
    qint64 durationMinutes() const;

    // The seven flight fields as the controls hold them.
    FlightRecord typedFlight() const;
    // Runs a save; false when the logbook could not be written and the form stays open.
    bool save(const std::function<void()> &write);
    void releaseLogbookAndClose();
    void cancel();

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void keepPicksOnly(QComboBox *combo);
    void showDurationHours();
    bool longDurationConfirmed();

    QPointer<QWidget> mLogbook;
    FlightStore &mStore;
    QString mRefusalSound;
    Controls mControls{};
};
