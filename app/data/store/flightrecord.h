#pragma once

#include <QVariant>

// One flight on its way into the logbook, every field but Num (the logbook gives a new one).
// A null QVariant is a Null field; the date is a QDate, the duration a whole number of minutes.
struct FlightRecord
{
    QVariant date;
    QVariant avion;
    QVariant type;
    QVariant societe;
    QVariant duree;
    QVariant vol;
    QVariant commentaires;

    bool operator==(const FlightRecord &) const = default;
};
