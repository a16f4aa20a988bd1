// The logbook check over a real logbook: each kind of flight that spoils a total, as a row of
// stored values and the reasons the check gives for it.
#include "data/store/flightstore.h"
#include "logbook/logbookcheck.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>

namespace {
// A fixed today keeps the date cases steady: 2025-01-15 itself passes, and 2025-01-16 is in the
// future.
const QDate today(2025, 1, 15);

// One flight as written straight into the table, with the reasons the check is expected to report
// for it.
struct Case
{
    const char *name;
    QVariantList stored; // Date, Avion, Type, Durée, Vol as the logbook holds them
    QStringList reasons; // what the check says of that flight, in order
};

// Registers F-GKLM as a DR400 and adds a sound flight 1. It then inserts the case's row by raw
// SQL, so values such as "1h30", "s" or a null date reach the table as written; that row becomes
// flight 2.
std::vector<LogbookCheck::Finding> checkedWith(const TempProgramFolder &folder,
                                               const QVariantList &stored)
{
    folder.addAircraft("F-GKLM", "DR400", "ACB");
    // A sound flight first, which the check passes over.
    folder.addFlight(QDate(2024, 6, 1), "F-GKLM", "DR400", "ACB", 60, "S");
    // Fields left out of the INSERT stay as the table defaults them, so only these five columns
    // vary from case to case.
    folder.exec("INSERT INTO Tbl_Vols (Date, Avion, Type, \"Durée\", Vol) VALUES (?,?,?,?,?)",
                stored);
    return LogbookCheck::run(FlightStore(folder.databasePath()), today);
}

TEST(LogbookCheckTest, EachFlightThatSpoilsATotalIsListedWithItsReasons)
{
    // A null QVariant binds as an SQL NULL.
    const QVariant null;
    // French groups the digits of a number with a narrow no-break space.
    const Case cases[] = {
        {"sound", {"2024-06-02", "F-GKLM", "DR400", 60, "D"}, {}},
        {"a day's flight", {"2025-01-15", "F-GKLM", "DR400", 1440, "S"}, {}},
        {"kind in lower case",
         {"2024-06-02", "F-GKLM", "DR400", 60, "s"},
         {"type de vol « s » (ni S ni D)"}},
        {"kind a number",
         {"2024-06-02", "F-GKLM", "DR400", 60, "75"},
         {"type de vol « 75 » (ni S ni D)"}},
        {"no kind", {"2024-06-02", "F-GKLM", "DR400", 60, null}, {"type de vol vide (ni S ni D)"}},
        {"aircraft typed by hand",
         {"2024-06-02", "F-XXXX", null, 60, "S"},
         {"avion absent du registre", "type d'avion vide"}},
        {"no aircraft", {"2024-06-02", "", "DR400", 60, "S"}, {"pas d'avion"}},
        {"blank type", {"2024-06-02", "F-GKLM", "  ", 60, "S"}, {"type d'avion vide"}},
        {"over a day",
         {"2024-06-02", "F-GKLM", "DR400", 123456789, "S"},
         {"durée de plus de 24 heures (123\u202F456\u202F789 minutes)"}},
        {"fraction of a minute",
         {"2024-06-02", "F-GKLM", "DR400", 1.5, "S"},
         {"durée « 1.5 » : pas un nombre entier de minutes"}},
        {"duration a text",
         {"2024-06-02", "F-GKLM", "DR400", "1h30", "S"},
         {"durée « 1h30 » : pas un nombre entier de minutes"}},
        {"negative", {"2024-06-02", "F-GKLM", "DR400", -5, "S"}, {"durée négative (-5 minutes)"}},
        {"tomorrow", {"2025-01-16", "F-GKLM", "DR400", 60, "S"}, {"date dans le futur"}},
        {"no date", {null, "F-GKLM", "DR400", 60, "S"}, {"pas de date"}},
        {"not a date",
         {"31/02/2024", "F-GKLM", "DR400", 60, "S"},
         {"date illisible « 31/02/2024 »"}},
        {"double",
         {"2024-06-01", "F-GKLM", "DR400", 60, "S"},
         {"même date, avion, durée et type de vol que le vol n° 1"}},
        {"several at once",
         {"2099-01-01", "F-XXXX", "", 2000, "X"},
         {"type de vol « X » (ni S ni D)", "avion absent du registre", "type d'avion vide",
          "durée de plus de 24 heures (2\u202F000 minutes)", "date dans le futur"}},
    };
    // Each case gets its own folder, so rows from earlier cases can never make a later row look
    // like a double.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TempProgramFolder folder;
        const std::vector<LogbookCheck::Finding> findings = checkedWith(folder, c.stored);
        QStringList reasons;
        for (const LogbookCheck::Finding &finding : findings) {
            // Every finding concerns flight 2, the inserted row. Flight 1 is a sound flight, and
            // the "double" case names it only inside the reason text.
            EXPECT_EQ(finding.num, 2);
            reasons << finding.reason;
        }
        EXPECT_EQ(reasons, c.reasons);
    }
}

TEST(LogbookCheckTest, AFindingShowsTheFlightAsTheGridDoes)
{
    const TempProgramFolder folder;
    const auto findings = checkedWith(folder, {"2024-06-02", "F-XXXX", "DR400", 60, "S"});
    // A finding holds the Num, the date as day/month/year, the aircraft and the reason.
    EXPECT_EQ(findings, (std::vector<LogbookCheck::Finding>{
                            {2, "02/06/2024", "F-XXXX", "avion absent du registre"}}));
}
} // namespace
