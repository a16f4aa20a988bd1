// The add-flight form through its real widgets, opened by the logbook's "&Nouveau".
#include "flightformfixture.h"
#include "formdriver.h"

#include <functional>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace FormDriver;

namespace {
// A message box as recorded by UiRecorder, "box:" followed by its text; the refusal tests expect
// it after the sound.
const QString durationMessage = "box:Il faut au moins mettre quelques minutes de vol";

// The three aircraft are inserted out of registration order, so the combo's sorting shows; the
// controls are reached through form, which open() sets.
class AjoutTest : public FlightFormFixture, protected FlightControls<Ajout>
{
protected:
    AjoutTest()
    {
        folder.addAircraft("F-HABC", "C152", "AEROCLUB");
        folder.addAircraft("D-EFGH", "DR400", "ROBIN");
        folder.addAircraft("F-GKLM", "PA28", "PIPER CLUB");
    }

    Ajout *open()
    {
        // form is a QPointer, so once a closed form has been deleted it reads as null, which the
        // saving and cancelling tests check.
        form = openAjout();
        EXPECT_NE(form, nullptr);
        return form;
    }

    void clickAjouter()
    {
        // Clicks the real button, so the form's own checks on the duration and the date run.
        QTest::mouseClick(control<QPushButton>(form, "Ajouter"), Qt::LeftButton);
    }
};

TEST_F(AjoutTest, OpensEmptyOnTodayWithTheLogbookHeld)
{
    // This null registration is the empty first entry expected below; without it the list holds
    // only the three fixture aircraft.
    folder.addAircraft(QVariant(), "J3", "CUB CLUB"); // a registration that holds nothing
    open();
    ASSERT_TRUE(form);

    EXPECT_EQ(form->windowTitle(), QString("Ajouter un vol"));
    EXPECT_EQ(form->size(), QSize(512, 117));
    expectNothingClipped(form);
    EXPECT_EQ(tabOrder(form),
              QStringList({"QelDate", "Combo1", "Text5", "Combo2", "Text7", "Ajouter", "Annuler"}));
    // While the form is open the logbook window is disabled; saving, Annuler and closing enable it
    // again.
    EXPECT_FALSE(logbook->isEnabled());
    EXPECT_EQ(entries(combo1()), QStringList({"", "D-EFGH", "F-GKLM", "F-HABC"})) << "sorted";
    EXPECT_EQ(entries(combo2()), QStringList({"S", "D"}));
    for (QComboBox *combo : {combo1(), combo2()})
        EXPECT_EQ(combo->currentText(), QString());
    for (QLineEdit *box : {text5(), text7()})
        EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(label8()->text(), QString());
    EXPECT_EQ(label9()->text(), QString());
    EXPECT_EQ(qelDate()->value(), today);
    EXPECT_EQ(form->focusWidget(), qelDate());
    // Opening the form makes no sound and shows no box.
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(AjoutTest, APickByMouseOrKeyboardShowsTypeAndOwnerAndGoesToTheDuration)
{
    open();

    // Two key steps from the empty entry reach F-GKLM; a pick also sends the focus to the duration
    // box.
    pickByKeyboard(combo1(), 2); // D-EFGH, then F-GKLM
    EXPECT_EQ(combo1()->currentText(), QString("F-GKLM"));
    EXPECT_EQ(label8()->text(), QString("PA28"));
    EXPECT_EQ(label9()->text(), QString("PIPER CLUB"));
    EXPECT_EQ(form->focusWidget(), text5());

    // Index 0 is D-EFGH here, since this list holds no null registration.
    pickByMouse(combo1(), 0);
    EXPECT_EQ(combo1()->currentText(), QString("D-EFGH"));
    EXPECT_EQ(label8()->text(), QString("DR400"));
    EXPECT_EQ(label9()->text(), QString("ROBIN"));
    EXPECT_EQ(form->focusWidget(), text5());
}

TEST_F(AjoutTest, StoredTypeAndOwnerShowAsTypedAndScreenReadersReadThem)
{
    // A-HTML sorts first, so the pick at index 0 below chooses it.
    folder.addAircraft("A-HTML", "<B>C152</B>", "A & B <i>club</i>");
    open();
    pickByMouse(combo1(), 0);

    for (const auto &[label, shown, caption] :
         {std::tuple{label8(), "<B>C152</B>", "Type"},
          std::tuple{label9(), "A & B <i>club</i>", "Société"}}) {
        EXPECT_EQ(label->text(), QString(shown));
        // Plain text, so the tags and the ampersand show as stored rather than as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(read->text(QAccessible::Name), QString(shown));
        // A screen reader gets the stored value as the name and the caption as the description.
        EXPECT_EQ(read->text(QAccessible::Description), QString(caption));
    }
}

TEST_F(AjoutTest, ARegistrationTypedByHandIsNoPick)
{
    open();
    combo1()->setFocus();
    // Typing an existing registration and pressing Return is no pick: the labels stay empty.
    type(combo1(), "F-GKLM");
    QTest::keyClick(combo1(), Qt::Key_Return);
    text7()->setFocus(); // the editing of the combo ends

    EXPECT_EQ(combo1()->currentText(), QString("F-GKLM"));
    EXPECT_EQ(label8()->text(), QString());
    EXPECT_EQ(label9()->text(), QString());
    // An editable QComboBox inserts typed text on Return by default; the list must still hold only
    // the three fixture aircraft.
    EXPECT_EQ(entries(combo1()).size(), 3) << "Enter adds nothing to the list";
}

TEST_F(AjoutTest, APickShowsTheFirstOfTwoAircraftWithTheSameRegistration)
{
    // The table is emptied so the list holds only the two rows sharing F-GKLM and F-ZZZZ.
    folder.exec("DELETE FROM Tbl_Avions");
    folder.addAircraft("F-GKLM", "PA28", "PIPER CLUB");
    folder.addAircraft("F-GKLM", "DR400", "AUTRE CLUB");
    folder.addAircraft("F-ZZZZ", QVariant(), QVariant());
    open();

    // Both rows share F-GKLM; the labels show PA28, the row inserted first.
    pickByKeyboard(combo1(), 2);
    EXPECT_EQ(label8()->text(), QString("PA28"));
    EXPECT_EQ(label9()->text(), QString("PIPER CLUB"));

    // F-ZZZZ has a null type and owner, which empty both labels.
    pickByKeyboard(combo1()); // an aircraft with neither type nor owner
    EXPECT_EQ(combo1()->currentText(), QString("F-ZZZZ"));
    EXPECT_EQ(label8()->text(), QString());
    EXPECT_EQ(label9()->text(), QString());
}

TEST_F(AjoutTest, APickOfAnAircraftRemovedSinceOpeningChangesNothing)
{
    open();
    // The pick moves the focus to the duration; removing D-EFGH's row afterwards leaves the list
    // filled at opening unchanged.
    pickByKeyboard(combo1(), 3); // F-HABC
    folder.exec("DELETE FROM Tbl_Avions WHERE Avion = 'D-EFGH'");
    text7()->setFocus();

    // Picking the removed D-EFGH leaves the labels with F-HABC's C152 and AEROCLUB, and the focus
    // is not sent to the duration.
    pickByMouse(combo1(), 0);
    EXPECT_EQ(combo1()->currentText(), QString("D-EFGH"));
    EXPECT_EQ(label8()->text(), QString("C152"));
    EXPECT_EQ(label9()->text(), QString("AEROCLUB"));
    EXPECT_NE(form->focusWidget(), text5());
}

// The minutes typed are read back in hours beside the box, so that "130" is not taken for
// 1 h 30.
TEST_F(AjoutTest, TheDurationTakesDigitsAndBackspaceOnlyAndShowsItsHours)
{
    open();
    auto *hours = control<QLabel>(form, "DureeHeures");
    EXPECT_EQ(hours->text(), QString());
    text5()->setFocus();
    // The key filter drops everything but digits, leaving "13"; the added "0" makes 130 minutes,
    // shown as 2 h 10.
    type(text5(), "1a3.,- h");
    type(text5(), "0");
    EXPECT_EQ(text5()->text(), QString("130"));
    EXPECT_EQ(hours->text(), QString("= 2 h 10"));
    text5()->setText("59999");
    // setText skips the key filter but still updates the label: 59999 minutes is 999 × 60 + 59.
    EXPECT_EQ(hours->text(), QString("= 999 h 59"));
    EXPECT_LE(hours->sizeHint().width(), hours->width()) << "whole up to a thousand hours";
    text5()->setText("130");
    QTest::keyClick(text5(), Qt::Key_Backspace);
    QTest::keyClick(text5(), Qt::Key_Backspace);
    // Two backspaces leave "1", shown with its minutes padded to two digits; a third empties the
    // box and the label with it.
    EXPECT_EQ(hours->text(), QString("= 0 h 01"));
    QTest::keyClick(text5(), Qt::Key_Backspace);
    EXPECT_EQ(hours->text(), QString());

    // Typing alone writes nothing and makes no sound or box.
    EXPECT_TRUE(storedFlights().isEmpty());
    EXPECT_TRUE(recorder.events().isEmpty());
}

// Return in any field presses "Ajouter", after the field has done with it (a typed date is
// settled first); on a button, that button; Escape presses nothing.
TEST_F(AjoutTest, ReturnInAFieldPressesAjouterAndEscapeNothing)
{
    // Each entry puts the focus in one field; the date entry also types "01122026", which Return
    // must settle as 1 December 2026 before saving.
    const std::pair<const char *, std::function<void()>> fields[] = {
        {"date typed",
         [this] {
             qelDate()->setFocus(Qt::TabFocusReason);
             type(qelDate(), "01122026");
         }},
        {"aircraft",
         [this] {
             combo1()->setFocus();
         }},
        {"duration",
         [this] {
             text5()->setFocus();
         }},
        {"kind",
         [this] {
             combo2()->setFocus();
         }},
        {"comments",
         [this] {
             text7()->setFocus();
         }},
    };
    for (const auto &[name, focus] : fields) {
        SCOPED_TRACE(name);
        // Opened again on each pass, since the previous Return saved and closed the form; the
        // duration is set so the save is not refused.
        open();
        text5()->setText("45");
        focus();
        QWidget *field = QApplication::focusWidget();
        // Escape goes to the focused field itself and leaves the form open.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        QTest::keyClick(field, Qt::Key_Return);
        // The closed form is deleted only when deferred deletes are delivered; then form reads
        // null.
        deliverDeletes();
        EXPECT_FALSE(form) << "saved and closed";
    }
    const auto rows = storedFlights();
    // Five passes give five rows; ordered by Num, the first is the typed-date pass.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0][0], QVariant("2026-12-01"));

    open();
    text5()->setText("45");
    // With the focus on Annuler, Return presses Annuler rather than Ajouter.
    control<QPushButton>(form, "Annuler")->setFocus();
    QTest::keyClick(control<QPushButton>(form, "Annuler"), Qt::Key_Return);
    deliverDeletes();
    EXPECT_FALSE(form);
    EXPECT_EQ(storedFlights().size(), 5) << "Annuler pressed, nothing saved";
    EXPECT_TRUE(recorder.events().isEmpty());
}

// A duration over 24 hours is asked about, after the refusal of an empty or zero one; Non goes
// back to the duration, selected.
TEST_F(AjoutTest, ADurationOverADayIsSavedOnlyOnYes)
{
    const QString question = "box:Cette durée dépasse 24 heures. L'enregistrer quand même ?";
    open();
    // 1441 minutes is one more than 24 × 60.
    type(text5(), "1441");
    // UiRecorder gives the next box the answer No.
    recorder.answerNext(MsgAnswer::No);
    clickAjouter();
    EXPECT_EQ(recorder.events(), QStringList({question}));
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(recorder.boxes()[0].icon, MsgIcon::Question);
    EXPECT_TRUE(storedFlights().isEmpty());
    EXPECT_EQ(form->focusWidget(), text5());
    // After No nothing is saved, and the duration has the focus with its whole text selected for
    // retyping.
    EXPECT_EQ(text5()->selectedText(), QString("1441"));

    recorder.clear();
    recorder.answerNext(MsgAnswer::Yes);
    // The same form is still open; answering Yes saves the duration as an integer in column 4.
    clickAjouter();
    EXPECT_EQ(recorder.events(), QStringList({question}));
    ASSERT_EQ(storedFlights().size(), 1);
    EXPECT_EQ(storedFlights()[0][4], QVariant(1441LL));

    recorder.clear();
    open();
    // 1440 minutes is exactly 24 hours, which is not over a day.
    type(text5(), "1440");
    clickAjouter();
    EXPECT_TRUE(recorder.events().isEmpty()) << "a whole day is no question";
    EXPECT_EQ(storedFlights().size(), 2);
}

// name becomes the test's suffix; text is pasted into the duration.
struct RefusedDuration
{
    const char *name;
    const char *text;
};

// Failure messages show the parameter as its quoted text.
void PrintTo(const RefusedDuration &duration, std::ostream *out)
{
    *out << '"' << duration.text << '"';
}

class AjoutRefusalTest : public AjoutTest, public testing::WithParamInterface<RefusedDuration>
{
};

// Pasted texts reach the box without the key filter; they are refused like an empty one
// instead of failing in the database.
TEST_P(AjoutRefusalTest, IsRefusedWithTheSoundThenTheMessageAndNothingIsWritten)
{
    open();
    // An aircraft is picked so that only the duration can be refused.
    pickByKeyboard(combo1());
    text7()->setFocus();
    // Pasting through the clipboard with Ctrl+V reaches the box without the key filter; selectAll
    // makes the paste replace the text.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().text));
    text5()->selectAll();
    QTest::keyClick(text5(), Qt::Key_V, Qt::ControlModifier);
    // Asserted, so that a paste stopped by the filter does not pass as a refusal.
    ASSERT_EQ(text5()->text(), QString::fromUtf8(GetParam().text));
    text7()->setFocus();

    clickAjouter();
    deliverDeletes();

    // The sound comes before the box, and the order is part of the check.
    EXPECT_EQ(recorder.events(), QStringList({"sound:connerie.wav", durationMessage}));
    EXPECT_EQ(recorder.boxes().first().buttons, MsgButtons::Ok);
    EXPECT_EQ(recorder.boxes().first().icon, MsgIcon::None);
    EXPECT_EQ(recorder.boxes().first().title, QString("Tarvelin"));
    // The refused form stays open with the focus on the duration, and the logbook stays disabled.
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->focusWidget(), text5());
    EXPECT_FALSE(logbook->isEnabled());
    EXPECT_TRUE(storedFlights().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Durations, AjoutRefusalTest,
                         testing::Values(RefusedDuration{"Empty", ""}, RefusedDuration{"Zero", "0"},
                                         RefusedDuration{"Zeros", "000"},
                                         RefusedDuration{"PastedLetters", "1h30"},
                                         RefusedDuration{"PastedDecimal", "1,5"},
                                         RefusedDuration{"PastedSign", "-20"},
                                         RefusedDuration{"PastedBlanks", " 45"},
                                         RefusedDuration{"BeyondTheField", "99999999999"}),
                         [](const testing::TestParamInfo<RefusedDuration> &info) {
                             // googletest accepts only letters, digits and underscores in
                             // parameter names, which these names keep to.
                             return std::string(info.param.name);
                         });

TEST_F(AjoutTest, AddsTheFlightAsTypedAndTheGridShowsItAtItsDate)
{
    // The two existing flights take Num 1 and 2, so the added flight is Num 3.
    folder.addFlight(QDate(2026, 11, 1), "F-HABC", "C152", "AEROCLUB", 60, "D");
    folder.addFlight(QDate(2026, 12, 5), "F-HABC", "C152", "AEROCLUB", 30, "S");
    open();

    qelDate()->setFocus();
    // Nine Down keys on the day section take 11 December to 2 December.
    qelDate()->setCurrentSection(QDateTimeEdit::DaySection);
    for (int day = 11; day > 2; --day)
        QTest::keyClick(qelDate(), Qt::Key_Down);
    pickByKeyboard(combo1(), 2);
    // "0015" is stored as the number 15.
    type(text5(), "0015");
    combo2()->setFocus();
    // The lowercase "s" is stored as typed, not as the listed "S".
    type(combo2(), "s");
    text7()->setFocus();
    type(text7(), "Tours de piste à Étampes");
    clickAjouter();
    deliverDeletes();

    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_FALSE(form) << "closed";
    EXPECT_TRUE(logbook->isEnabled());
    const auto rows = storedFlights();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2], QVariantList({"2026-12-02", "F-GKLM", "PA28", "PIPER CLUB", 15LL, "s",
                                     "Tours de piste à Étampes"}));
    // The grid lists the newest date first: 5 December at row 0, the new flight at row 1, 1
    // November after it.
    const int row = gridRowOf(3);
    EXPECT_EQ(row, 1) << "between the flights of 5 December and 1 November";
    // The grid shows the date as day/month/year; the file stores it as ISO text.
    EXPECT_EQ(cell(row, 1), QString("02/12/2026"));
}

