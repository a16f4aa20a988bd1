// At start, a logbook that is the old program's Access file: the question, the conversion and
// the logbook window opening on the converted flights, through the message-box seam.
#include "app/tarvelinwindows.h"
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "shell/accesslogbookoffer.h"
#include "shell/programfolder.h"
#include "tests/data/accesslogbookfixture.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <QTableView>

namespace {
class AccessLogbookOfferTest : public testing::Test
{
protected:
    // Writes an Access-format logbook holding the sample flights and aircraft at the folder's
    // database path.
    AccessLogbookOfferTest()
    {
        Jet4Writer writer;
        writer.addTable(Jet4Writer::flightsTable(SampleLogbook::flights()));
        writer.addTable(Jet4Writer::aircraftTable(SampleLogbook::aircraft()));
        writer.write(folder.databasePath());
        // The bytes are read back after writing so each test can check that the file, or its kept
        // copy, is exactly what was there before.
        original = fileBytes(folder.databasePath());
    }

    bool offer()
    {
        // Runs the offer with the fixture's reader.
        return AccessLogbookOffer::run(ProgramFolder::databasePath(),
                                       AccessLogbookFixture::reader());
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, so it never matches a non-empty
        // original.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempProgramFolder folder;
    UiRecorder recorder;
    QByteArray original;
};

TEST_F(AccessLogbookOfferTest, YesConvertsAndTheLogbookOpensOnTheOldFlights)
{
    // The queued Yes answers the question box; a second, informational box then reports the
    // conversion.
    recorder.answerNext(MsgAnswer::Yes);
    ASSERT_TRUE(offer());

    ASSERT_EQ(recorder.boxes().size(), 2);
    const MessageRequest &question = recorder.boxes()[0];
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_TRUE(question.prompt.startsWith(
        "Le carnet « Zivada.mdb » est au format Access de l'ancien programme."));
    const MessageRequest &done = recorder.boxes()[1];
    EXPECT_EQ(done.icon, MsgIcon::Information);
    EXPECT_EQ(done.prompt,
              QString("Le carnet a été converti : 4 vols et 2 avions.\n"
                      "L'original Access est gardé sous le nom « Zivada-access.mdb »."));
    // The Access original is kept byte for byte under the new name.
    EXPECT_EQ(fileBytes(folder.path() + "/Zivada-access.mdb"), original);

    FlightStore store(ProgramFolder::databasePath());
    TarvelinWindows windows(store);
    // A fresh store and logbook window on the converted file show it opens in this program; the
    // grid lists the newest first, so row 0 is Num 40000, dated 29/02/2024.
    Zivada logbook(store, windows);
    const QAbstractItemModel *grid = logbook.grid()->model();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->index(0, 0).data().toString(), QString("40000")); // newest first
    EXPECT_EQ(grid->index(0, 1).data().toString(), QString("29/02/2024"));
    EXPECT_EQ(grid->index(1, 4).data().toString(), QString("Aéroclub d'Étampes"));
}

TEST_F(AccessLogbookOfferTest, NoEndsTheProgramAndTouchesNothing)
{
    // With No, only the question appears, offer returns false, the database bytes stay the same
    // and no copy is made.
    recorder.answerNext(MsgAnswer::No);
    EXPECT_FALSE(offer());
    EXPECT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(fileBytes(folder.databasePath()), original);
    EXPECT_FALSE(QFile::exists(folder.path() + "/Zivada-access.mdb"));
}

TEST_F(AccessLogbookOfferTest, AFailureSaysWhyAndThatTheFileIsUnchanged)
{
    // The logbook is replaced by a Jet3 sample, and original is read again because the fixture's
    // bytes no longer describe the file.
    QFile::remove(folder.databasePath());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVELIN_TEST_DATA) + "/access-jet3-sample.mdb",
                            folder.databasePath()));
    original = fileBytes(folder.databasePath());
    recorder.answerNext(MsgAnswer::Yes);

    EXPECT_FALSE(offer());
    ASSERT_EQ(recorder.boxes().size(), 2);
    // The second box is critical and gives both the reason and that the file is unchanged.
    EXPECT_EQ(recorder.boxes()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(recorder.boxes()[1].prompt,
              QString("Le carnet Access « Zivada.mdb » n'a pas pu être converti.\n\nCe fichier "
                      "Access n'est pas un carnet de vol : la table « Tbl_Vols » manque.\n\n"
                      "Le fichier n'a pas été modifié."));
    EXPECT_EQ(fileBytes(folder.databasePath()), original);
}

TEST(AccessLogbookOfferOurLogbookTest, OurOwnLogbookOpensWithoutAQuestion)
{
    // Without the fixture the folder holds this program's own logbook, so run, given only the
    // path, returns true and records no box or sound.
    TempProgramFolder folder;
    UiRecorder recorder;
    EXPECT_TRUE(AccessLogbookOffer::run(ProgramFolder::databasePath()));
    EXPECT_TRUE(recorder.events().isEmpty());
}
} // namespace
