/*
 * Turns dates typed as text into QDate and offers that parsing to SQL as DateValue, whose result
 * is the ISO text the logbook stores.
 */
#include "data/sqlite/datevalue.h"

#include "data/sqlite/sqlitefile.h"

#include <QRegularExpression>
#include <sqlite3.h>

QDate parseDateValue(const QString &text)
{
    static const QRegularExpression dayMonthYear(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})\s*$)"));

    // " 5/7/2024 " gives 5 July 2024; numbers out of range, such as "31/02/2024", leave the QDate
    // invalid.
    if (const auto match = dayMonthYear.match(text); match.hasMatch())
        return QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (const auto match = iso.match(text); match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    return QDate();
}

namespace {
void dateValueFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(arguments[0]));
    // A NULL argument is read as empty text, so it fails the way any unreadable date does.
    const QDate date = parseDateValue(QString::fromUtf8(text ? text : ""));
    if (!date.isValid()) {
        sqlite3_result_error(context, "DateValue: type incompatible", -1);
        return;
    }
    const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the text before iso is destroyed.
    sqlite3_result_text(context, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}
} // namespace

void registerDateValue(SqliteFile &file)
{
    sqlite3_create_function(file.handle(), "DateValue", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                            nullptr, dateValueFunction, nullptr, nullptr);
}
