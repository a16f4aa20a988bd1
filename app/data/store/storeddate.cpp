/*
 * Reads a stored date from ISO text or a date value, with anything else giving an invalid date,
 * and formats it as dd/MM/yyyy for showing.
 */
#include "data/store/storeddate.h"

QDate StoredDate::read(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::QString:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case QMetaType::QDate:
        return stored.toDate();
    default:
        return QDate();
    }
}

QString StoredDate::shown(const QVariant &stored)
{
    const QDate date = read(stored);
    return date.isValid() ? date.toString(shownFormat) : QString();
}
