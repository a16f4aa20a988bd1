#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Flights keep their dates as ISO text ("2024-03-05"); the logbook shows them as dd/mm/yyyy.
// A stored value that holds no date (a text typed elsewhere, a number) is shown as it is by
// whoever shows it.
namespace StoredDate {
inline const QString shownFormat = QStringLiteral("dd/MM/yyyy");

// The date a stored value holds: ISO text, or a date read back as one; invalid for any other.
QDate read(const QVariant &stored);

// A stored date as the logbook shows it; empty when the value holds no date.
QString shown(const QVariant &stored);
} // namespace StoredDate
