#pragma once

#include "data/store/aircraftrecord.h"

#include <QtGlobal>

// An aircraft as the register holds it: the register's rows are known by their rowid, since
// the table has no key of its own.
struct RegisteredAircraft
{
    qint64 rowId = 0;
    AircraftRecord aircraft;
};
