/*
 * Turns the bytes of a delimited file into FlightRecords, one record at a time. CsvRecords ties
 * the parts together: on construction it skips a UTF-8 byte order mark, chooses UTF-8 or
 * Windows-1252 decoding with isUtf8, picks the separator from the first line, reads the header and
 * settles the layout. When no layout is given, it guesses dates, durations and kind words from a
 * full extra pass. Its next() then hands each non-blank record from the Tokenizer to flightOf,
 * which returns a flight or a French reason. preview and forEachFlight both drive that loop, with
 * DoublesCheck setting doubles apart.
 */
#include "data/exchange/flightcsvreader.h"

#include "data/exchange/flightcsv.h"

#include <cmath>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {
// Fields are cut well before they could hold more characters than allowed (at most four bytes
// make one), so a huge field costs nothing.
constexpr qsizetype maxFieldBytes = 4 * qsizetype(FlightCsvReader::maxFieldLength);
// One mebibyte (1 048 576 bytes): readFile reads chunks of this size, and preview reports progress
// at most once per this many bytes.
constexpr qsizetype progressStep = 1 << 20;

// The bytes 0x80 to 0x9F of Windows-1252; the others are those of Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Well-formed UTF-8 throughout: no stray or overlong sequence, no surrogate, nothing past
// U+10FFFF, nothing cut at the end.
bool isUtf8(const QByteArray &bytes, qsizetype from)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = from; i < size;) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // The lead byte gives the sequence length, its payload bits and the least code point that
        // length may carry; a continuation byte (10xxxxxx) or a byte from 0xF8 up as lead is
        // refused.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut by the end of the bytes makes the whole file not UTF-8.
        if (i + length > size)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, not under 0x80, so it is
        // accepted; the overlong C0 80 gives 0, under 0x80, and is refused. A lone E9 followed by
        // an ASCII letter fails the continuation test instead.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

class Decoder
{
public:
    explicit Decoder(bool utf8)
        : mUtf8(utf8)
    {}

    QString operator()(const char *data, qsizetype size) const
    {
        // In the Windows-1252 path one byte gives one QChar, so the text has exactly size
        // characters; only bytes 0x80 to 0x9F go through the table.
        if (mUtf8)
            return QString::fromUtf8(data, size);
        QString text(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) {
            const auto code = static_cast<unsigned char>(data[i]);
            text[i] =
                QChar(code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : char16_t(code));
        }
        return text;
    }
    QString operator()(const QByteArray &bytes) const
    {
        return (*this)(bytes.constData(), bytes.size());
    }

private:
    bool mUtf8;
};

// bytes holds the field without its enclosing quotes and with each doubled quote reduced to one;
// quoted tells an empty "" from an empty unquoted field (see isNull); tooLong means bytes stopped
// at maxFieldBytes.
struct CsvField
{
    QByteArray bytes;
    bool quoted = false;
    bool tooLong = false;
};

// line is where the record starts; start and end are byte offsets of the whole record, end past
// its line break, so shortened can show the record as written.
struct CsvRecord
{
    int line = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    QList<CsvField> fields;
    bool hasNul = false;
    QString error; // a quote out of place
};

// Splits the bytes into records; a quoted field may hold separators and line breaks. The
// separators, quotes and line breaks are ASCII, which neither UTF-8 nor Windows-1252 uses
// inside another character, so the bytes are split before they are decoded.
class Tokenizer
{
public:
    // to stops the reading before that offset, as separator() does at the end of the first line; a
    // negative to reads to the end of the bytes.
    Tokenizer(const QByteArray &bytes, qsizetype from, char separator, qsizetype to = -1)
        : mData(bytes.constData())
        , mSize(to < 0 ? bytes.size() : to)
        , mPos(from)
        , mSeparator(separator)
    {}

    bool atEnd() const { return mPos >= mSize; }
    qsizetype position() const { return mPos; }

