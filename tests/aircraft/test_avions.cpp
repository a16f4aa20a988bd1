// The aircraft register driven through its real widgets, against a logbook file of its own.
#include "aircraft/aircraftcheck.h"
#include "aircraft/avions.h"
#include "aircraft/navigationbar.h"
#include "avionsdriver.h"
#include "shell/logbookwrite.h"
#include "tests/support/lockingprocess.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

// Quotes the text in failure output so leading and trailing spaces in registrations can be seen.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Readable failures: the three texts, quoted so their spaces show.
void PrintTo(const AircraftEntry &entry, std::ostream *os)
{
    *os << '"' << entry.avion.toStdString() << "\" \"" << entry.typeAvion.toStdString() << "\" \""
        << entry.societe.toStdString() << '"';
}

namespace {
// The five characters follow MNU_Edit_0, 1, 2, 3 and 5 as menuState reads them, a dash for a
// disabled item: browsing enables items 0, 1 and 5, a new aircraft enables only 2 and 3.
const QString browsing = QStringLiteral("MN--S");
const QString newAircraft = QStringLiteral("--AU-");

// Each test gets its own temporary folder and database; the logbook is a plain QWidget whose
// enabled state shows whether the register holds it.
class AvionsTest : public testing::Test
{
protected:
    std::unique_ptr<Avions> open() { return openAvions(store, &logbook); }

    // Inserted in this order, so stored() lists them gbcd, hzzz, eabc, while the register browses
    // by registration from the highest: F-HZZZ, F-GBCD, D-EABC.
    void addThreeAircraft()
    {
        folder.addAircraft("F-GBCD", "DR400", "CLUB");
        folder.addAircraft("F-HZZZ", "C152", "ÉCOLE");
        folder.addAircraft("D-EABC", "PA28", "PRIVÉ");
    }

    static QLineEdit *box(Avions &window, const char *name) { return avionsBox(window, name); }

    static AircraftEntry shown(Avions &window)
    {
        return {box(window, "Avion")->text(), box(window, "TypeAvion")->text(),
                box(window, "Société")->text()};
    }

