/*
 * Converts between doubles and the locale's display texts. read() takes off signs, parentheses,
 * the currency symbol and a trailing separator before QLocale parses the rest, and falls back to
 * readJustBeyondRange when the number is too large for a double. The general format comes straight
 * from std::to_chars. The fixed-decimal and scientific formats first cut the value to 15
 * significant decimal digits with decompose, then round those digit characters, carrying with
 * incrementDigits. Every method uses the separators, signs and messages the constructor takes from
 * the locale.
 */
#include "dropdown/numbertext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int SignificantDigits = 15;

// A finite value rounded to 15 significant decimal digits: digits[0].digits[1..14] x 10^exponent.
// Rounding the formats from these digits, rather than from the binary value, makes 1.005 round
// to 1.01 as a user expects.
struct Decimal15
{
    // ASCII digit characters; for zero and non-finite values all are '0'.
    std::array<char, SignificantDigits> digits{};
    int exponent = 0;
    bool negative = false;
    // Also true for infinities and NaN, which callers reject before asking for digits.
    bool zero = true;
};

Decimal15 decompose(double value)
{
    Decimal15 d;
    d.digits.fill('0');
    if (value == 0.0 || !std::isfinite(value))
        return d;
    d.zero = false;
    d.negative = value < 0;
    // "d.ddddddddddddde+xx"
    char buf[32] = {};
    // With a precision of 14, to_chars writes one digit, the point, 14 digits, 'e', a sign and the
    // exponent. For example, 1234.5 gives "1.23450000000000e+03", which becomes digits
    // "123450000000000" and exponent 3.
    const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, SignificantDigits - 1)
                         .ptr;
    d.digits[0] = buf[0];
    std::copy(buf + 2, buf + 1 + SignificantDigits, d.digits.begin() + 1);
    // Points at the exponent's sign character, just after the 'e'.
    const char *exponent = buf + 2 + SignificantDigits;
    const bool negativeExponent = *exponent == '-';
    std::from_chars(exponent + 1, end, d.exponent);
    if (negativeExponent)
        d.exponent = -d.exponent;
    return d;
}

// Adds one to a decimal digit string in place. An all-nines string carries out to a longer one:
// "999" becomes "1000".
template <qsizetype N> void incrementDigits(QVarLengthArray<char, N> &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.cbegin(), '1');
}

} // namespace

NumberText::NumberText(const QLocale &locale)
    : mLocale(locale)
    , mDecimalSep(locale.decimalPoint())
    , mGroupSep(locale.groupSeparator())
    , mCurrencySymbol(locale.currencySymbol())
    , mNegativeSign(locale.negativeSign())
    , mPositiveSign(locale.positiveSign())
    , mCleared(QLatin1Char('0') + mDecimalSep)
    , mNegativeCleared(QLatin1String("-0") + mDecimalSep)
{
    // Only French has its own messages; every other language gets the English texts.
    const bool french = locale.language() == QLocale::French;
    mDivZeroMsg = french ? QStringLiteral("Division par zéro") : QStringLiteral("Divide by zéro");
    mOverflowMsg = french ? QStringLiteral("Dépassement de capacité") : QStringLiteral("Overflow");
}

void NumberText::appendSeparator(QString &display) const
{
    if (!display.contains(mDecimalSep))
        display += mDecimalSep;
}

std::optional<double> NumberText::read(QStringView text) const
{
    QStringView rest = text.trimmed();
    bool negative = false;
    const bool signedFirst = takeSign(rest, negative);
    // Negative amounts of the currency format may come in parentheses.
    if (rest.size() >= 2 && rest.front() == u'(' && rest.back() == u')') {
        negative = !negative;
        rest = rest.sliced(1, rest.size() - 2).trimmed();
    }
    rest = withoutCurrency(rest);
    // A sign after the currency symbol ("€ -5") counts only when none came first.
    if (!signedFirst)
        takeSign(rest, negative);
    QStringView secondSign = rest;
    bool ignored = false;
    // A second sign ("--5", "-+5") makes the text unreadable, and so does nothing left after the
    // signs and symbol.
    if (rest.isEmpty() || takeSign(secondSign, ignored))
        return std::nullopt;
    // "12," is the usual display; "1E+20," must read too.
    if (rest.size() > mDecimalSep.size() && rest.endsWith(mDecimalSep))
        rest.chop(mDecimalSep.size());
    bool ok = false;
    std::optional<double> value = mLocale.toDouble(rest, &ok);
    if (!ok)
        value = std::isinf(*value) ? readJustBeyondRange(rest) : std::nullopt;
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return negative ? -*value : *value;
}

