// Both flight forms saving into a logbook that another program holds, or that was replaced
// since the program opened it: the form stays open with what was typed, the user is told in
// French, and nothing ends the program.
#include "flightformfixture.h"
#include "shell/logbookwrite.h"
#include "tests/support/lockingprocess.h"

#include <QFile>
#include <QPushButton>

namespace {
struct FormCase
{
    const char *name;
    const char *saveButton;
};
const FormCase forms[] = {{"Ajout", "Ajouter"}, {"Modif", "Modifier"}};

class HeldLogbookTest : public FlightFormFixture, public testing::WithParamInterface<FormCase>
{
protected:
    HeldLogbookTest()
    {
        folder.addAircraft("F-GKLM", "PA28", "PIPER CLUB");
        folder.addFlight(QDate(2026, 12, 5), "F-GKLM", "PA28", "PIPER CLUB", 45, "S", "Avant");
    }

    // The form of the case, with a duration and a comment typed.
    QWidget *openAndType()
    {
        QWidget *form = QString(GetParam().name) == "Ajout" ? static_cast<QWidget *>(openAjout())
                                                            : openModif(1);
        EXPECT_NE(form, nullptr);
        control<QLineEdit>(form, "Text5")->setText("75");
        control<QLineEdit>(form, "Text7")->setText("Typé pendant le verrou");
        mForm = form;
        return form;
    }

    void clickSave() { control<QPushButton>(mForm, GetParam().saveButton)->click(); }

    void expectStillTyped()
    {
        deliverDeletes();
        ASSERT_TRUE(mForm);
        EXPECT_TRUE(mForm->isVisible());
        EXPECT_FALSE(logbook->isEnabled());
        EXPECT_EQ(control<QLineEdit>(mForm, "Text5")->text(), "75");
        EXPECT_EQ(control<QLineEdit>(mForm, "Text7")->text(), "Typé pendant le verrou");
    }

    QPointer<QWidget> mForm;
};

TEST_P(HeldLogbookTest, ASaveIntoAHeldLogbookAsksAndKeepsTheFormThenWritesOnRetry)
{
    openAndType();
    const QVector<QVariantList> before = storedFlights();
    auto other = std::make_unique<LockingProcess>(folder.databasePath(),
                                                  "BEGIN; SELECT count(*) FROM Tbl_Vols;");
    ASSERT_TRUE(other->holdsLock());

    // Going back keeps everything as it was.
    recorder.answerNext(MsgAnswer::No);
    clickSave();
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(recorder.boxes()[0].prompt, LogbookWrite::busyQuestion());
    EXPECT_EQ(recorder.boxes()[0].buttons, MsgButtons::YesNo);
    expectStillTyped();
    EXPECT_EQ(storedFlights(), before);

    // Trying again once the other program has let go saves what was typed.
    MessageBox::setHook([&](const MessageRequest &request) {
        recorder.clear();
        EXPECT_EQ(request.prompt, LogbookWrite::busyQuestion());
        other.reset();
        return MsgAnswer::Yes;
    });
    clickSave();
    deliverDeletes();
    EXPECT_FALSE(mForm) << "the form closes once saved";
    EXPECT_TRUE(logbook->isEnabled());
    const QVector<QVariantList> after = storedFlights();
    EXPECT_EQ(after.last()[4], QVariant(75LL));
    EXPECT_EQ(after.last()[6], QVariant("Typé pendant le verrou"));
    EXPECT_EQ(gridRowOf(after.size() == 1 ? 1 : 2), 0) << "the grid shows the saved flight";
    EXPECT_EQ(cell(0, 5), "75");
}

TEST_P(HeldLogbookTest, ASaveIntoALogbookReplacedSinceOpeningNamesThatAndKeepsTheForm)
{
    openAndType();
    const QString other = folder.path() + "/autre.mdb";
    TempProgramFolder::createLogbook(other);
    ASSERT_TRUE(QFile::remove(folder.databasePath()));
    ASSERT_TRUE(QFile::rename(other, folder.databasePath()));

    clickSave();
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(recorder.boxes()[0].prompt, LogbookWrite::replacedMessage(folder.databasePath()));
    EXPECT_TRUE(recorder.boxes()[0].prompt.contains(folder.databasePath()));
    expectStillTyped();
    EXPECT_TRUE(storedFlights().isEmpty()) << "the file now in place is left alone";
}

INSTANTIATE_TEST_SUITE_P(BothForms, HeldLogbookTest, testing::ValuesIn(forms),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
