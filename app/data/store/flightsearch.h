#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

// Which flights a search finds: every word typed must match. A word matches a flight whose
// aircraft, type, owner or comments contain it, case and accents aside ("epinal" finds
// "Épinal"), or, when the word is a date written as a year ("2021"), a month ("03/2021") or a
// day ("05/03/2021"), a flight whose date falls in it. No word at all finds every flight.
class FlightSearch
{
public:
    explicit FlightSearch(const QString &typed = QString());

    bool isEmpty() const { return mWords.empty(); }

    // A flight's folded text (see fold) and its date key (see dateKey).
    bool matches(std::string_view foldedText, qint32 dateKey) const;

    // A text as the search compares it: lower case, accents dropped, in UTF-8.
    static QByteArray fold(QStringView text);
    static QByteArray fold(std::string_view utf8);
    // The same added to the end of `folded`; false, adding nothing, for a text that is not
    // plain ASCII, which fold() then folds.
    static bool appendFoldedAscii(std::string_view utf8, QByteArray &folded);
    // yyyymmdd for a stored ISO date "yyyy-mm-dd", or 0 for anything else.
    static qint32 dateKey(std::string_view stored);

private:
    struct Word
    {
        QByteArray folded;
        // The dates the word stands for, as keys, both included; none when first is 0.
        qint32 first = 0;
        qint32 last = 0;
    };
    static Word wordOf(const QString &typed);

    std::vector<Word> mWords;
};
