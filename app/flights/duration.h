#pragma once

#include <optional>
#include <QString>

// The duration box's text as a number of minutes. Only decimal digits are a duration, and
// only up to the largest number the Durée field holds; anything else (pasted signs, letters,
// blanks, too many digits) is no duration at all.
class Duration
{
public:
    static constexpr qint64 maximum = 2147483647; // a long integer, as the logbook file holds

    // Flights longer than this are asked about before they are saved.
    static constexpr qint64 longestUsual = 24 * 60;

    static std::optional<qint64> minutes(const QString &text);
    // Minutes as hours and minutes: "2 h 10".
    static QString hoursText(qint64 minutes);
};