TEST_F(AjoutTest, AFlightWithoutAircraftStoresEmptyTexts)
{
    open();
    type(text5(), "90");
    clickAjouter();

    const auto rows = storedFlights();
    ASSERT_EQ(rows.size(), 1);
    // Empty aircraft, kind and comments are stored as empty texts, not nulls; the date stored is
    // today's, in ISO form.
    EXPECT_EQ(rows[0], QVariantList({today.toString(Qt::ISODate), "", "", "", 90LL, "", ""}));
    EXPECT_EQ(gridRowOf(1), 0);
}

TEST_F(AjoutTest, ADateAfterTodayIsWarnedAfterItsSoundAndTurnsRedElseBlue)
{
    open();
    qelDate()->setFocus();
    qelDate()->setCurrentSection(QDateTimeEdit::DaySection);

    // Tomorrow is after the fixed today: the sound, then the warning box.
    QTest::keyClick(qelDate(), Qt::Key_Up); // tomorrow
    EXPECT_EQ(
        recorder.events(),
        QStringList({"sound:orbite.wav", "box:La date entrée est supérieure à la date du jour."}));
    EXPECT_EQ(recorder.boxes().first().icon, MsgIcon::None);
    // A date after today shows red.
    EXPECT_EQ(qelDate()->foreColor(), QColor(255, 0, 0));

    recorder.clear();
    QTest::keyClick(qelDate(), Qt::Key_Down); // today
    // Today and earlier dates show blue, with no sound or box.
    EXPECT_EQ(qelDate()->foreColor(), QColor(0, 0, 255));
    QTest::keyClick(qelDate(), Qt::Key_Down); // yesterday
    EXPECT_EQ(qelDate()->foreColor(), QColor(0, 0, 255));
    EXPECT_TRUE(recorder.events().isEmpty());

    // The warning blocks nothing: a later date is saved as chosen.
    qelDate()->setCurrentSection(QDateTimeEdit::YearSection);
    // The day section already went 12, 11, 10, so one year up gives 10 December 2027, which is
    // saved as chosen.
    QTest::keyClick(qelDate(), Qt::Key_Up);
    EXPECT_EQ(qelDate()->foreColor(), QColor(255, 0, 0));
    type(text5(), "30");
    clickAjouter();
    ASSERT_EQ(storedFlights().size(), 1);
    EXPECT_EQ(storedFlights()[0][0], QVariant("2027-12-10"));
}

