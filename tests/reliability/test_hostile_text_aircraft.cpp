// Hostile texts typed into every box of the aircraft register reach the file byte for byte,
// upper-cased as the register stores them, and read back into the boxes unchanged.
#include "aircraft/avions.h"
#include "hostiletext.h"
#include "tests/aircraft/avionsdriver.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {
// The three texts typed into the register's boxes, kept in the order Avion, TypeAvion, Société,
// which bytesOf and the SELECT in storedBytes also follow so their lists compare column for
// column.
struct Entry
{
    QString avion;
    QString typeAvion;
    QString societe;
};

class HostileTextAircraftTest : public testing::Test
{
protected:
    // Each call opens a new register window on the same store, so expectStoredAndShown reads the
    // texts back through a freshly opened window, not the one they were typed into.
    std::unique_ptr<Avions> open() { return openAvions(store, &logbook); }

    static QLineEdit *box(Avions &window, const char *name) { return avionsBox(window, name); }

    // A new aircraft typed into the three boxes and added with Edition "Ajouter".
    void add(const Entry &entry)
    {
        auto window = open();
        // MNU_Edit_1 is triggered before the boxes are filled and MNU_Edit_2 after; the entry is
        // expected in the file only once the second has run.
        window->findChild<QAction *>(QStringLiteral("MNU_Edit_1"))->trigger();
        const std::pair<const char *, QString> boxes[] = {
            {"Avion", entry.avion}, {"TypeAvion", entry.typeAvion}, {"Société", entry.societe}};
        for (const auto &[name, text] : boxes) {
            // Focus goes to the box first so the typed keys land there; an ASSERT failure returns
            // from add alone, so a box that changed the typed text stops before MNU_Edit_2 and
            // nothing is added.
            box(*window, name)->setFocus();
            typeText(box(*window, name), text);
            ASSERT_EQ(box(*window, name)->text(), text) << name;
        }
        window->findChild<QAction *>(QStringLiteral("MNU_Edit_2"))->trigger();
    }

    // Each stored text as the hex of its bytes, so nothing is compared after a conversion.
    QList<QStringList> storedBytes() const
    {
        QList<QStringList> result;
        // hex() runs inside SQLite, so the stored bytes are compared as they sit in the file; one
        // list per row lets a comparison with a one-element list also prove exactly one row was
        // stored.
        for (const QVariantList &row : folder.rows(QStringLiteral(
                 "SELECT hex(Avion), hex(Type_Avion), hex(\"Société\") FROM Tbl_Avions")))
            result << QStringList{row[0].toString(), row[1].toString(), row[2].toString()};
        return result;
    }

    static QStringList bytesOf(const Entry &entry)
    {
        return {utf8Hex(entry.avion), utf8Hex(entry.typeAvion), utf8Hex(entry.societe)};
    }

    // Upper-cases with the default QLocale, so the expected text follows the locale the test runs
    // in, for example "é" becoming "É".
    static QString upper(const QString &text) { return QLocale().toUpper(text); }

    void expectStoredAndShown(const Entry &typed)
    {
        const Entry saved{upper(typed.avion), upper(typed.typeAvion), upper(typed.societe)};
        // No sound or box may be recorded for an accepted entry.
        EXPECT_EQ(recorder.events(), QStringList());
        EXPECT_EQ(storedBytes(), QList<QStringList>{bytesOf(saved)});
        auto again = open();
        EXPECT_EQ(box(*again, "Avion")->text(), saved.avion);
        EXPECT_EQ(box(*again, "TypeAvion")->text(), saved.typeAvion);
        EXPECT_EQ(box(*again, "Société")->text(), saved.societe);
    }

    TempProgramFolder folder;
    FlightStore store{folder.databasePath()};
    UiRecorder recorder;
    QWidget logbook;
};

TEST_F(HostileTextAircraftTest, TypeAndOwnerStoreEveryTextUnchanged)
{
    for (const HostileText &hostile : HostileText::all()) {
        SCOPED_TRACE(hostile.name);
        // The table is emptied and the recorder cleared for each text, so every check sees exactly
        // one row and only that text's events.
        folder.exec(QStringLiteral("DELETE FROM Tbl_Avions"));
        recorder.clear();
        // The registration stays a plain "F-GABC" so only the type and owner carry the hostile
        // text.
        const Entry typed{QStringLiteral("F-GABC"), hostile.text, hostile.text};
        add(typed);
        expectStoredAndShown(typed);
    }
}

TEST_F(HostileTextAircraftTest, RegistrationStoresEveryShortTextUnchanged)
{
    // Only the texts HostileText::shortOnes(6) returns are typed as a registration.
    for (const HostileText &hostile : HostileText::shortOnes(6)) {
        SCOPED_TRACE(hostile.name);
        folder.exec(QStringLiteral("DELETE FROM Tbl_Avions"));
        recorder.clear();
        const Entry typed{hostile.text, QStringLiteral("DR400"), QStringLiteral("CLUB")};
        add(typed);
        expectStoredAndShown(typed);
    }
}

TEST_F(HostileTextAircraftTest, TenThousandCharacterRegistrationIsRefusedAndNothingStored)
{
    // The third text of the list, which the test's name gives as ten thousand characters, goes
    // into the registration; a sound and the message box must follow, and the table must stay
    // empty.
    const Entry typed{HostileText::all()[2].text, QStringLiteral("DR400"), QStringLiteral("CLUB")};
    add(typed);
    EXPECT_EQ(recorder.events(),
              QStringList({"sound:caosetout.wav", "box:L'immatriculation n'est pas correct."}));
    EXPECT_TRUE(storedBytes().isEmpty());
}
} // namespace