    // Reads up to an unquoted line break or the end. The last field is always added, so an empty
    // line gives one empty field, which isBlank skips. Example with ';': a;"b;""c""";d gives the
    // fields a, b;"c" and d.
    CsvRecord next()
    {
        CsvRecord record;
        record.line = mLine;
        record.start = mPos;
        CsvField field;
        bool inQuotes = false;
        bool afterClosingQuote = false;
        while (mPos < mSize) {
            const char c = mData[mPos++];
            // A NUL byte is still kept in the field, but it marks the record, which refusal then
            // refuses whole.
            if (c == '\0')
                record.hasNul = true;
            if (inQuotes) {
                if (c == '"') {
                    // Inside quotes a doubled quote stands for one quote; a single quote ends the
                    // quoted part.
                    if (mPos < mSize && mData[mPos] == '"') {
                        append(field, c);
                        ++mPos;
                    } else {
                        inQuotes = false;
                        afterClosingQuote = true;
                    }
                } else {
                    countLine(c);
                    append(field, c);
                }
            } else if (c == mSeparator) {
                record.fields << field;
                field = CsvField();
                afterClosingQuote = false;
            } else if (c == '\r' || c == '\n') {
                if (c == '\r' && mPos < mSize && mData[mPos] == '\n')
                    ++mPos;
                ++mLine;
                break;
            } else if (c == '"' && field.bytes.isEmpty() && !field.quoted) {
                inQuotes = true;
                field.quoted = true;
            } else if (afterClosingQuote) {
                if (record.error.isEmpty())
                    record.error = QStringLiteral("texte après des guillemets fermés");
            } else {
                append(field, c);
            }
        }
        // Reaching the end inside quotes replaces any earlier error; such a record runs to the end
        // of the file.
        if (inQuotes)
            record.error = QStringLiteral("guillemets non fermés");
        record.fields << field;
        record.end = mPos;
        return record;
    }

private:
    // Past maxFieldBytes only the bytes are dropped: the tokenizer still walks to the record's
    // end, so the next record starts in the right place.
    static void append(CsvField &field, char c)
    {
        if (field.bytes.size() < maxFieldBytes)
            field.bytes += c;
        else
            field.tooLong = true;
    }

    void countLine(char c)
    {
        // A CRLF inside quotes counts once, at its LF.
        if (c == '\n' || (c == '\r' && (mPos >= mSize || mData[mPos] != '\n')))
            ++mLine;
    }

    const char *mData;
    qsizetype mSize;
    qsizetype mPos;
    char mSeparator;
    int mLine = 1;
};

// A record is blank only when all its fields are unquoted and whitespace alone: a line of
// separators is blank, one holding "" is not.
bool isBlank(const CsvRecord &record)
{
    return std::all_of(record.fields.cbegin(), record.fields.cend(), [](const CsvField &field) {
        return !field.quoted && field.bytes.trimmed().isEmpty();
    });
}

// An unquoted empty field is absent and reads as a null QVariant; a quoted "" is an empty value.
bool isNull(const CsvField &field)
{
    return !field.quoted && field.bytes.isEmpty();
}

using Layout = FlightCsvLayout;
using Field = FlightCsvLayout::Field;

// An optional time after a date, as spreadsheets write a date cell: "05/03/2024 00:00:00".
const QString timeAfter = QStringLiteral("(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$");

// The second group is back-referenced, so both separators must be the same: "05/03/2024" matches,
// "05/03-2024" does not.
const QRegularExpression &numericDate()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})") + timeAfter);
    return pattern;
}

const QRegularExpression &isoDate()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})") +
                                            timeAfter);
    return pattern;
}

// What a file's dates say about how they are written.
struct DateEvidence
{
    qint64 iso = 0;
    qint64 numeric = 0;    // d/m/yyyy or m/d/yyyy
    bool dayFirst = false; // a first number over 12
    bool monthFirst = false;

