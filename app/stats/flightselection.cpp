/*
 * Decides whether one flight counts: a Null type or kind never does, a chosen type must match
 * exactly, Solo wants "S", Instruction wants "D" and All takes any kind.
 */
#include "stats/flightselection.h"

bool FlightSelection::counts(const QVariant &type, const QVariant &vol) const
{
    if (type.isNull() || vol.isNull())
        return false;
    if (!mType.isEmpty() && type.toString() != mType)
        return false;
    switch (mKind) {
    case Kind::Solo:
        return vol.toString() == QLatin1String("S");
    case Kind::Instruction:
        return vol.toString() == QLatin1String("D");
    case Kind::All:
        break;
    }
    return true;
}