    // Replaces the box's text key by key, as a user would.
    static void type(Avions &window, const char *name, const QString &text)
    {
        // Clearing with a real Backspace key rather than setText makes the box report a user edit,
        // which the unsaved-typing questions depend on.
        QLineEdit *target = box(window, name);
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Backspace);
        for (const QChar c : text) {
            // Characters below 128 have key codes keyClick can send; others such as É go as a key
            // event carrying the text with no key code.
            if (c.unicode() < 128)
                QTest::keyClick(target, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        // An ASSERT in a void helper only returns from the helper, so the calling test carries on
        // after a mismatch, with the failure recorded.
        ASSERT_EQ(target->text(), text);
    }

    static void type(Avions &window, const AircraftEntry &entry)
    {
        type(window, "Avion", entry.avion);
        type(window, "TypeAvion", entry.typeAvion);
        type(window, "Société", entry.societe);
    }

    static void choose(Avions &window, const char *item)
    {
        // trigger() runs the item as a menu click would, without opening the menu or going through
        // its enabled check.
        window.findChild<QAction *>(QString::fromLatin1(item))->trigger();
    }

    // The Edition items that are enabled, one letter each: "MN--S" while browsing.
    static QString menuState(Avions &window)
    {
        QString state;
        for (const char *item :
             {"MNU_Edit_0", "MNU_Edit_1", "MNU_Edit_2", "MNU_Edit_3", "MNU_Edit_5"}) {
            QAction *action = window.findChild<QAction *>(QString::fromLatin1(item));
            const QString text = action->text();
            // The letter after '&' in the item's text, upper-cased; a text "&abc" would give 'A'.
            const QChar mnemonic = text.at(text.indexOf(QLatin1Char('&')) + 1).toUpper();
            state += action->isEnabled() ? mnemonic : QLatin1Char('-');
        }
        return state;
    }

    static NavigationBar *bar(Avions &window)
    {
        return window.findChild<NavigationBar *>(QStringLiteral("DataPlane"));
    }

    static void click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    static bool focusInAvion(Avions &window)
    {
        return QApplication::focusWidget() == box(window, "Avion");
    }

    // Reads the table directly in insertion order, so the exact stored texts are seen, spaces and
    // quotes included, whatever order the register browses in.
    QList<AircraftEntry> stored() const
    {
        QList<AircraftEntry> result;
        for (const QVariantList &row : folder.rows(QStringLiteral(
                 "SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid")))
            result << AircraftEntry{row[0].toString(), row[1].toString(), row[2].toString()};
        return result;
    }

    // Declared before the store, which opens the folder's database path; members are built top to
    // bottom.
    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
    UiRecorder recorder;
    QWidget logbook;
};

const AircraftEntry gbcd{"F-GBCD", "DR400", "CLUB"};
const AircraftEntry hzzz{"F-HZZZ", "C152", "ÉCOLE"};
const AircraftEntry eabc{"D-EABC", "PA28", "PRIVÉ"};

// Opening on F-HZZZ, the highest registration, leaves first and previous disabled, with next and
// last still enabled.
TEST_F(AvionsTest, OpensOnTheHighestRegistrationWithTheLogbookHeld)
{
    addThreeAircraft();
    auto window = open();

    EXPECT_EQ(window->windowTitle(), "Les Avions");
    EXPECT_EQ(shown(*window), hzzz);
    EXPECT_EQ(menuState(*window), browsing);
    EXPECT_FALSE(logbook.isEnabled());
    EXPECT_TRUE(bar(*window)->isEnabled());
    EXPECT_FALSE(bar(*window)->firstButton()->isEnabled());
    EXPECT_FALSE(bar(*window)->previousButton()->isEnabled());
    EXPECT_TRUE(bar(*window)->nextButton()->isEnabled());
    EXPECT_TRUE(bar(*window)->lastButton()->isEnabled());
}

// An empty table opens straight into a new aircraft, with navigation off and nothing asked.
TEST_F(AvionsTest, EmptyRegisterOpensOnANewAircraft)
{
    auto window = open();

    EXPECT_EQ(shown(*window), (AircraftEntry{"", "", ""}));
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_FALSE(bar(*window)->isEnabled());
    EXPECT_FALSE(logbook.isEnabled());
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(AvionsTest, NewAircraftIsCheckedUpperCasedAndStoredLiterally)
{
    addThreeAircraft();
    auto window = open();
    choose(*window, "MNU_Edit_1");
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_EQ(shown(*window), (AircraftEntry{"", "", ""}));
    EXPECT_FALSE(bar(*window)->isEnabled());

    // Lower case, surrounding spaces, quotes and an SQL-like owner. Focus is put in Société before
    // saving so the later focus check proves the save moves it back to Avion.
    type(*window, {" f-gabc ", " robin dr400 ", "aéro'club \"x\"; DROP TABLE Tbl_Avions;--"});
    box(*window, "Société")->setFocus();
    choose(*window, "MNU_Edit_2");

    // The registration keeps its spaces, the type is trimmed, and the owner is stored upper-cased
    // but otherwise literally, quotes and semicolons as plain text.
    const AircraftEntry saved{" F-GABC ", "ROBIN DR400",
                              "AÉRO'CLUB \"X\"; DROP TABLE TBL_AVIONS;--"};
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc, saved}));
    EXPECT_EQ(shown(*window), saved);
    EXPECT_EQ(menuState(*window), browsing);
    EXPECT_TRUE(bar(*window)->isEnabled());
    EXPECT_TRUE(focusInAvion(*window));
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(AvionsTest, RefusedAddKeepsTheNewRowAndWhatTheCheckAlreadyUpperCased)
{
    auto window = open();
    // An empty owner fails the check after it has already upper-cased the registration and trimmed
    // the type, so those boxes change while nothing is stored.
    type(*window, {"f-gabc", " dr400 ", ""});
    box(*window, "TypeAvion")->setFocus();
    choose(*window, "MNU_Edit_2");

    EXPECT_EQ(recorder.events(),
              QStringList({"sound:orbite.wav", "box:A qui appartient l'avion ?"}));
    EXPECT_EQ(recorder.boxes().at(0).buttons, MsgButtons::Ok);
    EXPECT_EQ(recorder.boxes().at(0).icon, MsgIcon::None);
    EXPECT_EQ(recorder.boxes().at(0).title, "Tarvelin");
    EXPECT_EQ(shown(*window), (AircraftEntry{"F-GABC", "DR400", ""}));
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_TRUE(focusInAvion(*window));
    // A refused add leaves the flag at 1, unlike the refused modify further down, which clears it
    // to 0.
    EXPECT_EQ(window->aircraftInvalid(), 1);
    EXPECT_TRUE(stored().isEmpty());

    recorder.clear();
    // A seven-character registration is refused with no box changed, so "f-gabcd" stays lower case
    // next to the "DR400" left by the earlier refusal.
    type(*window, "Avion", "f-gabcd");
    type(*window, "Société", "club");
    choose(*window, "MNU_Edit_2");
    EXPECT_EQ(recorder.events(),
              QStringList({"sound:caosetout.wav", "box:L'immatriculation n'est pas correct."}));
    EXPECT_EQ(shown(*window), (AircraftEntry{"f-gabcd", "DR400", "club"}));
    EXPECT_TRUE(stored().isEmpty());

    recorder.clear();
    // Two spaces count as a registration, as in the check's own cases; the owner typed above is
    // then upper-cased and the row stored.
    type(*window, "Avion", "  ");
    choose(*window, "MNU_Edit_2");
    EXPECT_TRUE(recorder.events().isEmpty());
    EXPECT_EQ(stored(), (QList<AircraftEntry>{{"  ", "DR400", "CLUB"}}));
    EXPECT_EQ(menuState(*window), browsing);
}

TEST_F(AvionsTest, ModifySavesTheShownAircraftAndStaysOnIt)
{
    addThreeAircraft();
    auto window = open();
    // Next from F-HZZZ goes down to F-GBCD.
    click(bar(*window)->nextButton());
    ASSERT_EQ(shown(*window), gbcd);

    type(*window, "TypeAvion", " robin dr400 ");
    choose(*window, "MNU_Edit_0");
    const AircraftEntry changed{"F-GBCD", "ROBIN DR400", "CLUB"};
    EXPECT_EQ(stored(), (QList<AircraftEntry>{changed, hzzz, eabc}));
    EXPECT_EQ(shown(*window), changed);
    EXPECT_EQ(menuState(*window), browsing);

    // A refused change saves nothing, and the flag is cleared at once for the next try.
    type(*window, "Société", " ");
    box(*window, "Société")->setFocus();
    choose(*window, "MNU_Edit_0");
    EXPECT_EQ(recorder.events(),
              QStringList({"sound:orbite.wav", "box:A qui appartient l'avion ?"}));
    // Read right after the refusal: a refused modify clears the flag at once.
    EXPECT_EQ(window->aircraftInvalid(), 0);
    EXPECT_TRUE(focusInAvion(*window));
    EXPECT_EQ(stored(), (QList<AircraftEntry>{changed, hzzz, eabc}));
    EXPECT_EQ(menuState(*window), browsing);
}

// After a cancelled add the register shows the lowest registration, D-EABC, so last is disabled;
// nothing typed is stored.
TEST_F(AvionsTest, CancelDropsTheNewAircraftAndShowsTheLowestRegistration)
{
    addThreeAircraft();
    auto window = open();
    choose(*window, "MNU_Edit_1");
    type(*window, {"f-new", "dr400", "club"});
    box(*window, "Société")->setFocus();
    choose(*window, "MNU_Edit_3");

    EXPECT_EQ(shown(*window), eabc);
    EXPECT_EQ(menuState(*window), browsing);
    EXPECT_TRUE(focusInAvion(*window));
    EXPECT_TRUE(bar(*window)->isEnabled());
    EXPECT_FALSE(bar(*window)->lastButton()->isEnabled());
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc}));
}

