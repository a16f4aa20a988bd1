#pragma once

// The fields every window reads or writes, in table order; a file lacking one is not a logbook.
namespace LogbookSchema {
inline constexpr const char *flightFields[] = {"Num",     "Date",  "Avion", "Type",
                                               "Société", "Durée", "Vol",   "Commentaires"};
inline constexpr const char *aircraftFields[] = {"Avion", "Type_Avion", "Société"};

// Statements that prepare only when both tables hold every field.
inline constexpr const char *shapeChecks[] = {
    "SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires FROM Tbl_Vols "
    "LIMIT 0",
    "SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions LIMIT 0",
};
} // namespace LogbookSchema
