#include "flights/flightform.h"

#include "data/store/flightstore.h"
#include "flights/duration.h"
#include "shell/logbookwrite.h"
#include "shell/messagebox.h"
#include "shell/soundcue.h"
#include "widgets/datecombo.h"
#include "widgets/digitkeyfilter.h"
#include "widgets/keyasciifilter.h"

#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {
const QString durationMessage = QStringLiteral("Il faut au moins mettre quelques minutes de vol");

// The alphabetical order of a sorted list box: letters compare without regard to case.
bool listOrder(const QString &left, const QString &right)
{
    const int folded = left.compare(right, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : left < right;
}
} // namespace

FlightForm::FlightForm(QWidget &logbook, FlightStore &store, const QString &refusalSound)
    : mLogbook(&logbook)
    , mStore(store)
    , mRefusalSound(refusalSound)
{
    setMouseTracking(true);
}

FlightForm::~FlightForm() = default;

void FlightForm::useControls(const Controls &controls)
{
    mControls = controls;
    keepPicksOnly(controls.Combo1);
    keepPicksOnly(controls.Combo2);
    connect(controls.Combo1, &QComboBox::activated, this, &FlightForm::showAircraftDetails);
    QLineEdit *duration = controls.Text5;
    new KeyAsciiFilter(duration, [duration](char16_t &keyAscii) {
        // Return is the form's: it saves.
        if (keyAscii != u'\r')
            DigitKeyFilter(duration->text(), keyAscii);
    });
    connect(duration, &QLineEdit::textChanged, this, &FlightForm::showDurationHours);
}

// Minutes typed are read back as hours, so that "130" is not taken for 1 h 30. Beyond what the
// label holds (a thousand hours), the text ends in "…" and the tool tip says it whole.
void FlightForm::showDurationHours()
{
    const std::optional<qint64> minutes = Duration::minutes(mControls.Text5->text());
    const QString hours =
        minutes ? QStringLiteral("= ") + Duration::hoursText(*minutes) : QString();
    QLabel *label = mControls.DureeHeures;
    const QString shown = label->fontMetrics().elidedText(hours, Qt::ElideRight, label->width());
    label->setText(shown);
    label->setToolTip(shown == hours ? QString() : hours);
}

// A combo box's text is the user's own: nothing completes it, Enter adds nothing to the list,
// and only a choice in the list (mouse, or moving the selection with the keyboard) is a pick.
// Qt would also take a typed text that matches an entry as a pick when the editing ends.
void FlightForm::keepPicksOnly(QComboBox *combo)
{
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
}

void FlightForm::centreOnScreen()
{
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
}

void FlightForm::holdLogbook()
{
    if (mLogbook)
        mLogbook->setEnabled(false);
}

void FlightForm::releaseLogbook()
{
    if (mLogbook)
        mLogbook->setEnabled(true);
}

void FlightForm::fillAircraftList(ListOrder order)
{
    QStringList registrations = mStore.registrations();
    if (order == ListOrder::Sorted)
        std::stable_sort(registrations.begin(), registrations.end(), listOrder);
    mControls.Combo1->addItems(registrations);
    // Filling the list chooses nothing.
    mControls.Combo1->setCurrentIndex(-1);
}

void FlightForm::fillKindList()
{
    mControls.Combo2->addItems({QStringLiteral("S"), QStringLiteral("D")});
    mControls.Combo2->setCurrentIndex(-1);
}

void FlightForm::showAircraftDetails()
{
    const std::optional<AircraftRecord> picked = mStore.aircraft(mControls.Combo1->currentText());
    if (!picked)
        return;
    mControls.Label8->setText(picked->typeAvion.toString());
    mControls.Label9->setText(picked->societe.toString());
    mControls.Text5->setFocus(Qt::OtherFocusReason);
}

FlightForm::DurationCheck FlightForm::checkDuration()
{
    const QString text = mControls.Text5->text();
    if (text.isEmpty()) {
        refuseDuration();
        return DurationCheck::Refused;
    }
    const std::optional<qint64> minutes = Duration::minutes(text);
    if (!minutes)
        return DurationCheck::NotANumber;
    if (*minutes == 0) {
        refuseDuration();
        return DurationCheck::Refused;
    }
    if (*minutes > Duration::longestUsual && !longDurationConfirmed())
        return DurationCheck::Declined;
    return DurationCheck::Accepted;
}

// No back to the duration, selected, so that typing replaces it.
bool FlightForm::longDurationConfirmed()
{
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Cette durée dépasse 24 heures. L'enregistrer quand même ?"),
        MsgButtons::YesNo, MsgIcon::Question);
    if (answer == MsgAnswer::Yes)
        return true;
    mControls.Text5->setFocus(Qt::OtherFocusReason);
    mControls.Text5->selectAll();
    return false;
}

void FlightForm::refuseDuration()
{
    SoundCue::play(mRefusalSound);
    MessageBox::show(durationMessage);
    mControls.Text5->setFocus(Qt::OtherFocusReason);
}

qint64 FlightForm::durationMinutes() const
{
    return Duration::minutes(mControls.Text5->text()).value_or(0);
}

FlightRecord FlightForm::typedFlight() const
{
    return {mControls.QelDate->value(), mControls.Combo1->currentText(),
            mControls.Label8->text(),   mControls.Label9->text(),
            durationMinutes(),          mControls.Combo2->currentText(),
            mControls.Text7->text()};
}

bool FlightForm::save(const std::function<void()> &write)
{
    return LogbookWrite::run(mStore.path(), write);
}

// The logbook's grid follows the store by itself.
void FlightForm::releaseLogbookAndClose()
{
    releaseLogbook();
    close();
}

void FlightForm::cancel()
{
    releaseLogbook();
    close();
}

void FlightForm::closeEvent(QCloseEvent *event)
{
    releaseLogbook();
    event->accept();
}

// Return in a field presses the save button; on a button, that button. The fields leave it to
// the form once they have done with it (a typed date is settled first).
void FlightForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto *focusedButton = qobject_cast<QAbstractButton *>(focusWidget());
    (focusedButton ? focusedButton : mControls.saveButton)->click();
}

void FlightForm::mouseMoveEvent(QMouseEvent *event)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QWidget::mouseMoveEvent(event);
}
