/*
 * The register dialog joins the form, an AircraftBrowser over the store, the navigation bar and a
 * RegisterLayout. The browser's currentChanged drives showCurrent, which fills the boxes and
 * records mShownEntry, the baseline that mayLeaveAircraft compares the typing with. A save goes
 * through VérifAvions, then registrationConfirmed for a registration already held, then write,
 * which runs the store call through LogbookWrite; only after a successful write is the browser
 * told, through refreshCurrent, appendAndShow or reload. The Edition items switch between a
 * browsing state and a new-aircraft state, and the logbook widget is disabled at load and enabled
 * again in done or the destructor.
 */
#include "aircraft/avions.h"

#include "aircraft/aircraftcheck.h"
#include "aircraft/aircraftpicture.h"
#include "aircraft/registerlayout.h"
#include "data/store/flightstore.h"
#include "shell/logbookwrite.h"
#include "shell/messagebox.h"
#include "shell/soundcue.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

Avions::Avions(FlightStore &store, QWidget *logbook, QWidget *parent)
    : QDialog(parent)
    , mStore(store)
    , mBrowser(store)
    , mLogbook(logbook)
{
    ui.setupUi(this);
    ui.clientLayout->setMenuBar(ui.menubar);
    // CustomizeWindowHint with only these hints asks for the title, system menu and close button
    // and no other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Parented to the frame through QObject, so the frame owns it; the four boxes widen with the
    // frame, and the picture and button move right.
    new RegisterLayout(*ui.Frame, {ui.Avion, ui.TypeAvion, ui.Société, ui.DataPlane},
                       {ui.Image1, ui.Command});
    ui.Command->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Square picture sized to the label's shorter side, in the window's text colour.
    ui.Image1->setPixmap(AircraftPicture::pixmap(std::min(ui.Image1->width(), ui.Image1->height()),
                                                 palette().color(QPalette::WindowText)));
    connect(ui.Command, &QPushButton::clicked, this, [this] { fileMenuClicked(FileQuit); });
    ui.Frame->installEventFilter(this);

    // Connected before loadWindow, so the first reload's currentChanged already fills the boxes.
    connect(&mBrowser, &AircraftBrowser::currentChanged, this, &Avions::showCurrent);
    ui.DataPlane->setBrowser(&mBrowser);
    ui.DataPlane->setMoveGuard([this] { return mayLeaveAircraft(); });
    buildMenus();

    loadWindow();
}

// Also covers a register that is destroyed without having been shown.
Avions::~Avions()
{
    releaseLogbook();
}

void Avions::buildMenus()
{
    connect(ui.MNU_File_0, &QAction::triggered, this, [this] { fileMenuClicked(FileQuit); });
    // The list is indexed by EditItem values, which have no 4, hence the null entry; the loop
    // below skips that index.
    mEditItems = {ui.MNU_Edit_0, ui.MNU_Edit_1, ui.MNU_Edit_2,
                  ui.MNU_Edit_3, nullptr,       ui.MNU_Edit_5};
    for (int index : {EditModify, EditNew, EditAdd, EditCancel, EditDelete})
        connect(mEditItems[index], &QAction::triggered, this,
                [this, index] { editMenuClicked(index); });
}

void Avions::loadWindow()
{
    mBrowser.reload();
    // An empty register has nothing to show, so the window opens straight on a new aircraft.
    if (mBrowser.count() == 0)
        newAircraft();
    // mLogbook is a QPointer, so a logbook widget deleted meanwhile is skipped here and in
    // releaseLogbook.
    if (mLogbook)
        mLogbook->setEnabled(false);
}

void Avions::setBrowsingState()
{
    ui.MNU_Edit_0->setEnabled(true);
    ui.MNU_Edit_1->setEnabled(true);
    ui.MNU_Edit_2->setEnabled(false);
    ui.MNU_Edit_3->setEnabled(false);
    ui.MNU_Edit_5->setEnabled(true);
}

