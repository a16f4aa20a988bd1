#include "data/store/flightsearchrows.h"

#include "data/sqlite/sqlitestatement.h"
#include "data/store/flightsearch.h"

#include <algorithm>
#include <deque>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace {
constexpr size_t maxFoldedKept = 65536;

std::string_view textOf(sqlite3_stmt *row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return {};
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return std::string_view(bytes ? bytes : "", size_t(sqlite3_column_bytes(row, column)));
}
} // namespace

FlightSearchRows FlightSearchRows::read(SqliteFile &file)
{
    return readWhere(file, "", 0);
}

FlightSearchRows FlightSearchRows::read(SqliteFile &file, qint64 num)
{
    FlightSearchRows rows = readWhere(file, " WHERE rowid = ?", num);
    if (rows.mRows.empty())
        rows.append(num, 0, 0, {});
    return rows;
}

FlightSearchRows FlightSearchRows::readWhere(SqliteFile &file, const char *condition, qint64 num)
{
    FlightSearchRows rows;
    SqliteStatement select(file, QStringLiteral("SELECT rowid, Date, \"Durée\", Avion, Type, "
                                                "\"Société\", Commentaires FROM Tbl_Vols%1")
                                     .arg(QLatin1String(condition)));
    if (*condition)
        select.bindAll({num});
    sqlite3_stmt *row = select.handle();
    QByteArray text;
    // Owners, places and comments with accents come back again and again: each is folded once.
    std::unordered_map<std::string_view, QByteArray> folded;
    std::deque<std::string> foldedTexts;
    while (select.step()) {
        // Emptied but kept: a row's text is made in the same bytes as the last one's.
        text.truncate(0);
        // A line apart for each field, so that no word runs from one field into the next.
        for (int column = 3; column <= 6; ++column) {
            const std::string_view field = textOf(row, column);
            if (!FlightSearch::appendFoldedAscii(field, text)) {
                if (folded.size() > maxFoldedKept) {
                    folded.clear();
                    foldedTexts.clear();
                }
                auto known = folded.find(field);
                if (known == folded.end())
                    known =
                        folded.emplace(foldedTexts.emplace_back(field), FlightSearch::fold(field))
                            .first;
                text += known->second;
            }
            text += '\n';
        }
        const std::string_view date =
            sqlite3_column_type(row, 1) == SQLITE_TEXT ? textOf(row, 1) : std::string_view();
        // As the logbook's total counts it: Null adds nothing, a text the number it begins with.
        rows.append(sqlite3_column_int64(row, 0), FlightSearch::dateKey(date),
                    sqlite3_column_double(row, 2), text);
    }
    return rows;
}

void FlightSearchRows::append(qint64 num, qint32 dateKey, double minutes, const QByteArray &text)
{
    mRows.push_back({num, minutes, dateKey, quint32(text.size()), mTexts.size()});
    mTexts += text;
}

void FlightSearchRows::arrange(const std::vector<qint64> &nums)
{
    std::vector<Row> byNum = std::move(mRows);
    const auto byNumber = [](const Row &a, const Row &b) {
        return a.num < b.num;
    };
    // As read, they are already in that order.
    if (!std::is_sorted(byNum.begin(), byNum.end(), byNumber))
        std::sort(byNum.begin(), byNum.end(), byNumber);
    mRows.clear();
    mRows.reserve(nums.size());
    for (const qint64 num : nums) {
        const auto found = std::lower_bound(byNum.begin(), byNum.end(), num,
                                            [](const Row &row, qint64 n) { return row.num < n; });
        if (found != byNum.end() && found->num == num)
            mRows.push_back(*found);
        else
            mRows.push_back({num, 0, 0, 0, 0});
    }
}

void FlightSearchRows::insert(size_t at, const FlightSearchRows &other)
{
    Row row = other.mRows.front();
    row.textStart = mTexts.size();
    mTexts += other.mTexts.mid(other.mRows.front().textStart, other.mRows.front().textSize);
    mRows.insert(mRows.begin() + qint64(at), row);
}

void FlightSearchRows::erase(size_t at)
{
    // The text stays in the pool until the rows go: a search lasts a few edits.
    mRows.erase(mRows.begin() + qint64(at));
}