    // ISO is tried first, so each date is counted once. A first number over 12 can only be a day
    // and a second one over 12 only a month: "13/02/2024" sets dayFirst, "02/13/2024" sets
    // monthFirst.
    void see(const QString &text)
    {
        if (isoDate().match(text).hasMatch()) {
            ++iso;
            return;
        }
        const QRegularExpressionMatch match = numericDate().match(text);
        if (!match.hasMatch())
            return;
        ++numeric;
        dayFirst = dayFirst || match.captured(1).toInt() > 12;
        monthFirst = monthFirst || match.captured(3).toInt() > 12;
    }
    // ISO wins only with more ISO dates than numeric ones. Month first needs some date that
    // requires it and none that requires day first, so a file with both, or neither, is read day
    // first.
    Layout::DateOrder order() const
    {
        if (iso > numeric)
            return Layout::DateOrder::YearMonthDay;
        return monthFirst && !dayFirst ? Layout::DateOrder::MonthDayYear
                                       : Layout::DateOrder::DayMonthYear;
    }
    // True when numeric dates outnumber ISO ones and no number is over 12, so both orders fit, as
    // with "05/03/2024" alone.
    bool ambiguous() const { return iso < numeric && !dayFirst && !monthFirst; }
};

struct DurationEvidence
{
    bool colon = false;
    bool decimal = false;

    void see(const QString &text)
    {
        colon = colon || text.contains(u':');
        decimal = decimal || text.contains(u'.') || text.contains(u',');
    }
    // One colon in any value makes the column h:mm even beside decimal values; else one point or
    // comma makes it decimal hours; else whole minutes.
    Layout::DurationUnit unit() const
    {
        return colon     ? Layout::DurationUnit::HoursMinutes
               : decimal ? Layout::DurationUnit::DecimalHours
                         : Layout::DurationUnit::Minutes;
    }
};

// QDate is invalid for impossible parts, so "31/02/2024" read day first is refused; a date written
// in the other pattern than the order asks gives an invalid date too.
QDate dateOf(const QString &text, Layout::DateOrder order)
{
    if (order == Layout::DateOrder::YearMonthDay) {
        const QRegularExpressionMatch match = isoDate().match(text);
        return match.hasMatch() ? QDate(match.captured(1).toInt(), match.captured(2).toInt(),
                                        match.captured(3).toInt())
                                : QDate();
    }
    const QRegularExpressionMatch match = numericDate().match(text);
    if (!match.hasMatch())
        return QDate();
    const int first = match.captured(1).toInt();
    const int second = match.captured(3).toInt();
    const int year = match.captured(4).toInt();
    return order == Layout::DateOrder::DayMonthYear ? QDate(year, second, first)
                                                    : QDate(year, first, second);
}

QString expectedDate(Layout::DateOrder order)
{
    switch (order) {
    case Layout::DateOrder::MonthDayYear:
        return QStringLiteral("mm/jj/aaaa attendu");
    case Layout::DateOrder::YearMonthDay:
        return QStringLiteral("aaaa-mm-jj attendu");
    case Layout::DateOrder::DayMonthYear:
        break;
    }
    return QStringLiteral("jj/mm/aaaa attendu");
}

