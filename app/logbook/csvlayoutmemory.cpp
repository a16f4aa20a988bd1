/*
 * Saves and recalls an import's column layout in QSettings, under a group named from a hash of the
 * file's header, so two files share a layout only when their header names match in the same order.
 * remember writes the columns, date order, duration unit and kinds; recalled reads them back and
 * gives nothing unless the columns and both enums are well formed.
 */
#include "logbook/csvlayoutmemory.h"

#include <QCryptographicHash>
#include <QSettings>

namespace {
// A header's own group: its names may hold any character, a settings key may not.
QString groupOf(const QStringList &header)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &name : header) {
        hash.addData(name.toUtf8());
        // A separator after each name keeps headers such as "ab","c" and "a","bc" on different
        // hashes.
        hash.addData(QByteArrayView("\x1F", 1));
    }
    return QStringLiteral("ImportColonnes/") + QString::fromLatin1(hash.result().toHex());
}

template <typename Enum> std::optional<Enum> enumFrom(const QVariant &value, Enum last)
{
    bool ok = false;
    const int read = value.toInt(&ok);
    // Anything stored that is not an int from 0 to last gives none.
    if (!ok || read < 0 || read > int(last))
        return std::nullopt;
    return Enum(read);
}
} // namespace

std::optional<FlightCsvLayout> CsvLayoutMemory::recalled(const QStringList &header)
{
    QSettings settings;
    settings.beginGroup(groupOf(header));
    const QVariantList columns = settings.value(QStringLiteral("colonnes")).toList();
    const auto dates =
        enumFrom(settings.value(QStringLiteral("dates")), FlightCsvLayout::DateOrder::YearMonthDay);
    const auto durations = enumFrom(settings.value(QStringLiteral("durees")),
                                    FlightCsvLayout::DurationUnit::DecimalHours);
    // A missing or wrong-sized column list, or either enum unreadable, drops the whole layout
    // rather than filling it in part.
    if (columns.size() != FlightCsvLayout::FieldCount || !dates || !durations)
        return std::nullopt;
    FlightCsvLayout layout;
    for (int field = 0; field < FlightCsvLayout::FieldCount; ++field) {
        const int column = columns[field].toInt();
        // A column past this header's end becomes noColumn: with 5 names, a stored 7 is dropped.
        layout.columns[field] =
            column >= 0 && column < header.size() ? column : FlightCsvLayout::noColumn;
    }
    layout.dates = *dates;
    layout.durations = *durations;
    const QVariantMap kinds = settings.value(QStringLiteral("types")).toMap();
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
        const QString value = kind.value().toString();
        // Only the kinds S and D are kept; any other stored value is skipped.
        if (value == QLatin1String("S") || value == QLatin1String("D"))
            layout.kinds.insert(kind.key(), value);
    }
    return layout;
}

void CsvLayoutMemory::remember(const QStringList &header, const FlightCsvLayout &layout)
{
    QSettings settings;
    settings.beginGroup(groupOf(header));
    QVariantList columns;
    for (const int column : layout.columns)
        columns << column;
    settings.setValue(QStringLiteral("colonnes"), columns);
    settings.setValue(QStringLiteral("dates"), int(layout.dates));
    settings.setValue(QStringLiteral("durees"), int(layout.durations));
    QVariantMap kinds;
    for (auto kind = layout.kinds.cbegin(); kind != layout.kinds.cend(); ++kind)
        kinds.insert(kind.key(), kind.value());
    settings.setValue(QStringLiteral("types"), kinds);
}
