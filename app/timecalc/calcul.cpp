/*
 * Adds durations typed as hours (up to four digits) and minutes (up to two) into a RunningTotal
 * and shows its hours and minutes. A point switches between the two boxes, Enter adds the pair,
 * and the toolbar's four commands sit at fixed positions and go through toolbarClicked whether
 * clicked or called. Clear is enabled only while something has been added since the last clearing.
 */
#include "timecalc/calcul.h"

#include "shell/beep.h"
#include "shell/messagebox.h"
#include "timecalc/digitfieldvalidator.h"
#include "widgets/digitkeyfilter.h"
#include "widgets/keyasciifilter.h"

#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr char16_t keyEnter = 13;
constexpr char16_t keyPoint = u'.';
constexpr int hoursDigits = 4;
constexpr int minutesDigits = 2;

// The whole number the digits of a box form; an empty box counts as 0.
qint64 boxValue(const QLineEdit *box)
{
    return box->text().toLongLong();
}

QString helpText()
{
    const QStringList lines = {
        QStringLiteral("Pourquoi ce bout de programme ? "),
        QStringLiteral("Parce qu'à chaque changement de page du Tarvelin"),
        QStringLiteral(", il faut faire quelques calculs d'heure."),
        QStringLiteral("Un Ch'ti peu fainéant le mec "),
        QStringLiteral(" "),
        QStringLiteral("Touche Entrer pour ajouter"),
        QStringLiteral("Touche Point pour passer d'un champ à un autre."),
        QStringLiteral("Exemple 0H15, tapez .15"),
    };
    // The lines are joined with CR LF.
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

Calcul::Calcul(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // The window keeps the size the form gave it.
    setFixedSize(size());
    buildToolbar();
    installKeyHandlers();
    // Clear stays off until the first accepted pair; addDuration turns it on and clearTotal off
    // again.
    mButtons[Clear]->setEnabled(false);
    ui.CalcHeures->setFocus();
}

void Calcul::buildToolbar()
{
    struct Button
    {
        int index;
        const char *name;
        const char *toolTip;
        QStyle::StandardPixmap picture;
    };
    // The help button shows a picture only, with no tool tip.
    static const Button buttons[] = {
        {Quit, "Quitter", "Quitter", QStyle::SP_DialogCloseButton},
        {Add, "Ajouter", "Ajouter", QStyle::SP_DialogApplyButton},
        {Clear, "Effacer", "Effacer", QStyle::SP_DialogResetButton},
        {Help, "Aide", "", QStyle::SP_MessageBoxQuestion},
    };
    // mButtons is indexed by toolbar position, so only entries 2, 4, 6 and 14 are set and the rest
    // stay null.
    for (const Button &button : buttons) {
        // The empty positions before the help button push it to the far end of the bar; the
        // others separate the commands.
        if (button.index == Help) {
            auto *spacer = new QWidget(ui.Toolbar1);
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            ui.Toolbar1->addWidget(spacer);
        } else if (button.index != Quit) {
            ui.Toolbar1->addSeparator();
        }
        const int position = button.index;
        // Icon only; the accessible name below carries the command's name.
        QAction *action = ui.Toolbar1->addAction(style()->standardIcon(button.picture), QString());
        action->setObjectName(QStringLiteral("Toolbar1_Button_%1").arg(position));
        action->setToolTip(QString::fromUtf8(button.toolTip));
        ui.Toolbar1->widgetForAction(action)->setAccessibleName(QString::fromUtf8(button.name));
        // The position is captured by value, so each button runs its own command through the same
        // switch that toolbarClicked offers callers.
        connect(action, &QAction::triggered, this, [this, position] { toolbarClicked(position); });
        mButtons[position] = action;
    }
}

void Calcul::installKeyHandlers()
{
    ui.CalcHeures->setValidator(new DigitFieldValidator(hoursDigits, ui.CalcHeures));
    ui.CalcMinutes->setValidator(new DigitFieldValidator(minutesDigits, ui.CalcMinutes));
    for (QLineEdit *box : {ui.CalcHeures, ui.CalcMinutes})
        new KeyAsciiFilter(box, [this, box](char16_t &keyAscii) { entryKeyPress(box, keyAscii); });
}

void Calcul::entryKeyPress(QLineEdit *box, char16_t &keyAscii)
{
    // Setting keyAscii to 0 swallows the key, so neither a point nor Enter ever reaches the box's
    // text.
    if (keyAscii == keyPoint) {
        (box == ui.CalcHeures ? ui.CalcMinutes : ui.CalcHeures)->setFocus();
        keyAscii = 0;
    } else if (keyAscii == keyEnter) {
        toolbarClicked(Add);
        keyAscii = 0;
    } else {
        // Any other key is left to DigitKeyFilter with the box's current text, and the validator
        // then trims the result to the digit limit.
        DigitKeyFilter(box->text(), keyAscii);
    }
}

QAction *Calcul::toolbarButton(int index) const
{
    // Positions run from 1 to 14; a position inside that range without a command gives the null it
    // was initialised with.
    if (index < 1 || index > toolbarPositions)
        return nullptr;
    return mButtons[index];
}

void Calcul::toolbarClicked(int index)
{
    switch (index) {
    case Quit:
        close();
        break;
    case Add:
        addDuration();
        break;
    case Clear:
        clearTotal();
        break;
    case Help:
        showHelp();
        break;
    default:
        break;
    }
}

void Calcul::addDuration()
{
    // Only both boxes empty is refused; one empty box is filled with a visible "0", so typing
    // ".15" adds 0 hours and 15 minutes.
    if (ui.CalcHeures->text().isEmpty() && ui.CalcMinutes->text().isEmpty()) {
        Beep::sound();
        MessageBox::show(QStringLiteral("Il faut au moins mettre quelque chose"));
        return;
    }
    for (QLineEdit *box : {ui.CalcHeures, ui.CalcMinutes}) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }

    // A refused pair leaves the total as it was and only empties the boxes.
    switch (mTotal.add(boxValue(ui.CalcHeures), boxValue(ui.CalcMinutes))) {
    case RunningTotal::Outcome::SixtyMinutes:
        refuse(QStringLiteral("Hé hé! 60 minutes c'est 1 heures."));
        return;
    case RunningTotal::Outcome::OverSixtyMinutes:
        refuse(QStringLiteral("Pfft, pas plus de 60 pour les minutes"));
        return;
    case RunningTotal::Outcome::Added:
        break;
    }
    ui.THeures->setText(mTotal.hoursText());
    ui.TMinutes->setText(mTotal.minutesText());
    // Focus goes back to the hours box, ready for the next pair.
    clearEntry();
    mButtons[Clear]->setEnabled(true);
}

void Calcul::refuse(const QString &message)
{
    Beep::sound();
    MessageBox::show(message);
    clearEntry();
}

void Calcul::clearEntry()
{
    ui.CalcHeures->clear();
    ui.CalcMinutes->clear();
    ui.CalcHeures->setFocus();
}

void Calcul::clearTotal()
{
    mTotal.clear();
    ui.THeures->clear();
    ui.TMinutes->clear();
    mButtons[Clear]->setEnabled(false);
}

void Calcul::showHelp()
{
    // An OK button, an information icon and a title of two spaces.
    MessageBox::show(helpText(), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("  "));
}
