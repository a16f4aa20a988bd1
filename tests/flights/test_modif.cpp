// The edit-flight form through its real widgets, opened by the logbook's "&Modifier" on the
// flight chosen in the grid.
#include "flightformfixture.h"
#include "formdriver.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FormDriver;

namespace {
// After a failed save, the recorder holds exactly this one event, a box with this text.
const QStringList saveFailure = {"box:Pas d'enregistrement courant"};

// The fixture provides folder, logbook, recorder and form. FlightControls<Modif> provides the
// accessors such as text5() and combo1().
class ModifTest : public FlightFormFixture, protected FlightControls<Modif>
{
protected:
    // The flights are numbered 1 to 3 in the order they are added, and the tests open them by
    // those numbers.
    ModifTest()
    {
        folder.addAircraft("F-HABC", "C152", "AEROCLUB");
        folder.addAircraft("D-EFGH", "DR400", "ROBIN");
        folder.addAircraft("F-GKLM", "PA28", "PIPER CLUB");
        folder.addFlight(QDate(2026, 11, 1), "F-HABC", "C152", "AEROCLUB", 60, "D", "Navigation");
        // Flight 2 stores a type and owner that differ from the register's PA28 and PIPER CLUB.
        // This lets a test tell the flight's own values apart from the register's.
        folder.addFlight(QDate(2026, 12, 5), "F-GKLM", "PA28 ANCIEN", "ANCIEN CLUB", 45, "S",
                         "Tours de piste");
        folder.addFlight(QDate(2026, 12, 8), "D-EFGH", "DR400", "ROBIN", 30, "S");
    }