// Whole minutes, or nullopt with what was expected.
std::optional<qint64> minutesOf(const QString &text, Layout::DurationUnit unit, QString *expected)
{
    // expected is set before matching, so the caller can quote it when nullopt comes back.
    switch (unit) {
    case Layout::DurationUnit::Minutes: {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
        *expected = QStringLiteral("un nombre entier de minutes attendu");
        if (digits.match(text).hasMatch())
            return text.toLongLong();
        return std::nullopt;
    }
    case Layout::DurationUnit::HoursMinutes: {
        // Minutes must be two digits from 00 to 59: "1:30" gives 90, while "1:5" and "1:75" are
        // refused.
        static const QRegularExpression hoursMinutes(QStringLiteral("^(\\d{1,7}):([0-5]\\d)$"));
        *expected = QStringLiteral("h:mm attendu");
        const QRegularExpressionMatch match = hoursMinutes.match(text);
        if (match.hasMatch())
            return match.captured(1).toLongLong() * 60 + match.captured(2).toLongLong();
        return std::nullopt;
    }
    case Layout::DurationUnit::DecimalHours: {
        static const QRegularExpression hours(QStringLiteral("^(\\d{1,7})(?:[.,](\\d{1,6}))?$"));
        *expected = QStringLiteral("des heures comme 1,5 attendues");
        const QRegularExpressionMatch match = hours.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        const QString fraction = match.captured(2);
        // Example: "1,5" gives 1 + 0.5 = 1.5 hours, 90 minutes; "1.01" gives 60.6, rounded to 61.
        const double value =
            match.captured(1).toDouble() +
            (fraction.isEmpty() ? 0.0 : (QLatin1String("0.") + fraction).toDouble());
        // To the nearest minute: decimal hours are usually tenths, six minutes each.
        return qint64(std::llround(value * 60));
    }
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

// The flights of a file's bytes, one record at a time, each with the reason it is refused.
class CsvRecords
{
public:
    // bytes is held by reference and must outlive this object. The UTF-8 test covers every byte
    // after the byte order mark, so one stray byte anywhere makes the whole file Windows-1252.
    CsvRecords(const QByteArray &bytes, const std::optional<Layout> &layout)
        : mBytes(bytes)
        , mStart(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0)
        , mDecode(isUtf8(bytes, mStart))
        , mTokenizer(bytes, mStart, mSeparator)
    {
        if (mTokenizer.atEnd()) {
            mProblem = QStringLiteral("Le fichier est vide.");
            return;
        }
        // The header comes from the same tokenizer, so the records start right after it, even when
        // a quoted header name spans lines.
        const CsvRecord header = mTokenizer.next();
        // With a problem set, mLayout keeps no column and next reads nothing.
        if (header.hasNul) {
            mProblem = QStringLiteral("Ce n'est pas un fichier texte : sa première ligne, qui "
                                      "doit nommer les colonnes, contient un caractère nul.");
            return;
        }
        mHeader = names(header);
        // Must be set before guessedLayout, which skips the value pass for our own header.
        mOwnHeader = Layout::isOwnHeader(mHeader);
        mLayout = layout ? *layout : guessedLayout();
        mFieldOfColumn = QList<int>(mHeader.size(), Layout::noColumn);
        // A column beyond the header, as a given layout may hold, falls back to noColumn;
        // mFieldOfColumn is the reverse map, used to place and check each record's fields.
        for (int field = 0; field < Layout::FieldCount; ++field) {
            const int column = mLayout.columns[field];
            if (column >= 0 && column < mHeader.size())
                mFieldOfColumn[column] = field;
            else
                mLayout.columns[field] = Layout::noColumn;
        }
    }

    const QString &problem() const { return mProblem; }
    const QStringList &header() const { return mHeader; }
    const Layout &layout() const { return mLayout; }
    bool ownHeader() const { return mOwnHeader; }
    // mDates fills while records are read, so this is settled only once next has reached the end.
    bool datesAmbiguous() const { return !mOwnHeader && mDates.ambiguous(); }
    const QStringList &kindWords() const { return mKindWords; }
    qsizetype position() const { return mTokenizer.position(); }
    qsizetype size() const { return mBytes.size(); }
    // Where the record last read starts, from 1.
    int line() const { return mLine; }

    // The next record that is not blank, as a flight or a refusal; false at the end. Nothing is
    // read while no column is chosen.
    bool next(std::optional<FlightRecord> *flight, FlightCsvReader::Rejected *rejected)
    {
        // Blank records are skipped without moving line(); every other record yields true, with
        // flight set, or with flight nullopt and rejected filled.
        while (mProblem.isEmpty() && mLayout.hasColumns() && !mTokenizer.atEnd()) {
            const CsvRecord record = mTokenizer.next();
            if (isBlank(record))
                continue;
            mLine = record.line;
            QString reason;
            *flight = flightOf(record, &reason);
            if (!*flight)
                *rejected = {record.line, reason, shortened(record)};
            return true;
        }
        return false;
    }

private:
    // The separator that makes the first line our own header, or else the one that cuts it
    // into the most columns.
    char separator() const
    {
        // Only the first line is split, with the tokenizer stopped at its end. Starting from our
        // own separator with a count of 1, a candidate must cut more columns than any before it:
        // "Date,Avion;Type" gives 2 with ';' and 2 with ',', so ';' is kept.
        qsizetype end = mStart;
        while (end < mBytes.size() && mBytes[end] != '\r' && mBytes[end] != '\n')
            ++end;
        char best = char(FlightCsv::separator.unicode());
        qsizetype bestCount = 1;
        for (const char candidate : {';', ',', '\t'}) {
            const QStringList header = names(Tokenizer(mBytes, mStart, candidate, end).next());
            if (Layout::isOwnHeader(header))
                return candidate;
            if (header.size() > bestCount) {
                best = candidate;
                bestCount = header.size();
            }
        }
        return best;
    }

    // The columns from the header's names, the dates' and durations' writing from the values.
    Layout guessedLayout() const
    {
        // Columns come from the names alone. Dates, durations and kinds are then guessed from a
        // full second pass with a tokenizer of its own, so mTokenizer stays right after the
        // header; every record counts, including those refused later.
        Layout layout = Layout::guessed(mHeader);
        if (mOwnHeader)
            return layout; // dd/mm/yyyy, minutes, "S" and "D"
        DateEvidence dates;
        DurationEvidence durations;
        // A missing or over-long field gives no evidence.
        const auto valueOf = [&](const CsvRecord &record, Field field) -> std::optional<QString> {
            const int column = layout.columns[field];
            if (column < 0 || column >= record.fields.size() || record.fields[column].tooLong)
                return std::nullopt;
            return mDecode(record.fields[column].bytes).trimmed();
        };
        Tokenizer tokenizer(mBytes, mTokenizer.position(), mSeparator);
        while (!tokenizer.atEnd()) {
            const CsvRecord record = tokenizer.next();
            if (const auto date = valueOf(record, Layout::Date))
                dates.see(*date);
            if (const auto duration = valueOf(record, Layout::Duree))
                durations.see(*duration);
            // At most maxKindWords words are mapped, each once, and only when guessedKind changes
            // it, so "S" and "D" themselves never enter the map, while "Solo" maps to "S".
            if (const auto kind = valueOf(record, Layout::Vol);
                kind && layout.kinds.size() < FlightCsvReader::maxKindWords &&
                !layout.kinds.contains(*kind)) {
                if (const QString guessed = Layout::guessedKind(*kind);
                    !guessed.isEmpty() && guessed != *kind)
                    layout.kinds.insert(*kind, guessed);
            }
        }
        layout.dates = dates.order();
        layout.durations = durations.unit();
        return layout;
    }

    QStringList names(const CsvRecord &header) const
    {
        QStringList result;
        for (const CsvField &field : header.fields)
            result << mDecode(field.bytes);
        return result;
    }

    QVariant text(const CsvField &field) const
    {
        return isNull(field) ? QVariant() : QVariant(FlightCsv::fromSafeText(mDecode(field.bytes)));
    }

    // At most 4 × 80 + 4 = 324 bytes are decoded, since a character takes at most four bytes; the
    // ellipsis marks a record cut either by characters or by bytes.
    QString shortened(const CsvRecord &record) const
    {
        constexpr int shown = 80;
        // Enough bytes for the characters shown, whatever their encoding.
        const qsizetype length = std::min<qsizetype>(record.end - record.start, 4 * shown + 4);
        QString oneLine = mDecode(mBytes.constData() + record.start, length).trimmed();
        oneLine.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
        oneLine.replace(QChar(u'\0'), QChar(u' '));
        return oneLine.size() > shown || length < record.end - record.start
                   ? oneLine.left(shown) + QStringLiteral("…")
                   : oneLine;
    }

    // Why a record cannot be read at all, before its fields are looked at.
    QString refusal(const CsvRecord &record, const QString (&decoded)[Layout::FieldCount]) const
    {
        // Checked in this order, so one reason is given: a NUL byte, an over-long field, a quote
        // error, then a field count other than the header's. Mapped columns are checked by decoded
        // length as well, the others by the byte cap alone.
        if (record.hasNul)
            return QStringLiteral("la ligne contient un caractère nul (octet 0)");
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (record.fields[i].tooLong ||
                (i < mFieldOfColumn.size() && mFieldOfColumn[i] >= 0 &&
                 decoded[mFieldOfColumn[i]].size() > FlightCsvReader::maxFieldLength))
                return QStringLiteral("un champ a plus de %1 caractères")
                    .arg(QLocale(QLocale::French).toString(FlightCsvReader::maxFieldLength));
        }
        if (!record.error.isEmpty())
            return record.error;
        // Example: a header of 7 names and a record of 6 fields gives "6 champs au lieu de 7".
        if (record.fields.size() != mFieldOfColumn.size())
            return QStringLiteral("%1 champs au lieu de %2")
                .arg(record.fields.size())
                .arg(mFieldOfColumn.size());
        return QString();
    }

    std::optional<FlightRecord> flightOf(const CsvRecord &record, QString *reason)
    {
        // Fields are moved into field order; a field with no column stays an empty unquoted
        // CsvField, which isNull reads as absent.
        CsvField fields[Layout::FieldCount];
        QString decoded[Layout::FieldCount];
        for (qsizetype i = 0; i < std::min(record.fields.size(), mFieldOfColumn.size()); ++i) {
            if (mFieldOfColumn[i] >= 0 && !record.fields[i].tooLong) {
                fields[mFieldOfColumn[i]] = record.fields[i];
                decoded[mFieldOfColumn[i]] = mDecode(record.fields[i].bytes);
            }
        }
        *reason = refusal(record, decoded);
        if (!reason->isEmpty())
            return std::nullopt;

        FlightRecord flight;
        // An absent date or duration is left at FlightRecord's default rather than refused; the
        // date is checked first, so it gives the reason when both are wrong.
        if (!isNull(fields[Layout::Date])) {
            const QString dateText = decoded[Layout::Date].trimmed();
            // Counted only for records that passed refusal, and before the date is checked, for
            // datesAmbiguous.
            mDates.see(dateText);
            const QDate date = dateOf(dateText, mLayout.dates);
            if (!date.isValid()) {
                *reason = QStringLiteral("date incorrecte « %1 » (%2)")
                              .arg(dateText, expectedDate(mLayout.dates));
                return std::nullopt;
            }
            flight.date = date;
        }
        if (!isNull(fields[Layout::Duree])) {
            const QString durationText = decoded[Layout::Duree].trimmed();
            QString expected;
            const std::optional<qint64> minutes =
                minutesOf(durationText, mLayout.durations, &expected);
            if (!minutes) {
                *reason =
                    QStringLiteral("durée incorrecte « %1 » (%2)").arg(durationText, expected);
                return std::nullopt;
            }
            flight.duree = *minutes;
        }
        flight.avion = text(fields[Layout::Avion]);
        flight.type = text(fields[Layout::Type]);
        flight.societe = text(fields[Layout::Societe]);
        flight.vol = kindOf(text(fields[Layout::Vol]));
        flight.commentaires = text(fields[Layout::Commentaires]);
        return flight;
    }

    // "S" and "D" as they are; another word as the layout maps it, else as written.
    QVariant kindOf(const QVariant &kind)
    {
        // Words other than "S" and "D" are collected, distinct, up to maxKindWords, for
        // Preview.kindWords; a word in the layout's map is replaced, any other is returned as
        // read.
        if (kind.isNull())
            return kind;
        const QString word = kind.toString().trimmed();
        if (word == QLatin1String("S") || word == QLatin1String("D"))
            return word;
        if (mKindWords.size() < FlightCsvReader::maxKindWords && !mKindWords.contains(word))
            mKindWords << word;
        const auto mapped = mLayout.kinds.constFind(word);
        return mapped != mLayout.kinds.cend() ? QVariant(*mapped) : kind;
    }

    const QByteArray &mBytes;
    qsizetype mStart;
    Decoder mDecode;
    // separator() reads mBytes, mStart and mDecode, and mTokenizer is built with mSeparator, so
    // these members must stay declared in this order.
    char mSeparator = separator();
    Tokenizer mTokenizer;
    QStringList mHeader;
    bool mOwnHeader = false;
    Layout mLayout;
    QList<int> mFieldOfColumn; // the field each column of the file holds, or noColumn
    // Filled by flightOf as records are read; guessedLayout keeps its own evidence.
    DateEvidence mDates;
    QStringList mKindWords;
    int mLine = 0;
    QString mProblem;
};

// Whether each flight is already in the logbook or earlier in the file.
class DoublesCheck
{
public:
    // known is held by reference and must outlive the check.
    explicit DoublesCheck(const FlightKeys &known)
        : mKnown(known)
    {}

    // A flight of the logbook is a double at once; otherwise the first of equal keys in the file
    // counts as a flight and each later one as a double.
    bool isDouble(const FlightRecord &flight)
    {
        const FlightKey key = FlightKey::of(flight);
        if (mKnown.contains(key) || mSeen.contains(key))
            return true;
        mSeen.insert(key);
        return false;
    }

private:
    const FlightKeys &mKnown;
    FlightKeys mSeen;
};
} // namespace