// With no row to go back to, cancelling clears the boxes and starts another new aircraft.
TEST_F(AvionsTest, CancelOnAnEmptyRegisterStartsAnotherNewAircraft)
{
    auto window = open();
    type(*window, {"f-new", "dr400", "club"});
    choose(*window, "MNU_Edit_3");

    EXPECT_EQ(shown(*window), (AircraftEntry{"", "", ""}));
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_FALSE(bar(*window)->isEnabled());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(AvionsTest, DeleteWarnsAndDeletesOnlyOnYes)
{
    addThreeAircraft();
    auto window = open();
    // Two lines joined by "\r\n" in one prompt, after the sound.
    const QStringList asked{"sound:supprime.wav",
                            "box:Attention, ne pas supprimer l'avion si vous l'avez utilisé\r\n"
                            "Voulez-vous vraiment supprimer l'enregistrement ?"};

    // The queued answer is what the next recorded question returns.
    recorder.answerNext(MsgAnswer::No);
    choose(*window, "MNU_Edit_5");
    EXPECT_EQ(recorder.events(), asked);
    const MessageRequest &question = recorder.boxes().at(0);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Critical);
    EXPECT_EQ(question.title, "Supprimer l'avion");
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc}));
    // No leaves the row and the shown aircraft alone and puts focus back in Avion.
    EXPECT_EQ(shown(*window), hzzz);
    EXPECT_TRUE(focusInAvion(*window));

    recorder.clear();
    recorder.answerNext(MsgAnswer::Yes);
    choose(*window, "MNU_Edit_5");
    EXPECT_EQ(recorder.events(), asked);
    // Deleting F-HZZZ shows D-EABC, the lowest registration, rather than F-GBCD, the next one
    // down.
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, eabc}));
    EXPECT_EQ(shown(*window), eabc);
    EXPECT_EQ(menuState(*window), browsing);
}

