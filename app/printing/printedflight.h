#pragma once

#include "printing/runningtotals.h"

#include <QString>
#include <vector>

class FlightRows;

// One flight as a printed page shows it: its texts on one line each, and its minutes in the
// columns they count in (solo or dual by its kind, the total always).
struct PrintedFlight
{
    QString num;
    QString date; // dd/mm/yyyy, or the text stored when it is no date
    QString avion;
    QString type;
    QString societe;
    QString commentaires;
    // Empty when the flight has no duration that reads as minutes; such a flight adds nothing.
    bool hasMinutes = false;
    PageSums minutes;

    // The flights of rows read from the logbook, in their order.
    static std::vector<PrintedFlight> from(const FlightRows &rows);
};