// Whatever the regional format of dates as text, a date compares as a date: the first of the
// next month is after today though its text "01/01/2027" sorts before "11/12/2026".
TEST_F(AjoutTest, TheWarningComparesDatesNotTheirText)
{
    open();
    // 1 January 2027 is after 11 December 2026 though its text sorts before it.
    type(qelDate(), "01012027");
    text5()->setFocus();
    EXPECT_EQ(recorder.sounds(), QStringList({"orbite.wav"}));
    recorder.clear();
    qelDate()->setFocus(Qt::TabFocusReason);
    type(qelDate(), "30112026");
    text5()->setFocus();
    // 30 November 2026 is before today: no event, and the date shows blue.
    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_EQ(qelDate()->foreColor(), QColor(0, 0, 255));
}

// keys are typed into the date; stored is the ISO date expected in the row; warnings is how often
// the warning box appears.
struct TypedDate
{
    const char *name;
    const char *keys;
    const char *stored;
    int warnings;
};

void PrintTo(const TypedDate &typed, std::ostream *out)
{
    *out << typed.keys;
}

class AjoutTypedDateTest : public AjoutTest, public testing::WithParamInterface<TypedDate>
{
};

// The date is typed day first from the form's opening, the duration is clicked, typed, and the
// flight added: the warning comes once, for the date typed, when the date is left.
TEST_P(AjoutTypedDateTest, TypingADateDayFirstWarnsOnlyOfTheDateTyped)
{
    const TypedDate &typed = GetParam();
    open();
    // Nothing is reported while the date is typed; only leaving the date settles it.
    type(qelDate(), typed.keys);
    EXPECT_TRUE(recorder.events().isEmpty()) << "nothing while typing";

    // Clicking the duration leaves the date, which is when a future date is warned of.
    QTest::mouseClick(text5(), Qt::LeftButton);
    type(text5(), "45");
    clickAjouter();

    const QString warning = "box:La date entrée est supérieure à la date du jour.";
    // A future date is warned of once, on leaving the date, and not again when the flight is
    // added.
    EXPECT_EQ(recorder.events().count(warning), typed.warnings);
    const auto rows = storedFlights();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QVariant(typed.stored));
}