TEST_F(AvionsTest, DeletingTheOnlyAircraftStartsANewOne)
{
    // With only one row, a confirmed deletion leaves the table empty.
    folder.addAircraft("F-GBCD", "DR400", "CLUB");
    auto window = open();
    recorder.answerNext(MsgAnswer::Yes);
    choose(*window, "MNU_Edit_5");

    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(shown(*window), (AircraftEntry{"", "", ""}));
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_FALSE(bar(*window)->isEnabled());

    type(*window, {"f-gabc", "c152", "club"});
    choose(*window, "MNU_Edit_2");
    // The add from the fresh new-aircraft state goes through the same check and upper-casing.
    EXPECT_EQ(stored(), (QList<AircraftEntry>{{"F-GABC", "C152", "CLUB"}}));
}

TEST_F(AvionsTest, NavigationStaysOnTheRows)
{
    addThreeAircraft();
    auto window = open();
    NavigationBar *nav = bar(*window);

    click(nav->nextButton());
    EXPECT_EQ(shown(*window), gbcd);
    click(nav->previousButton());
    EXPECT_EQ(shown(*window), hzzz);
    click(nav->lastButton());
    EXPECT_EQ(shown(*window), eabc);
    EXPECT_FALSE(nav->nextButton()->isEnabled());
    EXPECT_FALSE(nav->lastButton()->isEnabled());
    EXPECT_TRUE(nav->previousButton()->isEnabled());
    click(nav->firstButton());
    // First goes back to F-HZZZ, the highest registration.
    EXPECT_EQ(shown(*window), hzzz);

    choose(*window, "MNU_Edit_1");
    EXPECT_FALSE(nav->isEnabled());
    choose(*window, "MNU_Edit_3");
    EXPECT_TRUE(nav->isEnabled());
    // With nothing typed, moving between rows or through New and Cancel raises no save question.
    EXPECT_TRUE(recorder.events().isEmpty()) << "nothing typed, nothing asked";
}

const QString saveQuestion = QStringLiteral("box:Enregistrer les modifications de cet avion ?");