// A well-formed number of the locale, without sign, too large for a double: the largest double
// when it is no larger than the texts the writers make of it, otherwise nothing.
std::optional<double> NumberText::readJustBeyondRange(QStringView number) const
{
    constexpr long double LargestWritten = 1.80e308L; // the largest double in the scientific format
    QString plain = number.toString();
    plain.remove(mGroupSep);
    // from_chars wants '.' and no grouping, so "1 234,5" becomes "1234.5" first.
    plain.replace(mDecimalSep, QStringLiteral("."));
    const QByteArray bytes = plain.toLatin1();
    long double magnitude = 0;
    const auto [end, error] =
        std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), magnitude);
    // The whole text must parse. "1,79769313486232E+308" passes, while "2E+308" exceeds the limit
    // and gives nothing.
    if (error != std::errc() || end != bytes.constData() + bytes.size() ||
        magnitude > LargestWritten)
        return std::nullopt;
    return std::numeric_limits<double>::max();
}

// ASCII '-' and '+' are tried before the locale's own signs. Each sign taken toggles negative
// rather than setting it, and the blanks after it are trimmed.
bool NumberText::takeSign(QStringView &text, bool &negative) const
{
    qsizetype length = 0;
    bool minus = false;
    if (text.startsWith(u'-')) {
        length = 1;
        minus = true;
    } else if (text.startsWith(u'+')) {
        length = 1;
    } else if (!mNegativeSign.isEmpty() && text.startsWith(mNegativeSign)) {
        length = mNegativeSign.size();
        minus = true;
    } else if (!mPositiveSign.isEmpty() && text.startsWith(mPositiveSign)) {
        length = mPositiveSign.size();
    }
    if (length == 0)
        return false;
    negative = negative != minus;
    text = text.sliced(length).trimmed();
    return true;
}

QStringView NumberText::withoutCurrency(QStringView text) const
{
    if (mCurrencySymbol.isEmpty())
        return text;
    // Only one symbol is removed, and a trailing symbol is tried before a leading one.
    if (text.endsWith(mCurrencySymbol))
        return text.chopped(mCurrencySymbol.size()).trimmed();
    if (text.startsWith(mCurrencySymbol))
        return text.sliced(mCurrencySymbol.size()).trimmed();
    return text;
}

void NumberText::writeGeneral(double value, QString &out) const
{
    if (!std::isfinite(value)) {
        out = mOverflowMsg;
        return;
    }
    // The test is true for -0.0 as well, and the assignment drops its sign.
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buf[32] = {};
    // The general format with precision 15 switches to exponent form below 1e-4 and from 1e15 on,
    // as in "1.2e-05", which becomes "1,2E-05".
    const auto end =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, SignificantDigits)
            .ptr;
    out.resize(0);
    for (const char *c = buf; c != end; ++c) {
        if (*c == '.')
            out += mDecimalSep;
        else
            out += QLatin1Char(*c == 'e' ? 'E' : *c);
    }
}

QString NumberText::generalText(double value) const
{
    QString text;
    writeGeneral(value, text);
    return text;
}

bool NumberText::writeFormatted(double value, int outputFormat, QString &out) const
{
    // The range test comes before the finite test, so an unknown format leaves out unchanged even
    // for an infinite value.
    if (outputFormat < Orvane::calcOFNormal || outputFormat > Orvane::calcOFStandard)
        return false;
    if (!std::isfinite(value)) {
        out = mOverflowMsg;
        return true;
    }
    switch (outputFormat) {
    case Orvane::calcOFNormal:
        writeGeneral(value, out);
        break;
    case Orvane::calcOFCurrency:
        out = mLocale.toCurrencyString(value);
        break;
    case Orvane::calcOFScientific:
        writeScientific(value, out);
        break;
    case Orvane::calcOFStandard:
        writeRounded(value, 2, true, true, out);
        break;
    default: // "#0.##" to "#0.######": the format number is the count of decimals
        writeRounded(value, outputFormat, false, false, out);
        break;
    }
    return true;
}

