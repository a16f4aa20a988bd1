/*
 * Holds an in-memory copy of the store's aircraft register, a cursor over it and a flag for a new
 * aircraft being typed, and emits currentChanged after every change to any of them. The window
 * writes to the store itself and then calls refreshCurrent or appendAndShow, so the copy follows
 * without the whole register being read again.
 */
#include "aircraft/aircraftbrowser.h"

#include "aircraft/aircraftcheck.h"
#include "data/store/flightstore.h"

#include <algorithm>

AircraftBrowser::AircraftBrowser(FlightStore &store, QObject *parent)
    : QObject(parent)
    , mStore(store)
{}

void AircraftBrowser::reload()
{
    // The copy is replaced whole, so any new-aircraft state is dropped and the cursor goes back to
    // the first place, even on an empty register (position 0, count 0, no current aircraft).
    mAircraft = mStore.aircraftRegister();
    mAddingNew = false;
    mPosition = 0;
    emit currentChanged();
}

std::optional<RegisteredAircraft> AircraftBrowser::current() const
{
    if (mAddingNew || mPosition < 0 || mPosition >= count())
        return std::nullopt;
    return mAircraft[size_t(mPosition)];
}

void AircraftBrowser::moveTo(int position)
{
    mAddingNew = false;
    // std::max keeps the upper bound at 0 on an empty register, so clamp never gets a bound below
    // its lower one; with 3 aircraft, 7 gives 2 and -1 gives 0.
    mPosition = std::clamp(position, 0, std::max(0, count() - 1));
    emit currentChanged();
}

void AircraftBrowser::startNew()
{
    mAddingNew = true;
    emit currentChanged();
}

void AircraftBrowser::cancelNew()
{
    mAddingNew = false;
    emit currentChanged();
}

void AircraftBrowser::refreshCurrent()
{
    const std::optional<RegisteredAircraft> shown = current();
    if (!shown)
        return;
    // The stored form of what was typed: numbers typed as text are stored as numbers.
    if (const std::optional<AircraftRecord> stored = mStore.registeredAircraft(shown->rowId))
        mAircraft[size_t(mPosition)].aircraft = *stored;
    // When the store returns nothing for the row, the copy keeps its old values, and listeners
    // still redraw.
    emit currentChanged();
}

void AircraftBrowser::appendAndShow(qint64 rowId)
{
    // A row the store does not return is appended under its id with an empty record.
    mAircraft.push_back({rowId, mStore.registeredAircraft(rowId).value_or(AircraftRecord{})});
    // moveTo also clears the new-aircraft flag and emits currentChanged.
    moveTo(count() - 1);
}

bool AircraftBrowser::holdsRegistration(const QString &registration) const
{
    const std::optional<RegisteredAircraft> shown = current();
    return std::any_of(mAircraft.cbegin(), mAircraft.cend(), [&](const RegisteredAircraft &other) {
        // The current aircraft is skipped by row id, not by place; while a new one is typed there
        // is no current aircraft, so every aircraft counts.
        return (!shown || other.rowId != shown->rowId) &&
               sameRegistration(other.aircraft.avion.toString(), registration);
    });
}

bool AircraftBrowser::sameRegistration(const QString &left, const QString &right)
{
    // With the spaces around trimmed and case ignored, " f-abcd " matches "F-ABCD".
    return AircraftCheck::trimSpaces(left).compare(AircraftCheck::trimSpaces(right),
                                                   Qt::CaseInsensitive) == 0;
}