// Moving off an aircraft with typing not yet saved asks first: Annuler stays with the typing,
// Non drops it, Oui saves it through VérifAvions, whose refusal stays too.
TEST_F(AvionsTest, MovingWithUnsavedTypingAsksFirst)
{
    addThreeAircraft();
    auto window = open();
    NavigationBar *nav = bar(*window);
    type(*window, "Société", "autre club");

    // Annuler keeps F-HZZZ with the typed owner still in its box.
    recorder.answerNext(MsgAnswer::Cancel);
    click(nav->nextButton());
    EXPECT_EQ(recorder.events(), QStringList({saveQuestion}));
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(shown(*window), (AircraftEntry{"F-HZZZ", "C152", "autre club"}));

    recorder.clear();
    // Non drops the typing and moves to F-GBCD; the table is untouched.
    recorder.answerNext(MsgAnswer::No);
    click(nav->nextButton());
    EXPECT_EQ(recorder.events(), QStringList({saveQuestion}));
    EXPECT_EQ(shown(*window), gbcd);
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc}));

    recorder.clear();
    // Oui with an empty owner runs the check, which refuses with its sound and box, so the move
    // does not happen.
    type(*window, "Société", "");
    recorder.answerNext(MsgAnswer::Yes);
    click(nav->nextButton());
    EXPECT_EQ(recorder.events(),
              QStringList({saveQuestion, "sound:orbite.wav", "box:A qui appartient l'avion ?"}));
    EXPECT_EQ(shown(*window).avion, QString("F-GBCD")) << "a refused save stays";
    EXPECT_TRUE(focusInAvion(*window));

    recorder.clear();
    // This time Oui saves "AÉRO CLUB" upper-cased into F-GBCD's row, then the move goes on to
    // D-EABC.
    type(*window, "Société", "aéro club");
    recorder.answerNext(MsgAnswer::Yes);
    click(nav->nextButton());
    EXPECT_EQ(recorder.events(), QStringList({saveQuestion}));
    EXPECT_EQ(shown(*window), eabc);
    EXPECT_EQ(stored(), (QList<AircraftEntry>{{"F-GBCD", "DR400", "AÉRO CLUB"}, hzzz, eabc}));
}

// Every way out asks the same question about typing not yet saved, for a shown aircraft as for
// a new one; the logbook is released only once the register has gone.
TEST_F(AvionsTest, EveryWayOutAsksAboutUnsavedTypingAndReleasesTheLogbook)
{
    addThreeAircraft();
    // Three ways out, each tried while browsing and while adding, six passes in all, each with a
    // fresh register over the same logbook.
    const std::pair<const char *, std::function<void(Avions &)>> waysOut[] = {
        {"Quitter",
         [](Avions &w) {
             choose(w, "MNU_File_0");
         }},
        {"picture button",
         [](Avions &w) {
             QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command")),
                               Qt::LeftButton);
         }},
        {"close button",
         [](Avions &w) {
             w.close();
         }},
    };
    QList<AircraftEntry> expected{gbcd, hzzz, eabc};
    for (const auto &[name, leave] : waysOut) {
        for (const bool adding : {false, true}) {
            SCOPED_TRACE(std::string(name) + (adding ? ", adding" : ", browsing"));
            auto window = open();
            if (adding)
                choose(*window, "MNU_Edit_1");
            // While browsing this overwrites the shown F-HZZZ; No must leave its row as it was.
            type(*window, {"F-XXXX", "TYPE", "SOCIÉTÉ"});

            recorder.clear();
            // Annuler keeps the register open and the logbook still disabled; the same way out is
            // then tried again with Non.
            recorder.answerNext(MsgAnswer::Cancel);
            leave(*window);
            EXPECT_EQ(recorder.events(), QStringList({saveQuestion}));
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(logbook.isEnabled());

            recorder.answerNext(MsgAnswer::No);
            leave(*window);
            EXPECT_FALSE(window->isVisible());
            EXPECT_TRUE(logbook.isEnabled());
            EXPECT_EQ(stored(), expected);
        }
    }

    // Oui saves the new aircraft, then leaves.
    auto window = open();
    choose(*window, "MNU_Edit_1");
    type(*window, {"F-YYYY", "J3", "CUB"});
    // Closing with Oui adds the new aircraft before the window goes, making a fourth row.
    recorder.answerNext(MsgAnswer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    expected << AircraftEntry{"F-YYYY", "J3", "CUB"};
    EXPECT_EQ(stored(), expected);

    // Untouched boxes ask nothing.
    recorder.clear();
    // The old register is destroyed before the next opens, so only one holds the logbook.
    window.reset();
    window = open();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder.events().isEmpty());

    // Enabled by hand first, so the check shows that a register built and destroyed without being
    // shown leaves the logbook enabled.
    logbook.setEnabled(true);
    {
        Avions neverShown(store, &logbook);
    }
    EXPECT_TRUE(logbook.isEnabled());
}

