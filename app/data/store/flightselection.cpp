#include "data/store/flightselection.h"

bool FlightSelection::counts(std::optional<QByteArrayView> type,
                             std::optional<QByteArrayView> vol) const
{
    if (!type || !vol)
        return false;
    if (!mType.isEmpty() && !isChosenType(*type))
        return false;
    switch (mKind) {
    case Kind::Solo:
        return *vol == "S";
    case Kind::Instruction:
        return *vol == "D";
    case Kind::All:
        break;
    }
    return true;
}

// Types are compared as the texts the window shows: bytes that are not UTF-8 read as the
// replacement character there, so they are compared as texts too.
bool FlightSelection::isChosenType(QByteArrayView type) const
{
    if (type == mTypeUtf8)
        return true;
    return !type.isValidUtf8() && QString::fromUtf8(type) == mType;
}