void NumberText::writeRounded(double value, int decimals, bool keepTrailingZeros, bool grouped,
                              QString &out) const
{
    const Decimal15 d = decompose(value);
    // The digits of |value| x 10^decimals, rounded half away from zero.
    QVarLengthArray<char, 64> digits;
    // The number of digits |value| x 10^decimals has before its point. For 1.005 with 2 decimals,
    // exponent 0 gives kept = 3: the digits "100" round up on '5' to "101", which is written
    // "1,01".
    const int kept = d.exponent + decimals + 1;
    if (d.zero || kept < 0) {
        digits.append('0');
    } else if (kept == 0) {
        digits.append(d.digits[0] >= '5' ? '1' : '0');
    } else {
        for (int k = 0; k < kept; ++k)
            digits.append(k < SignificantDigits ? d.digits[k] : '0');
        if (kept < SignificantDigits && d.digits[kept] >= '5')
            incrementDigits(digits);
    }
    // Pads so that at least one digit stays before the separator.
    while (digits.size() < decimals + 1)
        digits.insert(digits.cbegin(), '0');

    const qsizetype integerDigits = digits.size() - decimals;
    qsizetype fractionEnd = digits.size();
    if (!keepTrailingZeros) {
        while (fractionEnd > integerDigits && digits[fractionEnd - 1] == '0')
            --fractionEnd;
    }
    const bool allZero =
        std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c == '0'; });

    out.resize(0);
    // A negative value that rounds to zero gets no "-".
    if (d.negative && !allZero)
        out += QLatin1Char('-');
    for (qsizetype i = 0; i < integerDigits; ++i) {
        // Places a separator before each group of three counted from the right: "1234567" becomes
        // "1 234 567".
        if (grouped && i > 0 && (integerDigits - i) % 3 == 0)
            out += mGroupSep;
        out += QLatin1Char(digits[i]);
    }
    // The separator is always written, so 12 in a format that drops trailing zeros gives "12,".
    out += mDecimalSep;
    for (qsizetype i = integerDigits; i < fractionEnd; ++i)
        out += QLatin1Char(digits[i]);
}

void NumberText::writeScientific(double value, QString &out) const
{
    const Decimal15 d = decompose(value);
    QVarLengthArray<char, 4> mantissa{d.digits[0], d.digits[1], d.digits[2]};
    int exponent = d.exponent;
    // Rounds to three significant digits on the fourth. Zero keeps "000" and exponent 0, giving
    // "0,00E+00".
    if (!d.zero && d.digits[3] >= '5') {
        incrementDigits(mantissa);
        if (mantissa.size() > 3) { // 9.995 became 10.0
            mantissa.resize(3);
            ++exponent;
        }
    }
    out.resize(0);
    if (d.negative)
        out += QLatin1Char('-');
    out += QLatin1Char(mantissa[0]);
    out += mDecimalSep;
    out += QLatin1Char(mantissa[1]);
    out += QLatin1Char(mantissa[2]);
    out += QLatin1Char('E');
    out += QLatin1Char(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits: 5 gives "E+05".
    if (magnitude < 10)
        out += QLatin1Char('0');
    char buf[8] = {};
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    for (const char *c = buf; c != end; ++c)
        out += QLatin1Char(*c);
}

bool NumberText::isPlainEntry(QStringView text) const
{
    // Accepts one leading '-' and ASCII digits around at most one separator. An empty text, or a
    // lone "-", passes as well.
    if (text.startsWith(u'-'))
        text = text.sliced(1);
    const qsizetype separator = text.indexOf(mDecimalSep);
    if (separator >= 0 && text.indexOf(mDecimalSep, separator + mDecimalSep.size()) >= 0)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (separator >= 0 && i >= separator && i < separator + mDecimalSep.size())
            continue;
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

bool NumberText::isExponentForm(QStringView text) const
{
    return (text.contains(u'E') || text.contains(u'e')) && readsAsNumber(text);
}

// Reads head and tail as one stream. Blanks are skipped anywhere, so "1 2" gives 12. A '-' counts
// only before any digit, and reading stops at the first other character, such as the separator.
double NumberText::integerPartValue(QStringView head, QStringView tail)
{
    double value = 0.0;
    bool negative = false;
    bool started = false;
    // Returns false at the first character that ends the number.
    const auto take = [&](QChar c) {
        if (c.isSpace())
            return true;
        if (!started && c == u'-') {
            negative = true;
            started = true;
            return true;
        }
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        started = true;
        return true;
    };
    bool reading = true;
    for (qsizetype i = 0; reading && i < head.size(); ++i)
        reading = take(head[i]);
    for (qsizetype i = 0; reading && i < tail.size(); ++i)
        reading = take(tail[i]);
    // "-0" gives 0 rather than -0.
    return negative && value != 0.0 ? -value : value;
}
