#include "data/exchange/flightcsvreader.h"

#include "data/exchange/flightcsv.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {
enum Field { Date, Avion, Type, Societe, Duree, Vol, Commentaires, FieldCount };

// The bytes 0x80 to 0x9F of Windows-1252; the others are those of Latin-1.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString decode(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : std::as_const(bytes)) {
        const auto code = static_cast<unsigned char>(byte);
        text += QChar(code >= 0x80 && code < 0xA0 ? windows1252High[code - 0x80] : char16_t(code));
    }
    return text;
}

struct CsvField
{
    QString text;
    bool quoted = false;
};

struct CsvRecord
{
    int line = 0;
    QList<CsvField> fields;
    QString source;
    QString error; // a quote out of place
};

// Splits the text into records; a quoted field may hold separators and line breaks.
class Tokenizer
{
public:
    Tokenizer(const QString &text, QChar separator)
        : mText(text)
        , mSeparator(separator)
    {}

    bool atEnd() const { return mPos >= mText.size(); }

    CsvRecord next()
    {
        CsvRecord record;
        record.line = mLine;
        const qsizetype start = mPos;
        CsvField field;
        bool inQuotes = false;
        bool afterClosingQuote = false;
        while (mPos < mText.size()) {
            const QChar c = mText[mPos++];
            if (inQuotes) {
                if (c == u'"') {
                    if (mPos < mText.size() && mText[mPos] == u'"') {
                        field.text += c;
                        ++mPos;
                    } else {
                        inQuotes = false;
                        afterClosingQuote = true;
                    }
                } else {
                    countLine(c);
                    field.text += c;
                }
            } else if (c == mSeparator) {
                record.fields << field;
                field = CsvField();
                afterClosingQuote = false;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && mPos < mText.size() && mText[mPos] == u'\n')
                    ++mPos;
                ++mLine;
                break;
            } else if (c == u'"' && field.text.isEmpty() && !field.quoted) {
                inQuotes = true;
                field.quoted = true;
            } else if (afterClosingQuote) {
                if (record.error.isEmpty())
                    record.error = QStringLiteral("texte après des guillemets fermés");
            } else {
                field.text += c;
            }
        }
        if (inQuotes)
            record.error = QStringLiteral("guillemets non fermés");
        record.fields << field;
        record.source = mText.mid(start, mPos - start).trimmed();
        return record;
    }

private:
    void countLine(QChar c)
    {
        // A CRLF inside quotes counts once, at its LF.
        if (c == u'\n' || (c == u'\r' && (mPos >= mText.size() || mText[mPos] != u'\n')))
            ++mLine;
    }

    const QString &mText;
    QChar mSeparator;
    qsizetype mPos = 0;
    int mLine = 1;
};

QString withoutAccents(const QString &name)
{
    QString plain = name.normalized(QString::NormalizationForm_D);
    plain.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return plain.trimmed().toLower();
}

// The column of each field, or -1 for Num; empty when the header is not ours.
QList<int> mapHeader(const CsvRecord &header, QString *problem)
{
    QList<int> columns;
    QList<bool> seen(FieldCount, false);
    for (const CsvField &field : header.fields) {
        const QString name = withoutAccents(field.text);
        qsizetype known = -1;
        for (qsizetype i = 0; i < FlightCsv::columns.size() && known < 0; ++i) {
            if (withoutAccents(FlightCsv::columns[i]) == name)
                known = i;
        }
        if (known < 0) {
            *problem = QStringLiteral("la colonne « %1 » est inconnue").arg(field.text.trimmed());
            return {};
        }
        const int column = int(known) - 1; // Num is -1
        if (column >= 0) {
            if (seen[column]) {
                *problem = QStringLiteral("la colonne « %1 » est en double").arg(field.text);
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

// The separator that makes the first line a header of ours.
QChar findSeparator(const QString &text)
{
    const QString firstLine = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    for (const QChar candidate : {QChar(u';'), QChar(u','), QChar(u'\t')}) {
        Tokenizer tokenizer(firstLine, candidate);
        QString problem;
        if (!mapHeader(tokenizer.next(), &problem).isEmpty())
            return candidate;
    }
    return FlightCsv::separator;
}

bool isBlank(const CsvRecord &record)
{
    return std::all_of(record.fields.cbegin(), record.fields.cend(), [](const CsvField &field) {
        return !field.quoted && field.text.trimmed().isEmpty();
    });
}

bool isNull(const CsvField &field)
{
    return !field.quoted && field.text.isEmpty();
}

QVariant text(const CsvField &field)
{
    return isNull(field) ? QVariant() : QVariant(field.text);
}

// The flight of one record, or the reason it is refused.
std::optional<FlightRecord> flightOf(const CsvRecord &record, const QList<int> &columns,
                                     QString *reason)
{
    if (!record.error.isEmpty()) {
        *reason = record.error;
        return std::nullopt;
    }
    if (record.fields.size() != columns.size()) {
        *reason =
            QStringLiteral("%1 champs au lieu de %2").arg(record.fields.size()).arg(columns.size());
        return std::nullopt;
    }
    CsvField fields[FieldCount];
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] >= 0)
            fields[columns[i]] = record.fields[i];
    }

    FlightRecord flight;
    const QString dateText = fields[Date].text.trimmed();
    if (!isNull(fields[Date])) {
        static const QRegularExpression datePattern(
            QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch match = datePattern.match(dateText);
        const QDate date = match.hasMatch()
                               ? QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                                       match.captured(1).toInt())
                               : QDate();
        if (!date.isValid()) {
            *reason = QStringLiteral("date incorrecte « %1 » (jj/mm/aaaa attendu)").arg(dateText);
            return std::nullopt;
        }
        flight.date = date;
    }
    const QString durationText = fields[Duree].text.trimmed();
    if (!isNull(fields[Duree])) {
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

QString shortened(const QString &source)
{
    constexpr int shown = 80;
    QString oneLine = source;
    oneLine.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    return oneLine.size() > shown ? oneLine.left(shown) + QStringLiteral("…") : oneLine;
}
} // namespace

FlightCsvReader::Result FlightCsvReader::read(const QByteArray &bytes)
{
    Result result;
    const QString content = decode(bytes);
    Tokenizer tokenizer(content, findSeparator(content));
    if (tokenizer.atEnd()) {
        result.problem = QStringLiteral("Le fichier est vide.");
        return result;
    }
    QString headerProblem;
    const QList<int> columns = mapHeader(tokenizer.next(), &headerProblem);
    if (columns.isEmpty()) {
        result.problem = QStringLiteral("La première ligne doit nommer les colonnes %1 : %2.")
                             .arg(FlightCsv::columns.join(FlightCsv::separator), headerProblem);
        return result;
    }
    while (!tokenizer.atEnd()) {
        const CsvRecord record = tokenizer.next();
        if (isBlank(record))
            continue;
        QString reason;
        if (const auto flight = flightOf(record, columns, &reason))
            result.flights << *flight;
        else
            result.rejected << Rejected{record.line, reason, shortened(record.source)};
    }
    return result;
}

FlightCsvReader::Result FlightCsvReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result result;
        result.problem = QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.")
                             .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    return read(file.readAll());
}
