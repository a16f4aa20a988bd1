#pragma once

#include <QtGlobal>
#include <QVariant>

#include <optional>
#include <span>

class QFont;
struct ValueKind;

// One member of the control's default interface, described once: what containers show about it
// (dispatch identifier, help context and help string, browser category) and, for a persisted
// property, how it is stored (its kind, its default, its place in the bag, and whether loading
// sets it through its put, which tells the container, or quietly like a field). initNew, the
// property bag's read and write, the change notifications and the member descriptions all come
// from this table, and so do the calculator's options, which the defaults fill.
struct ControlMember
{
    // How a load gives the stored value to the control.
    enum class Persist {
        None,  // not persisted
        Field, // set without telling the container
        Put,   // set through the put, which tells the container
    };
    // The default of a picture: none, or the drop button's own arrow.
    static constexpr qint64 NoPicture = 0;
    static constexpr qint64 ArrowPicture = 1;

    const char *name;
    qint32 dispId;
    int helpContext;        // -1: none
    const char *helpString; // UTF-8; nullptr: none
    const char *category;   // nullptr: none
    bool isMethod;
    Persist persist = Persist::None;
    // What a stored value is: a colour, a Boolean, a 16- or 32-bit integer, a double, a font or
    // a picture (controlmember.cpp).
    const ValueKind *kind = nullptr;
    // The default: a colour, a number, a Boolean (0 or 1) or a picture default above. The font's
    // default is the container's ambient font.
    qint64 defaultValue = 0;
    // Place in the saved bag, from 1; loading follows this order too.
    int saveOrder = 0;
    // Loading sets the text of the box from Value between phase 1 and 2; phase 3 puts the
    // output format (which puts Value again), phase 4 the pictures.
    int loadPhase = 0;

    constexpr bool isPersisted() const { return persist != Persist::None; }

    // Of a persisted member: the default, as a new control takes it and as the bag compares
    // it; the value of the property as the bag stores it; and a stored value as the property
    // takes it, or nothing when it is of the wrong kind (its load step is then skipped).
    QVariant defaultFor(const QFont &ambientFont) const;
    QVariant stored(const QVariant &property) const;
    std::optional<QVariant> loaded(const QVariant &stored) const;

    // The members of _QelCbCalc, in type-library order.
    static std::span<const ControlMember> all();
    // The persisted members in the order they are saved.
    static std::span<const ControlMember *const> persisted();
    static const ControlMember *find(const char *name);
};