// A registration already in the register is saved only when the user says so; Non goes back to
// the boxes with nothing saved. Changing another field of an aircraft asks nothing.
TEST_F(AvionsTest, ARegistrationAlreadyInTheRegisterIsAskedAbout)
{
    addThreeAircraft();
    const QString question =
        QStringLiteral("box:Cet avion est déjà dans le registre. L'enregistrer quand même ?");
    auto window = open();
    choose(*window, "MNU_Edit_1");
    // The leading space does not stop the duplicate question, though the registration otherwise
    // keeps its spaces when saved.
    type(*window, {" f-gbcd", "pa28", "autre club"});
    recorder.answerNext(MsgAnswer::No);
    choose(*window, "MNU_Edit_2");
    EXPECT_EQ(recorder.events(), QStringList({question}));
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNo);
    // Non keeps new-aircraft mode and the typing, focus back in Avion.
    EXPECT_EQ(menuState(*window), newAircraft);
    EXPECT_TRUE(focusInAvion(*window));
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc}));

    recorder.clear();
    recorder.answerNext(MsgAnswer::Yes);
    choose(*window, "MNU_Edit_2");
    EXPECT_EQ(recorder.events(), QStringList({question}));
    // Oui adds the row even though F-GBCD is already there.
    EXPECT_EQ(stored().size(), 4);

    recorder.clear();
    click(bar(*window)->firstButton());
    ASSERT_EQ(shown(*window), hzzz);
    type(*window, "Société", "autre école");
    // Changing only the owner of F-HZZZ keeps its own registration, which is not counted as a
    // duplicate.
    choose(*window, "MNU_Edit_0");
    EXPECT_TRUE(recorder.events().isEmpty()) << "its own registration";
    // Renaming F-HZZZ to another aircraft's registration asks; on Non its row keeps the
    // registration and the owner saved just before.
    type(*window, "Avion", "D-EABC");
    recorder.answerNext(MsgAnswer::No);
    choose(*window, "MNU_Edit_0");
    EXPECT_EQ(recorder.events(), QStringList({question}));
    EXPECT_EQ(stored()[1], (AircraftEntry{"F-HZZZ", "C152", "AUTRE ÉCOLE"}));
}

// The window grows wider, never taller; the boxes grow with it and what stands at their right
// moves along.
TEST_F(AvionsTest, TheWindowGrowsWiderWithItsBoxes)
{
    addThreeAircraft();
    auto window = open();
    const QSize design = window->size();
    const QRect owner = box(*window, "Société")->geometry();
    QWidget *close = window->findChild<QWidget *>(QStringLiteral("Command"));
    const QRect closeButton = close->geometry();

    // Asks for 200 more width and 100 more height; only the width is expected to change.
    window->resize(design.width() + 200, design.height() + 100);
    // The resize reaches the window through events, so the test waits for the width instead of
    // reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->width() == design.width() + 200; }));
    EXPECT_EQ(window->height(), design.height());
    EXPECT_EQ(box(*window, "Société")->geometry(), owner.adjusted(0, 0, 200, 0));
    // The owner box grows by the full 200 while the Command button keeps its distance from the
    // right edge.
    EXPECT_EQ(close->geometry(), closeButton.translated(200, 0));

    window->resize(design.width() - 50, design.height());
    // A request 50 narrower than the design gives the design size back.
    EXPECT_EQ(window->size(), design) << "never smaller than its design";
}

