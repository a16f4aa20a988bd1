// The key-press filter of the digits-only boxes, fed the key events an X server really sends:
// Delete carries the text U+007F there, Backspace U+0008.
#include "widgets/digitkeyfilter.h"
#include "widgets/keyasciifilter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// One key press as an X server sends it: the key code, the modifiers and the text attached to the
// event.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

const Key deleteKey{Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")};
const Key backspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};
// Navigation keys carry empty text, so the box acts on the key code alone.
const Key home{Qt::Key_Home, Qt::NoModifier, {}};
const Key end{Qt::Key_End, Qt::NoModifier, {}};
const Key left{Qt::Key_Left, Qt::NoModifier, {}};
const Key shiftEnd{Qt::Key_End, Qt::ShiftModifier, {}};
const Key shiftLeft{Qt::Key_Left, Qt::ShiftModifier, {}};
const Key undo{Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")};
// Redo differs from undo only by the added Shift modifier; the text is the same.
const Key redo{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x1a")};
const Key letter{Qt::Key_A, Qt::NoModifier, QStringLiteral("a")};
const Key digit{Qt::Key_7, Qt::NoModifier, QStringLiteral("7")};
const Key enter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};

// A named key sequence and the box text expected after it, starting from "1234" with the cursor
// after the first digit.
struct Case
{
    const char *name;
    std::vector<Key> keys;
    QString expected;
};

// Google Test uses this overload to print a parameter in failure messages; only the name is
// printed.
void PrintTo(const Case &keys, std::ostream *out)
{
    *out << keys.name;
}

class KeyAsciiFilterTest : public testing::TestWithParam<Case>
{
};

TEST_P(KeyAsciiFilterTest, EditingKeysReachTheBoxAndOnlyDigitsAreTyped)
{
    QLineEdit box;
    // The callback passes the box's current text and the key's character by reference to
    // DigitKeyFilter, so that function can change the character before the box sees it.
    new KeyAsciiFilter(&box, [&box](char16_t &keyAscii) { DigitKeyFilter(box.text(), keyAscii); });
    box.setText(QStringLiteral("1234"));
    // With the cursor after '1', Delete removes '2' ("134") and Backspace removes '1' ("234");
    // Left then 7 inserts at position 0 ("71234").
    box.setCursorPosition(1);
    for (const Key &key : GetParam().keys) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text().toStdString(), GetParam().expected.toStdString());
}

// Each case's name becomes the test's suffix, so names must be unique identifiers; for example,
// Shift+End from position 1 selects "234", and Delete then leaves "1".
INSTANTIATE_TEST_SUITE_P(
    XKeys, KeyAsciiFilterTest,
    testing::Values(Case{"Delete", {deleteKey}, "134"},
                    Case{"DeleteAfterHome", {home, deleteKey}, "234"},
                    Case{"DeleteOfASelection", {shiftEnd, deleteKey}, "1"},
                    Case{"DeleteAtTheEndDoesNothing", {end, deleteKey}, "1234"},
                    Case{"Backspace", {backspace}, "234"},
                    Case{"BackspaceOfASelection", {end, shiftLeft, shiftLeft, backspace}, "12"},
                    Case{"UndoOfADelete", {deleteKey, undo}, "1234"},
                    Case{"RedoOfADelete", {deleteKey, undo, redo}, "134"},
                    Case{"ADigitAtTheCursor", {left, digit}, "71234"},
                    Case{"LettersAndEnterAreDropped", {letter, enter}, "1234"}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });
} // namespace
