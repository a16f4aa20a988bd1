#pragma once

#include <QDate>
#include <QString>
#include <vector>

class FlightStore;

// The flights that would spoil a total, found in one pass over the logbook through the store:
// a kind of flight other than "S" or "D", an aircraft missing from the register, an empty type,
// a duration over 24 hours, negative or not a whole number of minutes, a date in the future,
// missing or unreadable, and a flight whose date, aircraft, duration and kind equal those of an
// earlier one. The flights stay as they are: the pilot decides.
class LogbookCheck
{
public:
    // One thing found on one flight; a flight may have several.
    struct Finding
    {
        qint64 num = 0;
        QString date; // as the grid shows it: dd/mm/yyyy, or the stored text
        QString avion;
        QString reason; // in French

        bool operator==(const Finding &) const = default;
    };

    static constexpr qint64 longestFlightMinutes = 24 * 60;

    // In the order of the flights' numbers, then of the checks above.
    static std::vector<Finding> run(const FlightStore &store, const QDate &today);
};
