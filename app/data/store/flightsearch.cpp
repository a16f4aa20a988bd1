/*
 * Splits a typed search into words. Each word is folded to lower case without accents and, when it
 * reads as a year, a month or a day, is also turned into a range of yyyymmdd keys. A flight
 * matches when every word either covers its date key or occurs in its folded text. fold and
 * dateKey prepare those two from stored values, with a quick path for plain ASCII.
 */
#include "data/store/flightsearch.h"

#include <algorithm>
#include <QDate>
#include <QRegularExpression>

namespace {
bool isAscii(std::string_view text)
{
    // In UTF-8, a byte with its top bit set only occurs inside a multi-byte sequence.
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// "2021", "03/2021" or "05/03/2021" (a day or a month of one digit too), as the first and last
// date keys it covers; {0, 0} for a word that is no such date.
std::pair<qint32, qint32> datesOf(const QString &word)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(?:(\\d{1,2})/)?(\\d{1,2})/)?(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(word);
    if (!match.hasMatch())
        return {0, 0};
    const int year = match.captured(3).toInt();
    // A year alone covers 0101 to 1231: 2021 gives 20210101 to 20211231.
    if (match.captured(2).isEmpty())
        return {year * 10000 + 101, year * 10000 + 1231};
    const int month = match.captured(2).toInt();
    if (month < 1 || month > 12)
        return {0, 0};
    // The last key of a month is always 31, so 02/2021 covers 20210201 to 20210231. Keys past the
    // month's real last day still fall before the next month's first key.
    if (match.captured(1).isEmpty())
        return {year * 10000 + month * 100 + 1, year * 10000 + month * 100 + 31};
    const int day = match.captured(1).toInt();
    // The day is checked against the calendar, so 31/04/2021 gives no range and is searched as
    // text only.
    if (!QDate(year, month, day).isValid())
        return {0, 0};
    const qint32 key = year * 10000 + month * 100 + day;
    return {key, key};
}
} // namespace

FlightSearch::FlightSearch(const QString &typed)
{
    // Runs of whitespace separate the words, and spaces at either end give no empty word.
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString &typedWord : typed.split(spaces, Qt::SkipEmptyParts)) {
        Word word = wordOf(typedWord);
        // A word of accents alone would find every flight: it says nothing.
        if (!word.folded.isEmpty())
            mWords.push_back(std::move(word));
    }
}

FlightSearch::Word FlightSearch::wordOf(const QString &typed)
{
    const auto [first, last] = datesOf(typed);
    return Word{fold(QStringView(typed)), first, last};
}

bool FlightSearch::matches(std::string_view foldedText, qint32 dateKey) const
{
    return std::all_of(mWords.begin(), mWords.end(), [&](const Word &word) {
        // A date word can match by its range or as text, so 2021 also finds a comment that
        // mentions 2021.
        if (word.first != 0 && dateKey >= word.first && dateKey <= word.last)
            return true;
        return foldedText.find(std::string_view(
                   word.folded.constData(), size_t(word.folded.size()))) != std::string_view::npos;
    });
}

QByteArray FlightSearch::fold(QStringView text)
{
    // Decomposed, "É" is "E" and a combining accent, which goes.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    // Case folding comes after the marks are dropped, and the UTF-8 result is compared byte for
    // byte with folded stored text.
    return folded.toCaseFolded().toUtf8();
}

QByteArray FlightSearch::fold(std::string_view utf8)
{
    QByteArray folded;
    // Plain ASCII is only lower-cased, and any other text takes the full Unicode path.
    if (!appendFoldedAscii(utf8, folded))
        folded = fold(QStringView(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
    return folded;
}

// Most of a logbook is plain ASCII: lower case is then all there is to do.
bool FlightSearch::appendFoldedAscii(std::string_view utf8, QByteArray &folded)
{
    if (!isAscii(utf8))
        return false;
    const qsizetype start = folded.size();
    folded.append(utf8.data(), qsizetype(utf8.size()));
    // Only the bytes just appended are lowered; whatever folded already held is left as it was.
    for (char *c = folded.data() + start; c != folded.data() + folded.size(); ++c) {
        if (*c >= 'A' && *c <= 'Z')
            *c = char(*c - 'A' + 'a');
    }
    return true;
}

qint32 FlightSearch::dateKey(std::string_view stored)
{
    // Only the exact shape yyyy-mm-dd counts: "2021-03-05" gives 20210305, while "2021-3-5" or a
    // date followed by a time gives 0.
    if (stored.size() != 10 || stored[4] != '-' || stored[7] != '-')
        return 0;
    qint32 key = 0;
    // Positions 4 and 7 are the dashes, already checked, so the eight digits read left to right
    // build yyyymmdd.
    for (size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (stored[at] < '0' || stored[at] > '9')
            return 0;
        key = key * 10 + (stored[at] - '0');
    }
    return key;
}
