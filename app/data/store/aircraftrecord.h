#pragma once

#include <QVariant>

// One aircraft of the register as it is written; a null QVariant is a Null field.
struct AircraftRecord
{
    QVariant avion;
    QVariant typeAvion;
    QVariant societe;

    bool operator==(const AircraftRecord &) const = default;
};