TEST_F(AvionsTest, EscapeLeavesTheRegisterOpenWithTheNewAircraftTyped)
{
    addThreeAircraft();
    auto window = open();
    choose(*window, "MNU_Edit_1");
    type(*window, {"F-XXXX", "TYPE", "SOCIÉTÉ"});
    // Escape in each box and then on the window must neither close the register nor clear the
    // typing.
    for (const char *name : {"Avion", "TypeAvion", "Société"})
        QTest::keyClick(box(*window, name), Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);

    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(logbook.isEnabled());
    EXPECT_EQ(shown(*window), (AircraftEntry{"F-XXXX", "TYPE", "SOCIÉTÉ"}));
    choose(*window, "MNU_Edit_2");
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc, {"F-XXXX", "TYPE", "SOCIÉTÉ"}}));
}

TEST_F(AvionsTest, RightClickOnTheBackgroundPopsUpTheEditionMenu)
{
    addThreeAircraft();
    auto window = open();
    QWidget *frame = window->findChild<QWidget *>(QStringLiteral("Frame"));

    // A left press on the background opens no menu; only the right press does.
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(4, 4));

    QTest::mousePress(frame, Qt::RightButton, {}, QPoint(4, 4));
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "MNU_Edition");
    // Closed here so no popup stays open after the test.
    popup->close();
}
} // namespace

namespace {
// Every save of the register meeting a logbook another program holds: the question, and on
// No the register as it was, typing included; on Yes once the other program let go, the save.
TEST_F(AvionsTest, SavesIntoAHeldLogbookAskToTryAgainAndKeepWhatWasTyped)
{
    addThreeAircraft();
    auto window = open();
    // Another process opens the database with an exclusive transaction and keeps it until the
    // returned object is destroyed.
    const auto held = [this] {
        auto other = std::make_unique<LockingProcess>(folder.databasePath(), "BEGIN EXCLUSIVE;");
        EXPECT_TRUE(other->holdsLock());
        return other;
    };
    const AircraftEntry changed{"F-HZZZ", "C172", "ÉCOLE"};
    const AircraftEntry added{"F-GAAA", "J3", "CUB"};

    // A menu item, what the user does before choosing it, and the menu state and boxes expected
    // after the refused save.
    struct Step
    {
        const char *item;
        std::function<void()> before;
        QString stateAfter;
        AircraftEntry shownAfter;
    };
    // Run in order on one window: modify F-HZZZ, then try to delete it while it shows the unsaved
    // change, then start a new aircraft and try to add it.
    const Step steps[] = {
        {"MNU_Edit_0", [&] { type(*window, changed); }, browsing, changed},
        {"MNU_Edit_5", [] {}, browsing, changed},
        {"MNU_Edit_2",
         [&] {
             choose(*window, "MNU_Edit_1");
             type(*window, added);
         },
         newAircraft, added},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.item);
        recorder.clear();
        step.before();
        {
            // Released at the end of this block, after the item was chosen while the logbook was
            // held.
            const auto other = held();
            // A deletion asks its own question before writing, so Yes is queued for it ahead of
            // the No for the busy question.
            if (QString(step.item) == "MNU_Edit_5")
                recorder.answerNext(MsgAnswer::Yes); // the deletion's own question
            recorder.answerNext(MsgAnswer::No);
            choose(*window, step.item);
        }
        // The last box of each step is the busy question.
        EXPECT_EQ(recorder.boxes().last().prompt, LogbookWrite::busyQuestion());
        // All three steps leave the table as it was, the modification of F-HZZZ included.
        EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(menuState(*window), step.stateAfter);
        EXPECT_EQ(shown(*window), step.shownAfter);
    }

    // Once free, the typed aircraft is added and shown.
    recorder.clear();
    // The new aircraft is still typed in new-aircraft mode, so choosing add again saves it now
    // that the lock is gone.
    choose(*window, "MNU_Edit_2");
    EXPECT_EQ(stored(), (QList<AircraftEntry>{gbcd, hzzz, eabc, added}));
    EXPECT_EQ(shown(*window), added);
    EXPECT_EQ(menuState(*window), browsing);
}
} // namespace
