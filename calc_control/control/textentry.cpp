#include "control/textentry.h"

#include "control/numberbox.h"
#include "control/systembeep.h"
#include "dropdown/calcengine.h"
#include "dropdown/numbertext.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace {

constexpr QLatin1StringView allowedKeys(".,%rR@0123456789+*/-");
constexpr QLatin1StringView operatorKeys("+-*/"); // in the order of the calculator's keys

bool isFocusLeavingTheWindow(Qt::FocusReason reason)
{
    // Another window taking the activation (the calculator itself, or another program) is not
    // the user leaving the control.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TextEntry::TextEntry(NumberBox &box, QLineEdit &textBox)
    : mBox(box)
    , mTextBox(textBox)
{
    mTextBox.installEventFilter(this);
}

TextEntry::~TextEntry()
{
    mTextBox.removeEventFilter(this);
}

bool TextEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &mTextBox)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // The control sees each key before its text box.
        if (controlKeyDown(key) || textKeyDown(key))
            return true;
        // Keys that type no character in the box pass: Tab moves the focus, Delete edits.
        if (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace) {
            startEditing();
            return false;
        }
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.text().isEmpty())
            return false;
        return characterKey(key.text().at(0));
    }
    case QEvent::FocusOut:
        focusLost(static_cast<const QFocusEvent &>(*event));
        return false;
    case QEvent::FocusIn:
        focusEntered(static_cast<const QFocusEvent &>(*event));
        return false;
    default:
        return false;
    }
}

bool TextEntry::controlKeyDown(const QKeyEvent &event)
{
    const bool f4 = event.key() == Qt::Key_F4;
    const bool controlDown =
        event.key() == Qt::Key_Down && event.modifiers().testFlag(Qt::ControlModifier);
    if (!f4 && !controlDown)
        return false;
    mBox.dropCalculator(NumberBox::NoOperator);
    return true;
}

bool TextEntry::textKeyDown(const QKeyEvent &event)
{
    if (event.key() != Qt::Key_F9)
        return false;
    const QString text = mTextBox.text();
    const auto number = mBox.numberText().read(text);
    if (number && *number != 0) {
        mTextBox.setText(text.startsWith(QLatin1Char('-')) ? text.mid(1) : QLatin1Char('-') + text);
        caretToEnd();
    }
    return true;
}

// True when the key is discarded.
bool TextEntry::characterKey(QChar key)
{
    if (!allowedKeys.contains(key)) {
        SystemBeep::play();
        return true;
    }
    const qsizetype operatorIndex = operatorKeys.indexOf(key);
    if (key.isDigit() || key == QLatin1Char('.') || key == QLatin1Char(',') ||
        key == QLatin1Char('-'))
        return editingKey(key);
    // The other operators and the commands act on the whole value.
    if (!mBox.numberText().readsAsNumber(mTextBox.text()))
        return false; // typed as they are
    if (operatorIndex >= 0)
        mBox.dropCalculator(int(operatorIndex));
    else
        command(key);
    return true;
}

// Digits, the decimal keys and "-": each rule looks at the text as it will be once the
// selection is replaced, so that with the whole value selected typing starts a new number.
bool TextEntry::editingKey(QChar key)
{
    startEditing();
    const QString text = textAfterTyping();
    const QString &separator = mBox.numberText().decimalSeparator();
    const bool isDecimalKey = key == QLatin1Char('.') || key == QLatin1Char(',');
    const bool locked = mTextBox.isReadOnly();
    if (!mBox.numberText().readsAsNumber(text)) {
        // An empty text or a lone "-" takes a zero before the user's separator.
        if (isDecimalKey && (text.isEmpty() || text == QLatin1String("-"))) {
            if (!locked) {
                mTextBox.setText(text + QLatin1Char('0') + separator);
                caretToEnd();
            }
            return true;
        }
        return false; // typed as it is: this is how a leading "-" goes in
    }
    if (isDecimalKey) {
        if (!text.contains(separator) && !locked)
            mTextBox.insert(separator.left(1));
        return true;
    }
    if (key == QLatin1Char('-')) {
        mBox.dropCalculator(int(operatorKeys.indexOf(key)));
        return true;
    }
    // The digit replaces a lone zero; a locked box keeps its text.
    if (text.startsWith(QLatin1Char('0')) && !text.contains(separator) && !locked)
        mTextBox.clear();
    return false;
}

QString TextEntry::textAfterTyping() const
{
    QString text = mTextBox.text();
    if (mTextBox.hasSelectedText())
        text.remove(mTextBox.selectionStart(), mTextBox.selectedText().length());
    return text;
}

// The first key that edits a value shown in an output format ("12,00 €") edits the plain
// number ("12,"); the format comes back with the Value put on leaving.
void TextEntry::startEditing()
{
    const QString text = mTextBox.text();
    if (mTextBox.isReadOnly() || text != mBox.programText())
        return;
    const auto number = mBox.numberText().read(text);
    if (!number)
        return;
    QString plain = mBox.numberText().generalText(*number);
    mBox.numberText().appendSeparator(plain);
    if (plain == text)
        return;
    const bool wholeSelected = mTextBox.selectedText() == text;
    mTextBox.setText(plain);
    if (wholeSelected)
        mTextBox.selectAll();
    else
        caretToEnd();
}

// "%", "r" or "R", "@": act on the value at once, as the calculator's keys of the same name.
void TextEntry::command(QChar key)
{
    const CalcEngine::Key function = key == QLatin1Char('%')   ? CalcEngine::Key::Percent
                                     : key == QLatin1Char('@') ? CalcEngine::Key::Sqrt
                                                               : CalcEngine::Key::Fraction;
    const double number = mBox.numberText().displayNumber(mTextBox.text());
    const std::optional<double> result = CalcEngine::unaryResult(function, number);
    if (!result)
        return;
    mBox.setValue(*result);
    caretToEnd();
}

void TextEntry::focusLost(const QFocusEvent &event)
{
    if (isFocusLeavingTheWindow(event.reason()))
        return;
    // A text that is no number shows the value again, in its format.
    const auto number = mBox.numberText().read(mTextBox.text());
    mBox.setValue(number.value_or(mBox.Value()));
}

void TextEntry::focusEntered(const QFocusEvent &event)
{
    if (isFocusLeavingTheWindow(event.reason()))
        return;
    selectToEnd();
}

void TextEntry::caretToEnd()
{
    mTextBox.setCursorPosition(int(mTextBox.text().length()));
}

void TextEntry::selectToEnd()
{
    // From the caret to the end; a single-line box always shows its first line.
    const int caret = mTextBox.cursorPosition();
    mTextBox.setSelection(caret, int(mTextBox.text().length()) - caret);
}