    // Stores the form in the fixture's form, which the accessors and other helpers then act on. If
    // the form does not open, the check records a failure without stopping the test, and null is
    // returned.
    Modif *open(qint64 num)
    {
        form = openModif(num);
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Clicks through the widget's mouse events rather than calling click() directly.
    void clickModifier()
    {
        QTest::mouseClick(control<QPushButton>(form, "Modifier"), Qt::LeftButton);
    }

    // Reads the seven saved fields in the order the tests compare them. The date comes back as ISO
    // text, and the list is empty once the Num no longer exists.
    QVariantList storedFlight(qint64 num) const
    {
        const auto rows = folder.rows("SELECT Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                                      "Commentaires FROM Tbl_Vols WHERE Num = ?",
                                      {num});
        return rows.isEmpty() ? QVariantList() : rows.first();
    }

    // Deletions are delivered first, so a form closed with a deferred delete would already be
    // gone. The ASSERT leaves only this helper, and the calling test carries on.
    void expectStillEditing()
    {
        deliverDeletes();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(logbook->isEnabled());
    }
};

TEST_F(ModifTest, ShowsTheChosenFlightAsStoredWithTheLogbookHeld)
{
    // An aircraft with no registration at all; it appears as the empty last entry of combo1.
    folder.addAircraft(QVariant(), "J3", "CUB CLUB");
    open(2);
    ASSERT_TRUE(form);

    EXPECT_EQ(form->windowTitle(), QString());
    EXPECT_EQ(form->size(), QSize(575, 112));
    expectNothingClipped(form);
    EXPECT_EQ(tabOrder(form), QStringList({"QelDate", "Combo1", "Text5", "Combo2", "Text7",
                                           "Modifier", "Annuler"}));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
    EXPECT_FALSE(logbook->isEnabled());
    EXPECT_EQ(qelDate()->value(), QDate(2026, 12, 5));
    EXPECT_EQ(combo1()->currentText(), QString("F-GKLM"));
    EXPECT_EQ(label8()->text(), QString("PA28 ANCIEN")) << "as the flight holds it";
    EXPECT_EQ(label9()->text(), QString("ANCIEN CLUB"));
    EXPECT_EQ(text5()->text(), QString("45"));
    EXPECT_EQ(control<QLabel>(form, "DureeHeures")->text(), QString("= 0 h 45"));
    EXPECT_EQ(combo2()->currentText(), QString("S"));
    EXPECT_EQ(text7()->text(), QString("Tours de piste"));
    // The entries follow the register's order, and the null registration is read as an empty
    // string.
    EXPECT_EQ(entries(combo1()), QStringList({"F-HABC", "D-EFGH", "F-GKLM", ""})) << "as read";
    EXPECT_EQ(entries(combo2()), QStringList({"S", "D"}));
    EXPECT_EQ(form->focusWidget(), qelDate());
    EXPECT_EQ(control<QPushButton>(form, "Modifier")->toolTip(),
              QString("Enregistrer les modifications"));
    EXPECT_EQ(control<QPushButton>(form, "Annuler")->toolTip(), QString("Annuler"));
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(ModifTest, SavingUnchangedRewritesTheSevenFieldsAndReleasesTheLogbook)
{
    folder.exec("UPDATE Tbl_Vols SET Type = 'PA28', \"Société\" = 'PIPER CLUB' WHERE Num = 2");
    // The grid has already been read at this point, yet the saved duration is 46. The form
    // therefore loads the flight from the database when it opens, not from the grid.
    folder.exec("UPDATE Tbl_Vols SET \"Durée\" = 46 WHERE Num = 2"); // after the grid was read
    open(2);
    // This change is overwritten by the form's "S". Saving rewrites all seven fields, even those
    // the user left untouched.
    folder.exec("UPDATE Tbl_Vols SET Vol = 'D' WHERE Num = 2"); // after the form was loaded
    clickModifier();
    deliverDeletes();

    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_FALSE(form);
    EXPECT_TRUE(logbook->isEnabled());
    EXPECT_EQ(storedFlight(2), QVariantList({"2026-12-05", "F-GKLM", "PA28", "PIPER CLUB", 46LL,
                                             "S", "Tours de piste"}));
    // Shows that the grid was reloaded after the save.
    EXPECT_EQ(cell(gridRowOf(2), 5), QString("46")) << "the logbook was refreshed";
}

TEST_F(ModifTest, APickReplacesTypeAndOwnerWithTheRegistersAndSelectsTheDuration)
{
    open(2);
    // Picking an aircraft replaces the stored type and owner with the register's values for that
    // registration.
    pickByKeyboard(combo1()); // the first entry, F-HABC
    EXPECT_EQ(label8()->text(), QString("C152"));
    EXPECT_EQ(label9()->text(), QString("AEROCLUB"));
    EXPECT_EQ(form->focusWidget(), text5());
    // The whole duration is selected, so the next key replaces it rather than adding to it.
    EXPECT_EQ(text5()->selectedText(), QString("45"));

    type(text5(), "7"); // replaces the whole duration
    clickModifier();
    EXPECT_EQ(storedFlight(2), QVariantList({"2026-12-05", "F-HABC", "C152", "AEROCLUB", 7LL, "S",
                                             "Tours de piste"}));
}

TEST_F(ModifTest, FocusOnTheDurationSelectsItWhole)
{
    open(1);
    // Focus is moved away and then back with a mouse reason, to check that even a click selects
    // the duration whole.
    text7()->setFocus(Qt::MouseFocusReason);
    text5()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(text5()->selectedText(), QString("60"));
    type(text5(), "9");
    EXPECT_EQ(text5()->text(), QString("9"));
}

TEST_F(ModifTest, AChangedDateMovesTheFlightInTheGrid)
{
    open(1);
    // The grid lists the newest flights first. Flight 1 (1 Nov 2026) sits below 8 Dec and 5 Dec,
    // in row 2.
    ASSERT_EQ(gridRowOf(1), 2);
    qelDate()->setFocus();
    qelDate()->setCurrentSection(QDateTimeEdit::YearSection);
    // Raises the year from 2026 to 2027.
    QTest::keyClick(qelDate(), Qt::Key_Up); // later than today: no warning on this form
    clickModifier();

    EXPECT_TRUE(recorder.events().isEmpty());
    // The date is stored as ISO text; the grid below shows it as dd/MM/yyyy, now at the top.
    EXPECT_EQ(storedFlight(1)[0], QVariant("2027-11-01"));
    EXPECT_EQ(gridRowOf(1), 0);
    EXPECT_EQ(cell(0, 1), QString("01/11/2027"));
}

TEST_F(ModifTest, AnOddKindAndFieldsThatHoldNothingComeBackAsTheUserLeavesThem)
{
    // A flight with no registration, type, owner or comment, and a kind "s" that is not one of
    // combo2's entries.
    const qint64 num = folder.addFlight(QDate(2026, 10, 3), QVariant(), QVariant(), QVariant(), 20,
                                        "s", QVariant());
    open(num);
    EXPECT_EQ(combo1()->currentText(), QString());
    EXPECT_EQ(label8()->text(), QString());
    // The odd kind is shown exactly as stored.
    EXPECT_EQ(combo2()->currentText(), QString("s"));
    EXPECT_EQ(text7()->text(), QString());

    // Leaving without saving keeps them empty of any value.
    QTest::mouseClick(control<QPushButton>(form, "Annuler"), Qt::LeftButton);
    deliverDeletes();
    EXPECT_FALSE(form);
    EXPECT_TRUE(logbook->isEnabled());
    // Cancelling writes nothing, so the fields are still null.
    EXPECT_EQ(storedFlight(num), QVariantList({"2026-10-03", QVariant(), QVariant(), QVariant(),
                                               20LL, "s", QVariant()}));

    open(num);
    clickModifier();
    // Saving unchanged turns each null text field into an empty string.
    EXPECT_EQ(storedFlight(num), QVariantList({"2026-10-03", "", "", "", 20LL, "s", ""}));
}

TEST_F(ModifTest, AnEmptyOrZeroDurationIsRefusedWithTheFormsSound)
{
    // A flight whose stored duration is null.
    const qint64 num =
        folder.addFlight(QDate(2026, 10, 3), "F-HABC", "C152", "AEROCLUB", QVariant(), "S");
    open(num);
    EXPECT_EQ(text5()->text(), QString()) << "a duration that holds nothing";
    for (const char *duration : {"", "0", "000"}) {
        SCOPED_TRACE(duration);
        recorder.clear();
        text5()->setText(duration);
        // Focus is moved off the duration so the check below shows that the refusal brings it
        // back.
        text7()->setFocus();
        clickModifier();
        EXPECT_EQ(recorder.events(),
                  QStringList({"sound:caosetout.wav",
                               "box:Il faut au moins mettre quelques minutes de vol"}));
        EXPECT_EQ(form->focusWidget(), text5());
        expectStillEditing();
    }
    // None of the three refused saves wrote a duration.
    EXPECT_EQ(storedFlight(num)[4], QVariant());
}

// Return in a field presses "Modifier"; a duration over 24 hours is asked about first.
TEST_F(ModifTest, ReturnSavesAfterTheQuestionOfADurationOverADay)
{
    // Flight 3 starts with 30 minutes.
    open(3);
    text5()->setFocus();
    type(text5(), "1500");
    // 1500 minutes is 25 × 60, shown as 25 h 00.
    EXPECT_EQ(control<QLabel>(form, "DureeHeures")->text(), QString("= 25 h 00"));
    text7()->setFocus();
    // Answering No keeps the form open, returns focus to the duration, and saves nothing.
    recorder.answerNext(MsgAnswer::No);
    QTest::keyClick(text7(), Qt::Key_Return);
    EXPECT_EQ(recorder.events(),
              QStringList({"box:Cette durée dépasse 24 heures. L'enregistrer quand même ?"}));
    expectStillEditing();
    EXPECT_EQ(form->focusWidget(), text5());
    EXPECT_EQ(storedFlight(3)[4], QVariant(30LL));

    recorder.answerNext(MsgAnswer::Yes);
    // After Yes, Return in the duration field saves and closes the form.
    QTest::keyClick(text5(), Qt::Key_Return);
    deliverDeletes();
    EXPECT_FALSE(form);
    EXPECT_EQ(storedFlight(3)[4], QVariant(1500LL));
}

// Only a pasted text can be no duration; the form reports it as it reports any failed save.
TEST_F(ModifTest, APastedTextThatIsNoDurationFailsTheSaveAndWritesNothing)
{
    open(3);
    // "1h30" has letters and "99999999999" exceeds 2147483647; the duration reader refuses both.
    for (const char *pasted : {"1h30", "99999999999"}) {
        SCOPED_TRACE(pasted);
        recorder.clear();
        QGuiApplication::clipboard()->setText(pasted);
        text5()->setFocus();
        text5()->selectAll();
        QTest::keyClick(text5(), Qt::Key_V, Qt::ControlModifier);
        // Confirms that the field took the pasted text.
        ASSERT_EQ(text5()->text(), QString(pasted));
        clickModifier();

        EXPECT_EQ(recorder.events(), saveFailure);
        // The failure box has a critical icon and the title "Erreur".
        EXPECT_EQ(recorder.boxes().first().icon, MsgIcon::Critical);
        EXPECT_EQ(recorder.boxes().first().title, QString("Erreur"));
        expectStillEditing();
    }
    EXPECT_EQ(storedFlight(3)[4], QVariant(30LL));
}

TEST_F(ModifTest, AFlightDeletedSinceLoadingFailsTheSaveAndKeepsWhatWasTyped)
{
    open(2);
    text5()->setText("50");
    text7()->setText("Changé");
    // The row disappears after the form has loaded it.
    folder.exec("DELETE FROM Tbl_Vols WHERE Num = 2");
    clickModifier();

    EXPECT_EQ(recorder.events(), saveFailure);
    expectStillEditing();
    EXPECT_EQ(text5()->text(), QString("50"));
    EXPECT_EQ(text7()->text(), QString("Changé"));
    // The save inserted nothing; only the other two flights remain.
    EXPECT_EQ(storedFlights().size(), 2);

    // The window's close command still lets the logbook go.
    form->close();
    deliverDeletes();
    EXPECT_FALSE(form);
    EXPECT_TRUE(logbook->isEnabled());
}

TEST_F(ModifTest, AFlightGoneBeforeOpeningOpensABlankFormWhoseSaveFails)
{
    openLogbook();
    clickCell(gridRowOf(2), 0);
    // The grid row is still selected, but its flight is gone before the form opens.
    folder.exec("DELETE FROM Tbl_Vols WHERE Num = 2");
    form = openForm<Modif>(0);
    ASSERT_TRUE(form);

    // The form filled nothing, not even the register's aircraft list.
    EXPECT_EQ(combo1()->count(), 0);
    EXPECT_EQ(combo2()->count(), 0);
    for (const QString &text : {combo1()->currentText(), combo2()->currentText(), text5()->text(),
                                text7()->text(), label8()->text(), label9()->text()})
        EXPECT_EQ(text, QString());
    // With no flight to show, the date falls back to today.
    EXPECT_EQ(qelDate()->value(), today);
    EXPECT_FALSE(logbook->isEnabled());

    type(text5(), "30");
    clickModifier();
    EXPECT_EQ(recorder.events(), saveFailure);
    expectStillEditing();
    EXPECT_EQ(storedFlights().size(), 2);
}

TEST_F(ModifTest, AFlightNumberedBeyondSixteenBitsIsEditedLikeAnyOther)
{
    // 40000 does not fit in a signed 16-bit number.
    folder.exec("UPDATE Tbl_Vols SET Num = 40000 WHERE Num = 3");
    // 40000 − 65536 = −25536, the value 40000 takes when cut to 16 signed bits. If the Num were
    // truncated, the save would hit this row instead.
    folder.exec("UPDATE Tbl_Vols SET Num = 40000 - 65536 WHERE Num = 1"); // its 16-bit twin
    open(40000);
    ASSERT_TRUE(form);
    EXPECT_EQ(combo1()->currentText(), QString("D-EFGH"));

    text5()->setText("35");
    clickModifier();
    EXPECT_EQ(storedFlight(40000)[4], QVariant(35LL));
    // The twin row keeps its 60 minutes untouched.
    EXPECT_EQ(storedFlight(40000 - 65536)[4], QVariant(60LL));
}
} // namespace
