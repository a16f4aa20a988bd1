/*
 * Matches a foreign file's header and kind words against French and English names. Each name is
 * first reduced by plain() to lower-case, unaccented words. guessed then serves the fields in
 * Field order from the names namesOf lists for each. isOwnHeader checks a header against
 * FlightCsv::columns in the same form, and guessedKind maps a kind word to "S" or "D". The tables
 * are function-local constants, so no state passes from one call to the next.
 */
#include "data/exchange/flightcsvlayout.h"

#include "data/exchange/flightcsv.h"

#include <QRegularExpression>
#include <QSet>

namespace {
// Lower case, without accents, every run of other signs one space: "Société" and "SOCIETE"
// read alike, and "Total time (h)" reads "total time h".
QString plain(const QString &name)
{
    // Decomposition splits each accented letter into its base letter and a combining mark, which
    // the next line removes.
    QString text = name.normalized(QString::NormalizationForm_D);
    text.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    text = text.toLower();
    text.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral(" "));
    return text.trimmed();
}

// The names each field goes by, most telling first.
const QStringList &namesOf(FlightCsvLayout::Field field)
{
    // Indexed by Field, so the rows must follow the enum's order; every entry is already in
    // plain() form, as guessed compares it with plain header names.
    static const QStringList names[FlightCsvLayout::FieldCount] = {
        {"date", "date du vol", "flight date", "jour", "day"},
        {"avion", "immat", "immatriculation", "registration", "aircraft", "aircraft id", "tail",
         "tail number", "reg", "ident"},
        {"type", "type avion", "type d avion", "model", "modele", "aircraft type", "make model"},
        {"societe", "owner", "club", "company", "operator", "proprietaire", "exploitant",
         "aeroclub"},
        {"duree", "duration", "total time", "total time h", "flight time", "temps de vol", "time",
         "temps", "heures", "hours", "minutes", "total"},
        {"vol", "kind", "type de vol", "kind of flight", "flight type", "fonction", "function",
         "role", "nature"},
        {"commentaires", "commentaire", "comments", "comment", "remarks", "remarques", "remarque",
         "notes", "note", "observations"},
    };
    return names[field];
}
} // namespace

const QStringList &FlightCsvLayout::fieldNames()
{
    static const QStringList names = FlightCsv::columns.mid(1);
    return names;
}

FlightCsvLayout FlightCsvLayout::guessed(const QStringList &header)
{
    QStringList plainHeader;
    for (const QString &name : header)
        plainHeader << plain(name);
    FlightCsvLayout layout;
    QSet<int> taken;
    // Example: the header "Date", "Immat", "Durée" reads "date", "immat", "duree" and gives Date
    // column 0, Avion 1, Duree 2, and every other field noColumn; a column taken by one field is
    // not offered to a later one.
    for (int field = 0; field < FieldCount; ++field) {
        for (const QString &name : namesOf(Field(field))) {
            const int column = int(plainHeader.indexOf(name));
            if (column >= 0 && !taken.contains(column)) {
                layout.columns[field] = column;
                taken.insert(column);
                break;
            }
        }
    }
    return layout;
}

bool FlightCsvLayout::isOwnHeader(const QStringList &header)
{
    QStringList seen;
    for (const QString &name : header) {
        const QString read = plain(name);
        const bool ours = std::any_of(FlightCsv::columns.cbegin(), FlightCsv::columns.cend(),
                                      [&](const QString &column) { return plain(column) == read; });
        if (!ours || seen.contains(read))
            return false;
        seen << read;
    }
    // Only the first of FlightCsv::columns may be absent, since fieldNames leaves it out.
    for (const QString &field : fieldNames()) {
        if (!seen.contains(plain(field)))
            return false;
    }
    return true;
}

QString FlightCsvLayout::guessedKind(const QString &word)
{
    static const QStringList solo = {
        "s", "solo", "pic", "cdb", "commandant de bord", "pilot in command"};
    static const QStringList dual = {"d",  "dual",        "double", "double commande",
                                     "dc", "instruction", "eleve",  "student"};
    // "PIC" and "Élève" read "pic" and "eleve", giving "S" and "D".
    const QString read = plain(word);
    if (solo.contains(read))
        return QStringLiteral("S");
    if (dual.contains(read))
        return QStringLiteral("D");
    return QString();
}

bool FlightCsvLayout::hasColumns() const
{
    return std::any_of(columns.cbegin(), columns.cend(),
                       [](int column) { return column != noColumn; });
}
