#include "data/exchange/flightcsvreader.h"

#include "data/exchange/flightcsv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {
enum Field { Date, Avion, Type, Societe, Duree, Vol, Commentaires, FieldCount };

// Fields are cut well before they could hold more characters than allowed (at most four bytes
// make one), so a huge field costs nothing.
constexpr qsizetype maxFieldBytes = 4 * qsizetype(FlightCsvReader::maxFieldLength);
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
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > size)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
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

struct CsvField
{
    QByteArray bytes;
    bool quoted = false;
    bool tooLong = false;
};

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
    Tokenizer(const QByteArray &bytes, qsizetype from, char separator, qsizetype to = -1)
        : mData(bytes.constData())
        , mSize(to < 0 ? bytes.size() : to)
        , mPos(from)
        , mSeparator(separator)
    {}

    bool atEnd() const { return mPos >= mSize; }
    qsizetype position() const { return mPos; }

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
            if (c == '\0')
                record.hasNul = true;
            if (inQuotes) {
                if (c == '"') {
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
        if (inQuotes)
            record.error = QStringLiteral("guillemets non fermés");
        record.fields << field;
        record.end = mPos;
        return record;
    }

private:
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

QString withoutAccents(const QString &name)
{
    QString plain = name.normalized(QString::NormalizationForm_D);
    plain.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return plain.trimmed().toLower();
}

// The column of each field, or -1 for Num; empty when the header is not ours.
QList<int> mapHeader(const QStringList &names, QString *problem)
{
    QList<int> columns;
    QList<bool> seen(FieldCount, false);
    for (const QString &field : names) {
        const QString name = withoutAccents(field);
        qsizetype known = -1;
        for (qsizetype i = 0; i < FlightCsv::columns.size() && known < 0; ++i) {
            if (withoutAccents(FlightCsv::columns[i]) == name)
                known = i;
        }
        if (known < 0) {
            *problem = QStringLiteral("la colonne « %1 » est inconnue").arg(field.trimmed());
            return {};
        }
        const int column = int(known) - 1; // Num is -1
        if (column >= 0) {
            if (seen[column]) {
                *problem = QStringLiteral("la colonne « %1 » est en double").arg(field);
                return {};
            }
            seen[column] = true;
        }
        columns << column;
    }
    for (int column = 0; column < FieldCount; ++column) {
        if (!seen[column]) {
            *problem =
                QStringLiteral("la colonne « %1 » manque").arg(FlightCsv::columns[column + 1]);
            return {};
        }
    }
    return columns;
}

bool isBlank(const CsvRecord &record)
{
    return std::all_of(record.fields.cbegin(), record.fields.cend(), [](const CsvField &field) {
        return !field.quoted && field.bytes.trimmed().isEmpty();
    });
}

bool isNull(const CsvField &field)
{
    return !field.quoted && field.bytes.isEmpty();
}

// The flights of a file's bytes, one record at a time, each with the reason it is refused.
class CsvRecords
{
public:
    explicit CsvRecords(const QByteArray &bytes)
        : mBytes(bytes)
        , mStart(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0)
        , mDecode(isUtf8(bytes, mStart))
        , mTokenizer(bytes, mStart, separator())
    {
        if (mTokenizer.atEnd()) {
            mProblem = QStringLiteral("Le fichier est vide.");
            return;
        }
        QString headerProblem;
        mColumns = mapHeader(names(mTokenizer.next()), &headerProblem);
        if (mColumns.isEmpty())
            mProblem = QStringLiteral("La première ligne doit nommer les colonnes %1 : %2.")
                           .arg(FlightCsv::columns.join(FlightCsv::separator), headerProblem);
    }

    const QString &problem() const { return mProblem; }
    qsizetype position() const { return mTokenizer.position(); }
    qsizetype size() const { return mBytes.size(); }

    // The next record that is not blank, as a flight or a refusal; false at the end.
    bool next(std::optional<FlightRecord> *flight, FlightCsvReader::Rejected *rejected)
    {
        while (mProblem.isEmpty() && !mTokenizer.atEnd()) {
            const CsvRecord record = mTokenizer.next();
            if (isBlank(record))
                continue;
            QString reason;
            *flight = flightOf(record, &reason);
            if (!*flight)
                *rejected = {record.line, reason, shortened(record)};
            return true;
        }
        return false;
    }

private:
    // The separator that makes the first line a header of ours.
    char separator() const
    {
        qsizetype end = mStart;
        while (end < mBytes.size() && mBytes[end] != '\r' && mBytes[end] != '\n')
            ++end;
        for (const char candidate : {';', ',', '\t'}) {
            QString problem;
            if (!mapHeader(names(Tokenizer(mBytes, mStart, candidate, end).next()), &problem)
                     .isEmpty())
                return candidate;
        }
        return char(FlightCsv::separator.unicode());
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
    QString refusal(const CsvRecord &record, const QString (&decoded)[FieldCount]) const
    {
        if (record.hasNul)
            return QStringLiteral("la ligne contient un caractère nul (octet 0)");
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (record.fields[i].tooLong ||
                (i < mColumns.size() && mColumns[i] >= 0 &&
                 decoded[mColumns[i]].size() > FlightCsvReader::maxFieldLength))
                return QStringLiteral("un champ a plus de %1 caractères")
                    .arg(QLocale(QLocale::French).toString(FlightCsvReader::maxFieldLength));
        }
        if (!record.error.isEmpty())
            return record.error;
        if (record.fields.size() != mColumns.size())
            return QStringLiteral("%1 champs au lieu de %2")
                .arg(record.fields.size())
                .arg(mColumns.size());
        return QString();
    }

    std::optional<FlightRecord> flightOf(const CsvRecord &record, QString *reason) const
    {
        CsvField fields[FieldCount];
        QString decoded[FieldCount];
        for (qsizetype i = 0; i < std::min(record.fields.size(), mColumns.size()); ++i) {
            if (mColumns[i] >= 0 && !record.fields[i].tooLong) {
                fields[mColumns[i]] = record.fields[i];
                decoded[mColumns[i]] = mDecode(record.fields[i].bytes);
            }
        }
        *reason = refusal(record, decoded);
        if (!reason->isEmpty())
            return std::nullopt;

        FlightRecord flight;
        if (!isNull(fields[Date])) {
            const QString dateText = decoded[Date].trimmed();
            static const QRegularExpression datePattern(
                QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
            const QRegularExpressionMatch match = datePattern.match(dateText);
            const QDate date = match.hasMatch()
                                   ? QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                                           match.captured(1).toInt())
                                   : QDate();
            if (!date.isValid()) {
                *reason =
                    QStringLiteral("date incorrecte « %1 » (jj/mm/aaaa attendu)").arg(dateText);
                return std::nullopt;
            }
            flight.date = date;
        }
        if (!isNull(fields[Duree])) {
            const QString durationText = decoded[Duree].trimmed();
            static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
            if (!digits.match(durationText).hasMatch()) {
                *reason = QStringLiteral("durée incorrecte « %1 » (un nombre entier de minutes "
                                         "attendu)")
                              .arg(durationText);
                return std::nullopt;
            }
            flight.duree = durationText.toLongLong();
        }
        flight.avion = text(fields[Avion]);
        flight.type = text(fields[Type]);
        flight.societe = text(fields[Societe]);
        flight.vol = text(fields[Vol]);
        flight.commentaires = text(fields[Commentaires]);
        return flight;
    }

    const QByteArray &mBytes;
    qsizetype mStart;
    Decoder mDecode;
    Tokenizer mTokenizer;
    QList<int> mColumns;
    QString mProblem;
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
        const qint64 total = file.size();
        bytes.reserve(total);
        QByteArray chunk;
        while (!(chunk = file.read(progressStep)).isEmpty()) {
            bytes += chunk;
            if (progress && !progress(bytes.size(), std::max(total, qint64(bytes.size()))))
                return std::nullopt;
        }
    }
    if (file.error() != QFile::NoError) {
        *problem = QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.")
                       .arg(shown, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

std::optional<FlightCsvReader::Preview> FlightCsvReader::preview(const QByteArray &bytes,
                                                                 const Progress &progress)
{
    Preview preview;
    CsvRecords records(bytes);
    preview.problem = records.problem();
    std::optional<FlightRecord> flight;
    Rejected rejected;
    qsizetype reported = 0;
    while (records.next(&flight, &rejected)) {
        if (flight) {
            if (preview.first.size() < previewFlights)
                preview.first << *flight;
            ++preview.flights;
        } else {
            if (preview.rejected.size() < shownRejected)
                preview.rejected << rejected;
            ++preview.rejectedCount;
        }
        if (progress && records.position() - reported >= progressStep) {
            reported = records.position();
            if (!progress(reported, records.size()))
                return std::nullopt;
        }
    }
    return preview;
}

bool FlightCsvReader::forEachFlight(const QByteArray &bytes,
                                    const std::function<bool(const FlightRecord &)> &visit)
{
    CsvRecords records(bytes);
    std::optional<FlightRecord> flight;
    Rejected rejected;
    while (records.next(&flight, &rejected)) {
        if (flight && !visit(*flight))
            return false;
    }
    return true;
}