// "150" is no whole date, so the flight keeps today's date, 2026-12-11.
INSTANTIATE_TEST_SUITE_P(
    Dates, AjoutTypedDateTest,
    testing::Values(TypedDate{"PastDigits", "15032021", "2021-03-15", 0},
                    TypedDate{"PastWithSlashes", "05/03/2021", "2021-03-05", 0},
                    TypedDate{"Future", "15032027", "2027-03-15", 1},
                    // An unfinished date is no date: the flight keeps the one shown before.
                    TypedDate{"HalfTyped", "150", "2026-12-11", 0}),
    [](const testing::TestParamInfo<TypedDate> &info) { return std::string(info.param.name); });

TEST_F(AjoutTest, CancelAndTheCloseCommandReleaseTheLogbookWithoutRefreshingIt)
{
    for (const char *way : {"Annuler", "close"}) {
        SCOPED_TRACE(way);
        open();
        ASSERT_TRUE(form);
        type(text5(), "45");
        // The row count is read before a flight is added straight into the file, without the form.
        const int shown = logbook->grid()->model()->rowCount();
        folder.addFlight(today, "F-HABC", "C152", "AEROCLUB", 20, "S"); // behind its back
        if (QString(way) == "Annuler")
            QTest::mouseClick(control<QPushButton>(form, "Annuler"), Qt::LeftButton);
        else
            form->close();
        deliverDeletes();

        EXPECT_FALSE(form);
        EXPECT_TRUE(logbook->isEnabled());
        // Neither Annuler nor closing makes the grid read the file again, so the row added behind
        // its back stays unseen.
        EXPECT_EQ(logbook->grid()->model()->rowCount(), shown) << "not refreshed";
    }
    // One row was added on each of the two passes, and none came from the form.
    EXPECT_EQ(storedFlights().size(), 2) << "only the rows added behind its back";
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(AjoutTest, MovingTheMouseOverTheFormResetsThePointer)
{
    open();
    // Qt keeps override cursors on a stack; the single mouse move below must leave none at all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 100), QPointF(150, 100), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form, &move);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
} // namespace
