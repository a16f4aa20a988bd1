#pragma once

#include <QDate>
#include <QVariantList>
#include <QVector>

// The flights and aircraft of an old logbook used across the tests: gaps in the numbers, Null
// in every field, an empty text, accents, quotes and a line break in a comment.
namespace SampleLogbook {
inline QVector<QVariantList> flights()
{
    return {
        {1, QDate(2019, 6, 2), "F-GKLM", "DR400", "Aéroclub d'Étampes", 90, "S",
         "Premier solo, \"enfin\"\nbon vent"},
        {2, QDate(2019, 6, 9), "F-GKLM", "DR400", "Aéroclub d'Étampes", 45, "D", ""},
        {5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {40000, QDate(2024, 2, 29), "F-BXYZ", "C152", "ÇA VOLE", 1, "S", "Ω"},
    };
}

inline QVector<QVariantList> aircraft()
{
    return {{"F-GKLM", "DR400", "AÉROCLUB D'ÉTAMPES"}, {QVariant(), "C152", ""}};
}
} // namespace SampleLogbook
