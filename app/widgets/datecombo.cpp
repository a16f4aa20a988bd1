#include "widgets/datecombo.h"

#include "shell/clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString separator = QStringLiteral("/");

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isDigit(const QKeyEvent *event)
{
    return event->text().size() == 1 && event->text().at(0).isDigit();
}

// A day beyond the last of the month shown, in a date being typed ("31/06/2025"): the month and
// the year typed next may still make it a date, so it is kept as typed, not cut to the month.
bool dayBeyondMonth(const QString &text)
{
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return false;
    bool dayRead = false, monthRead = false, yearRead = false;
    const int day = parts[0].toInt(&dayRead);
    const int month = parts[1].toInt(&monthRead);
    const int year = parts[2].toInt(&yearRead);
    const QDate first(year, month, 1);
    return dayRead && monthRead && yearRead && first.isValid() && day > first.daysInMonth() &&
           day <= 31;
}

// A day of one digit that a second one may still make a day of a longer month: "3" over a
// February date could be 30 or 31.
bool dayMayGoOn(const QString &text)
{
    const QString day = text.section(separator, 0, 0);
    return day.size() == 1 && day.at(0) >= u'0' && day.at(0) <= u'3';
}

// The keys of a drop-down box: F4, and Alt with the down arrow.
bool opensCalendar(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}
} // namespace

DateCombo::DateCombo(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(dateFormat);
    setMinimumDate(QDate(100, 1, 1));
    setValue(Clock::today());
    setAccessibleName(QStringLiteral("Date"));

    // Any edit of the text by the user, keys or pasting alike, starts typing a date.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { mTyping = true; });
    lineEdit()->installEventFilter(this);
    mCalendarWindow = calendarWidget()->window();
    mCalendarWindow->installEventFilter(this);
}

void DateCombo::setValue(const QDate &day)
{
    mTyping = false;
    mHeldText.clear();
    QDateEdit::setDate(day);
    mSettled = date();
}

void DateCombo::setForeColor(quint32 oleColor)
{
    const QColor color(int(oleColor & 0xFF), int((oleColor >> 8) & 0xFF),
                       int((oleColor >> 16) & 0xFF));
    QPalette colors = palette();
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

QColor DateCombo::foreColor() const
{
    return palette().color(QPalette::Text);
}

void DateCombo::stepBy(int steps)
{
    QDateEdit::stepBy(steps);
    settle(date());
}

void DateCombo::keyPressEvent(QKeyEvent *event)
{
    if (opensCalendar(event)) {
        openCalendar();
        return;
    }
    if (isEnter(event)) {
        finishTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    // A section filled with its last digit already moved on; the slash the user types after it
    // closes that same section and must not skip the next one.
    if (mSectionJustFilled && event->text() == separator) {
        mSectionJustFilled = false;
        event->accept();
        return;
    }
    if (isDigit(event))
        selectClickedSection();
    mCaretFromClick = false;

    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    mSectionJustFilled = isDigit(event) && currentSection() != before;
}

// The date edit cuts a day beyond the month it shows to the month's last day as soon as it reads
// it, and writes its value back over the text whenever the section changes. So a text whose day
// is beyond its month passes as a date for now, the value it holds meanwhile is the one before,
// and that value is written as the text typed; the date is judged once typing is over.
QValidator::State DateCombo::validate(QString &input, int &pos) const
{
    // Read all the same, so that the sections are found where they stand.
    QString judged = input;
    int judgedPos = pos;
    const QValidator::State state = QDateEdit::validate(judged, judgedPos);
    if (dayBeyondMonth(input))
        return QValidator::Acceptable;
    if (state == QValidator::Acceptable && dayMayGoOn(input))
        return QValidator::Intermediate;
    input = judged;
    pos = judgedPos;
    return state;
}

QDateTime DateCombo::dateTimeFromText(const QString &text) const
{
    if (!dayBeyondMonth(text)) {
        mHeldText.clear();
        return QDateEdit::dateTimeFromText(text);
    }
    mHeldText = text;
    mHeldValue = dateTime();
    return mHeldValue;
}

QString DateCombo::textFromDateTime(const QDateTime &value) const
{
    if (!mHeldText.isEmpty() && value == mHeldValue)
        return mHeldText;
    return QDateEdit::textFromDateTime(value);
}

// A pop-up (the calendar, a context menu) or another window taking the focus does not end the
// typing: the user comes back to it.
void DateCombo::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finishTyping();
    QDateEdit::focusOutEvent(event);
}

// The drop button pressed by the keyboard: the calendar drops as it does under the mouse.
void DateCombo::openCalendar()
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint button =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, button, mapToGlobal(button), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

// The text has a widget of its own, so a press here is on the drop button: the calendar opens
// on a settled date.
void DateCombo::mousePressEvent(QMouseEvent *event)
{
    finishTyping();
    QDateEdit::mousePressEvent(event);
}

bool DateCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        mCaretFromClick = true;
        mSectionJustFilled = false;
    }
    // Sent once the calendar has hidden and, when closed untouched, put back the date it opened
    // on: the date shown is then the one chosen.
    if (watched == mCalendarWindow && event->type() == QEvent::HideToParent)
        settle(date());
    return QDateEdit::eventFilter(watched, event);
}

// A complete date typed becomes the value; an unfinished one gives way to the date the control
// held, so that no date the user never finished is shown or taken.
void DateCombo::finishTyping()
{
    if (!mTyping)
        return;
    const QDate typed = typedDate();
    if (typed.isValid())
        settle(typed);
    else
        setValue(mSettled);
}

void DateCombo::settle(const QDate &day)
{
    mTyping = false;
    mHeldText.clear();
    QDateEdit::setDate(day);
    if (date() == mSettled)
        return;
    mSettled = date();
    emit changed();
}

QDate DateCombo::typedDate() const
{
    // A day or a month typed with one digit is read as well.
    const QDate typed = QDate::fromString(lineEdit()->text(), QStringLiteral("d/M/yyyy"));
    if (typed < minimumDate() || typed > maximumDate())
        return {};
    return typed;
}

// A click leaves a caret in the text; the first digit typed then replaces the whole section
// under it, as it does when the focus arrives by the keyboard.
void DateCombo::selectClickedSection()
{
    if (mCaretFromClick && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
}
