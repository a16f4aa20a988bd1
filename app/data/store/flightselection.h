#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Which flights a total counts: every kind, solo ("S") or instruction ("D") flights, of one
// aircraft type or of all (an empty type). Comparisons are exact and case-sensitive, and a
// flight whose type or kind is Null is never counted.
class FlightSelection
{
public:
    enum class Kind { All, Solo, Instruction };

    FlightSelection() = default;
    FlightSelection(Kind kind, const QString &type)
        : mKind(kind)
        , mType(type)
        , mTypeUtf8(type.toUtf8())
    {}

    // A flight's type and kind as the logbook file holds them (UTF-8), or nothing for Null.
    bool counts(std::optional<QByteArrayView> type, std::optional<QByteArrayView> vol) const;

private:
    bool isChosenType(QByteArrayView type) const;

    Kind mKind = Kind::All;
    QString mType;
    QByteArray mTypeUtf8;
};
