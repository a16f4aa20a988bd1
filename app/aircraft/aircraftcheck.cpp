/*
 * Checks the three typed boxes of an aircraft in a fixed order (registration, type, owner) and
 * stops at the first refusal. A refusal returns the entry as normalised up to that point, with an
 * optional sound and a message; an accepted entry comes back upper-cased, with type and owner
 * trimmed.
 */
#include "aircraft/aircraftcheck.h"

namespace {
// A box counts as empty when it holds nothing or a single space.
bool isBlank(const QString &text)
{
    // Only exactly one space counts as blank; two spaces are not.
    return text.isEmpty() || text == QStringLiteral(" ");
}

AircraftCheck::Result refused(const AircraftEntry &entry, const QString &sound,
                              const QString &message)
{
    return {entry, true, sound, message};
}
} // namespace

QString AircraftCheck::trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the space character is trimmed, not tabs; an all-space text ends with first equal to
    // last and gives an empty string.
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.sliced(first, last - first);
}

AircraftCheck::Result AircraftCheck::check(const AircraftEntry &typed, const QLocale &locale)
{
    AircraftEntry entry = typed;

    // Measured trimmed and before the blank test, so " ABCDE " counts as 5.
    if (trimSpaces(entry.avion).size() > maxRegistrationLength)
        return refused(entry, QStringLiteral("caosetout.wav"),
                       QStringLiteral("L'immatriculation n'est pas correct."));
    if (isBlank(entry.avion))
        return refused(entry, QString(), QStringLiteral("Il faut mettre une immatriculation."));
    // The registration keeps its surrounding spaces: only its length is taken trimmed.
    entry.avion = locale.toUpper(entry.avion);

    if (isBlank(entry.typeAvion))
        return refused(entry, QString(), QStringLiteral("Il faut mettre un type d'avion."));
    // Unlike the registration, type and owner are stored trimmed and upper-cased by the locale's
    // rules.
    entry.typeAvion = locale.toUpper(trimSpaces(entry.typeAvion));

    if (isBlank(entry.societe))
        return refused(entry, QStringLiteral("orbite.wav"),
                       QStringLiteral("A qui appartient l'avion ?"));
    entry.societe = locale.toUpper(trimSpaces(entry.societe));

    // Accepted: invalid is false, with no sound and no message.
    return {entry, false, QString(), QString()};
}
