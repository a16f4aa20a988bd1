// The date control as a user drives it: its change notification means a date the user settled
// on, never one met halfway through typing.
#include "shell/clock.h"
#include "tests/support/qtprinters.h"
#include "widgets/datecombo.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QDate today{2026, 12, 12};

enum class Finish { LeaveByClick, Enter, LeaveByTab };

struct Typing
{
    const char *name;
    const char *keys;
    Finish finish;
    const char *shown; // the text once typing is over
    int changes;
};

void PrintTo(const Typing &typing, std::ostream *out)
{
    *out << typing.keys;
}

// A window with the date control and a text box to move to, on a fixed today.
class DateComboTest : public testing::Test
{
protected:
    DateComboTest()
    {
        Clock::setToday(today);
        auto *layout = new QVBoxLayout(&window);
        date = new DateCombo;
        next = new QLineEdit;
        layout->addWidget(date);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        date->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit *text() const { return date->findChild<QLineEdit *>(); }

    // Clicks the text of the control on the character at `position`.
    void clickText(int position)
    {
        QLineEdit *edit = text();
        const QString shown = edit->text();
        const int x = edit->contentsRect().left() + 2 +
                      edit->fontMetrics().horizontalAdvance(shown.left(position)) +
                      edit->fontMetrics().horizontalAdvance(shown.at(position)) / 2;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }

    void finish(Finish how)
    {
        switch (how) {
        case Finish::LeaveByClick:
            QTest::mouseClick(next, Qt::LeftButton);
            break;
        case Finish::Enter:
            QTest::keyClick(date, Qt::Key_Return);
            break;
        case Finish::LeaveByTab:
            QTest::keyClick(date, Qt::Key_Tab);
            break;
        }
    }

    QWidget window;
    DateCombo *date = nullptr;
    QLineEdit *next = nullptr;
};

class DateTypingTest : public DateComboTest, public testing::WithParamInterface<Typing>
{
};

TEST_P(DateTypingTest, TheDateSettlesOnlyWhenTypingIsOver)
{
    const Typing &typing = GetParam();
    QSignalSpy changes(date, &DateCombo::changed);

    QTest::keyClicks(date, typing.keys);
    EXPECT_EQ(changes.count(), 0) << "no change while typing";
    EXPECT_EQ(date->value(), today) << "a half-typed date is no value";

    finish(typing.finish);
    EXPECT_EQ(text()->text(), QString(typing.shown));
    EXPECT_EQ(date->value(), QDate::fromString(typing.shown, "dd/MM/yyyy"));
    EXPECT_EQ(changes.count(), typing.changes);
}

INSTANTIATE_TEST_SUITE_P(
    DayFirst, DateTypingTest,
    testing::Values(Typing{"Digits", "15032021", Finish::LeaveByClick, "15/03/2021", 1},
                    Typing{"WithSlashes", "05/03/2021", Finish::LeaveByClick, "05/03/2021", 1},
                    Typing{"ShortWithSlashes", "5/3/2021", Finish::LeaveByClick, "05/03/2021", 1},
                    Typing{"OneDigitDayThenSlash", "1/3/2021", Finish::LeaveByTab, "01/03/2021", 1},
                    Typing{"Future", "15032027", Finish::LeaveByClick, "15/03/2027", 1},
                    Typing{"EndedByEnter", "15/03/2021", Finish::Enter, "15/03/2021", 1},
                    Typing{"DayOnly", "15", Finish::LeaveByClick, "15/12/2026", 1},
                    // An unfinished month: the control goes back to the date it held.
                    Typing{"HalfTypedLeft", "150", Finish::LeaveByClick, "12/12/2026", 0},
                    Typing{"HalfTypedYearEnter", "1503202", Finish::Enter, "12/12/2026", 0}),
    [](const testing::TestParamInfo<Typing> &info) { return std::string(info.param.name); });

TEST_F(DateComboTest, TypingAfterAClickReplacesTheClickedSection)
{
    QSignalSpy changes(date, &DateCombo::changed);
    clickText(8); // in the year
    QTest::keyClicks(date, "2021");
    clickText(3); // in the month
    QTest::keyClicks(date, "03");
    QTest::mouseClick(next, Qt::LeftButton);

    EXPECT_EQ(text()->text(), QString("12/03/2021"));
    EXPECT_EQ(date->value(), QDate(2021, 3, 12));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(DateComboTest, ArrowAndWheelStepsSettleAtOnceAndTheHostSettingNever)
{
    QSignalSpy changes(date, &DateCombo::changed);
    date->setCurrentSection(QDateTimeEdit::DaySection);

    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->value(), QDate(2026, 12, 13));
    EXPECT_EQ(changes.count(), 1);

    QWheelEvent wheel(QPointF(5, 5), date->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(date, &wheel);
    EXPECT_EQ(date->value(), today);
    EXPECT_EQ(changes.count(), 2);

    date->setValue(QDate(2001, 5, 2));
    EXPECT_EQ(date->value(), QDate(2001, 5, 2));
    EXPECT_EQ(text()->text(), QString("02/05/2001"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 2);
}

// F4 and Alt+Down drop the calendar, as the drop button does, on the date typed so far; Down
// alone still steps the day back.
TEST_F(DateComboTest, F4AndAltDownDropTheCalendar)
{
    QCalendarWidget *calendar = date->calendarWidget();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F4, Qt::NoModifier},
                                                              {Qt::Key_Down, Qt::AltModifier}};
    for (const auto &[key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(date, "03112026");
        QTest::keyClick(date, key, modifiers);
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 11, 3));
        QTest::keyClick(calendar->findChild<QWidget *>("qt_calendar_calendarview"), Qt::Key_Escape);
        EXPECT_FALSE(calendar->isVisible());
        date->setValue(today);
    }
    date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(date, Qt::Key_Down);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(date->value(), today.addDays(-1));
}

// The day typed stays as typed until the month and the year are: over a June date, 31 is kept
// for a month of 31 days, and 29 February for a leap year.
TEST_F(DateComboTest, ADayIsJudgedOnlyOnceTheDateIsWhole)
{
    const struct
    {
        QDate shown;
        const char *keys;
        QDate settled;
    } cases[] = {
        {QDate(2025, 6, 10), "31122025", QDate(2025, 12, 31)},
        {QDate(2025, 6, 10), "31/12/2025", QDate(2025, 12, 31)},
        {QDate(2025, 2, 10), "30042025", QDate(2025, 4, 30)},
        {QDate(2025, 6, 10), "29022024", QDate(2024, 2, 29)},
        // A date that is none once whole gives way to the date held.
        {QDate(2025, 6, 10), "31042025", QDate(2025, 6, 10)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        date->setValue(c.shown);
        date->setFocus(Qt::TabFocusReason);
        date->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(date, c.keys);
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(date->value(), c.settled);
        EXPECT_EQ(text()->text(), c.settled.toString("dd/MM/yyyy"));
    }
}

// Browsing the calendar is no choice yet: the pick is.
TEST_F(DateComboTest, ACalendarPickIsOneChangeToThePickedDate)
{
    QSignalSpy changes(date, &DateCombo::changed);
    const QPoint arrow(date->width() - 6, date->height() / 2);
    QTest::mouseClick(date, Qt::LeftButton, {}, arrow);
    QCalendarWidget *calendar = date->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    auto *days = calendar->findChild<QWidget *>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);

    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(date->value(), today);
    QTest::keyClick(days, Qt::Key_Return);

    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(date->value(), QDate(2026, 12, 14));
    EXPECT_EQ(changes.count(), 1);
}
} // namespace
