// The import's column choices kept for the next file with the same header.
#include "logbook/csvlayoutmemory.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>
#include <QSettings>

namespace {
TEST(CsvLayoutMemoryTest, ChoicesComeBackForTheSameHeaderOnly)
{
    QSettings().remove(QStringLiteral("ImportColonnes"));
    const QStringList header = {"Date", "Plane", "Time", "Kind"};
    FlightCsvLayout chosen;
    chosen.columns[FlightCsvLayout::Date] = 0;
    chosen.columns[FlightCsvLayout::Avion] = 1;
    chosen.columns[FlightCsvLayout::Duree] = 2;
    chosen.columns[FlightCsvLayout::Vol] = 3;
    chosen.dates = FlightCsvLayout::DateOrder::MonthDayYear;
    chosen.durations = FlightCsvLayout::DurationUnit::DecimalHours;
    chosen.kinds = {{"Solo", "S"}, {"Instruction", "D"}};
    CsvLayoutMemory::remember(header, chosen);

    EXPECT_EQ(CsvLayoutMemory::recalled(header), chosen);
    EXPECT_FALSE(CsvLayoutMemory::recalled({"Date", "Plane", "Time"}));
    EXPECT_FALSE(CsvLayoutMemory::recalled({"Date", "Plane", "Time", "kind"}));

    // Settings edited by hand: a column past the header's end is no column, a word mapped to
    // anything but "S" or "D" is dropped, an order out of range is no choice at all.
    QSettings settings;
    settings.beginGroup(QStringLiteral("ImportColonnes"));
    const QString group = settings.childGroups().value(0);
    settings.setValue(group + "/colonnes", QVariantList{0, 9, -1, -1, 2, 3, -1});
    settings.setValue(group + "/types", QVariantMap{{"Solo", "S"}, {"Dual", "X"}});
    FlightCsvLayout expected = chosen;
    expected.columns[FlightCsvLayout::Avion] = FlightCsvLayout::noColumn;
    expected.kinds = {{"Solo", "S"}};
    EXPECT_EQ(CsvLayoutMemory::recalled(header), expected);
    settings.setValue(group + "/dates", 7);
    EXPECT_FALSE(CsvLayoutMemory::recalled(header));
}
} // namespace