void Avions::setNewAircraftState()
{
    ui.MNU_Edit_0->setEnabled(false);
    ui.MNU_Edit_1->setEnabled(false);
    ui.MNU_Edit_2->setEnabled(true);
    ui.MNU_Edit_3->setEnabled(true);
    ui.MNU_Edit_5->setEnabled(false);
}

void Avions::VérifAvions()
{
    // Reset before each check so an earlier refusal does not linger.
    mAircraftInvalid = 0;
    const AircraftCheck::Result result =
        AircraftCheck::check({ui.Avion->text(), ui.TypeAvion->text(), ui.Société->text()});
    // Only the boxes the check changed, so the others keep their cursor and undo history.
    const auto put = [](QLineEdit *box, const QString &text) {
        if (box->text() != text)
            box->setText(text);
    };
    put(ui.Avion, result.entry.avion);
    put(ui.TypeAvion, result.entry.typeAvion);
    put(ui.Société, result.entry.societe);
    // On acceptance the boxes already hold the normalised text and no message is shown.
    if (!result.invalid)
        return;
    if (!result.sound.isEmpty())
        SoundCue::play(result.sound);
    MessageBox::show(result.message);
    mAircraftInvalid = 1;
}

void Avions::fileMenuClicked(int index)
{
    if (index == FileQuit)
        done(QDialog::Rejected);
}

void Avions::editMenuClicked(int index)
{
    switch (index) {
    case EditModify:
        modifyAircraft();
        break;
    case EditNew:
        if (mayLeaveAircraft())
            newAircraft();
        break;
    case EditAdd:
        addAircraft();
        break;
    case EditCancel:
        cancelNewAircraft();
        break;
    case EditDelete:
        deleteAircraft();
        break;
    default:
        break;
    }
}

bool Avions::modifyAircraft()
{
    VérifAvions();
    if (mAircraftInvalid == 1) {
        ui.Avion->setFocus();
        mAircraftInvalid = 0;
        return false;
    }
    const std::optional<RegisteredAircraft> shown = mBrowser.current();
    if (!shown)
        return false;
    // Compared with what the copy holds, so only a changed registration leads to the duplicate
    // question.
    const bool registrationKept =
        AircraftBrowser::sameRegistration(ui.Avion->text(), shown->aircraft.avion.toString());
    if (!registrationKept && !registrationConfirmed())
        return false;
    // On a failed write the boxes keep what was typed and the copy stays as it was.
    if (!write([&] { mStore.updateAircraft(shown->rowId, typedAircraft()); }))
        return false;
    // currentChanged then reaches showCurrent, which sets mShownEntry to the stored values, so the
    // saved typing no longer counts as unsaved.
    mBrowser.refreshCurrent();
    return true;
}

void Avions::newAircraft()
{
    setNewAircraftState();
    mBrowser.startNew();
}

bool Avions::addAircraft()
{
    VérifAvions();
    if (mAircraftInvalid == 1) {
        ui.Avion->setFocus();
        return false;
    }
    if (!registrationConfirmed())
        return false;
    qint64 rowId = 0;
    // rowId stays 0 unless the store call inside the write runs.
    if (!write([&] { rowId = mStore.addAircraft(typedAircraft()); }))
        return false;
    // The new aircraft joins the end of those browsed, whatever its registration.
    mBrowser.appendAndShow(rowId);
    // appendAndShow has already cleared the browser's new-aircraft flag; this brings the menu
    // items in line.
    setBrowsingState();
    ui.Avion->setFocus();
    return true;
}

// A registration the register already holds makes the flight forms take the type and owner of
// whichever comes first: the user says whether this one is meant. No goes back to the boxes.
bool Avions::registrationConfirmed()
{
    // While a new aircraft is typed there is no current one, so every registration of the register
    // is compared.
    if (!mBrowser.holdsRegistration(ui.Avion->text()))
        return true;
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Cet avion est déjà dans le registre. L'enregistrer quand même ?"),
        MsgButtons::YesNo, MsgIcon::Question);
    if (answer == MsgAnswer::Yes)
        return true;
    ui.Avion->setFocus();
    return false;
}

