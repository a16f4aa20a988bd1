#include "widgets/datecombo.h"

#include "shell/clock.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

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

// A pop-up (the calendar, a context menu) or another window taking the focus does not end the
// typing: the user comes back to it.
void DateCombo::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finishTyping();
    QDateEdit::focusOutEvent(event);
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
    QDateEdit::setDate(day);
    if (date() == mSettled)
        return;
    mSettled = date();
    emit changed();
}

QDate DateCombo::typedDate() const
{
    const QDate typed = QDate::fromString(lineEdit()->text(), dateFormat);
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