std::optional<QByteArray> FlightCsvReader::readFile(const QString &path, QString *problem,
                                                    const Progress &progress)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Reading a FIFO or a device could wait forever.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        *problem = QStringLiteral("« %1 » n'est pas un fichier ordinaire.").arg(shown);
        return std::nullopt;
    }
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        // The reported total is never below the bytes read, for a file that grows while read or
        // whose size reads short.
        const qint64 total = file.size();
        bytes.reserve(total);
        QByteArray chunk;
        while (!(chunk = file.read(progressStep)).isEmpty()) {
            bytes += chunk;
            // Stopping from progress returns nullopt with problem left as it was.
            if (progress && !progress(bytes.size(), std::max(total, qint64(bytes.size()))))
                return std::nullopt;
        }
    }
    // A failed open or read both end here, so a missing path is reported through the file's error.
    if (file.error() != QFile::NoError) {
        *problem = QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.")
                       .arg(shown, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

std::optional<FlightCsvReader::Preview>
FlightCsvReader::preview(const QByteArray &bytes, const Reading &reading, const Progress &progress)
{
    // The counts cover every record, while the lists keep only the first previewFlights flights
    // and the first shownRejected doubles and refusals.
    Preview preview;
    CsvRecords records(bytes, reading.layout);
    preview.problem = records.problem();
    preview.header = records.header();
    preview.layout = records.layout();
    preview.ownHeader = records.ownHeader();
    DoublesCheck doubles(reading.known);
    std::optional<FlightRecord> flight;
    Rejected rejected;
    qsizetype reported = 0;
    while (records.next(&flight, &rejected)) {
        // Doubles are checked first, so a flight equal to an earlier one is never counted among
        // the flights.
        if (flight && doubles.isDouble(*flight)) {
            if (preview.shownDoubles.size() < shownRejected)
                preview.shownDoubles << Double{records.line(), *flight};
            ++preview.doubles;
        } else if (flight) {
            if (preview.first.size() < previewFlights)
                preview.first << *flight;
            ++preview.flights;
        } else {
            if (preview.rejected.size() < shownRejected)
                preview.rejected << rejected;
            ++preview.rejectedCount;
        }
        // Progress is reported once the position has moved at least progressStep bytes since the
        // last report.
        if (progress && records.position() - reported >= progressStep) {
            reported = records.position();
            if (!progress(reported, records.size()))
                return std::nullopt;
        }
    }
    // Read after the loop, since the date evidence gathers while records are read.
    preview.datesAmbiguous = records.datesAmbiguous();
    preview.kindWords = records.kindWords();
    return preview;
}

QStringList FlightCsvReader::header(const QByteArray &bytes)
{
    // A given layout with no column skips the guessing pass, and nothing past the header is read.
    return CsvRecords(bytes, FlightCsvLayout()).header();
}

bool FlightCsvReader::forEachFlight(const QByteArray &bytes,
                                    const std::function<bool(const FlightRecord &)> &visit,
                                    const Reading &reading)
{
    CsvRecords records(bytes, reading.layout);
    DoublesCheck doubles(reading.known);
    std::optional<FlightRecord> flight;
    Rejected rejected;
    while (records.next(&flight, &rejected)) {
        // isDouble runs for every flight before includeDoubles is looked at, so later equal
        // flights are still recognized; refused records are passed over silently.
        if (flight && (!doubles.isDouble(*flight) || reading.includeDoubles) && !visit(*flight))
            return false;
    }
    return true;
}
