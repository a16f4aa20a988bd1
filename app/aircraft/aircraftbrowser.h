#pragma once

#include "data/store/registeredaircraft.h"

#include <optional>
#include <QObject>
#include <vector>

class FlightStore;

// The register as its window browses it: the aircraft by registration from the last to the
// first, read through the store, one of them current; or a new aircraft being typed, shown
// empty until the window saves it.
class AircraftBrowser : public QObject
{
    Q_OBJECT

public:
    explicit AircraftBrowser(FlightStore &store, QObject *parent = nullptr);

    // Reads the register again and shows its first aircraft.
    void reload();

    int count() const { return int(mAircraft.size()); }
    // The current aircraft's place; meaningful while count() > 0.
    int position() const { return mPosition; }
    bool isAddingNew() const { return mAddingNew; }
    // The aircraft shown, if any: none while a new one is typed or the register is empty.
    std::optional<RegisteredAircraft> current() const;

    // Shows the aircraft at that place, kept within the register.
    void moveTo(int position);
    void startNew();
    void cancelNew();

    // Whether an aircraft of the register other than the current one has that registration.
    bool holdsRegistration(const QString &registration) const;
    // Registrations as a pilot reads them: without the spaces around, in any case.
    static bool sameRegistration(const QString &left, const QString &right);

    // After the window wrote the current aircraft: shows what the store now holds.
    void refreshCurrent();
    // After the window added an aircraft: it joins the end and is shown.
    void appendAndShow(qint64 rowId);

signals:
    void currentChanged();

private:
    FlightStore &mStore;
    std::vector<RegisteredAircraft> mAircraft;
    int mPosition = 0;
    bool mAddingNew = false;
};
