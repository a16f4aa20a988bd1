#pragma once

#include "data/store/flightrecord.h"

#include <QHash>
#include <QSet>

// What makes two flights one for the doubles check: the same date, aircraft, duration and kind
// of flight, each as written (a Null field and an empty text are alike; 90 and "90" are one
// duration). Comments, type and owner do not count: a flight copied into two logbooks often
// gains a remark in one of them.
//
// Held as 128 bits drawn from those texts, so a set of the keys of a million flights stays
// small; two different flights share a key about once in 10^19 pairs.
struct FlightKey
{
    quint64 high = 0;
    quint64 low = 0;

    static FlightKey of(const FlightRecord &flight);

    bool operator==(const FlightKey &) const = default;
};

inline size_t qHash(const FlightKey &key, size_t seed = 0)
{
    return size_t(key.high) ^ seed;
}

using FlightKeys = QSet<FlightKey>;