// Typing not yet saved is never dropped without a word: Oui saves it (through VérifAvions, so
// the register may stay on it), Non drops it, Annuler stays.
bool Avions::mayLeaveAircraft()
{
    // Raw texts are compared, so a change of case or spaces alone counts as typing.
    if (typedEntry() == mShownEntry)
        return true;
    const MsgAnswer answer =
        MessageBox::show(QStringLiteral("Enregistrer les modifications de cet avion ?"),
                         MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer == MsgAnswer::No)
        return true;
    // Annuler, or a box closed without an answer, keeps the current aircraft.
    if (answer != MsgAnswer::Yes)
        return false;
    // The save's own outcome decides: a refusal or a failed write keeps the user where they are.
    return mBrowser.isAddingNew() ? addAircraft() : modifyAircraft();
}

void Avions::cancelNewAircraft()
{
    mBrowser.cancelNew();
    ui.Avion->setFocus();
    setBrowsingState();
    showLastOrStartNew();
}

void Avions::deleteAircraft()
{
    SoundCue::play(QStringLiteral("supprime.wav"));
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Attention, ne pas supprimer l'avion si vous l'avez utilisé\r\n"
                       "Voulez-vous vraiment supprimer l'enregistrement ?"),
        MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Supprimer l'avion"));
    // Read after the question, while the same aircraft is still current.
    const std::optional<RegisteredAircraft> shown = mBrowser.current();
    if (answer == MsgAnswer::Yes && shown) {
        if (write([&] { mStore.removeAircraft(shown->rowId); })) {
            // reload puts the cursor on the first place; showLastOrStartNew then moves it to the
            // last, or starts a new aircraft when none is left.
            mBrowser.reload();
            showLastOrStartNew();
        }
    }
    ui.Avion->setFocus();
}

// The lowest registration; a register left empty goes to the new-aircraft state, as at load,
// since there is no row to show or to change.
void Avions::showLastOrStartNew()
{
    if (mBrowser.count() == 0) {
        newAircraft();
        return;
    }
    mBrowser.moveTo(mBrowser.count() - 1);
}

// The boxes show the current aircraft, or nothing while a new one is typed.
void Avions::showCurrent()
{
    // A default RegisteredAircraft is used when there is no current aircraft, so the boxes are
    // cleared.
    const AircraftRecord shown = mBrowser.current().value_or(RegisteredAircraft{}).aircraft;
    mShownEntry = {shown.avion.toString(), shown.typeAvion.toString(), shown.societe.toString()};
    ui.Avion->setText(mShownEntry.avion);
    ui.TypeAvion->setText(mShownEntry.typeAvion);
    ui.Société->setText(mShownEntry.societe);
}

AircraftEntry Avions::typedEntry() const
{
    return {ui.Avion->text(), ui.TypeAvion->text(), ui.Société->text()};
}

AircraftRecord Avions::typedAircraft() const
{
    const AircraftEntry typed = typedEntry();
    return {typed.avion, typed.typeAvion, typed.societe};
}

bool Avions::write(const std::function<void()> &write)
{
    return LogbookWrite::run(mStore.path(), write);
}

void Avions::done(int result)
{
    // Each way out passes here: Quitter and the picture button call done directly, and the close
    // button's reject leads to done; a refusal to leave keeps the dialog open.
    if (!mayLeaveAircraft())
        return;
    releaseLogbook();
    QDialog::done(result);
}

void Avions::releaseLogbook()
{
    if (mLogbook)
        mLogbook->setEnabled(true);
}

void Avions::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is swallowed; with modifiers it goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Avions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.Frame && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The Edition menu opens at the cursor, and returning true keeps the frame from seeing
            // the click.
            ui.MNU_Edition->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
