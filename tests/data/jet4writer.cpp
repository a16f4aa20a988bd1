/*
 * Builds a Jet 4 file page by page in memory, then writes it out in one pass. packRow packs each
 * row and addRow stacks the rows from the page end into data pages. Each table gets a definition
 * page that names its data pages through a pair of usage maps, kept as rows on page 3. write first
 * plans every table's page numbers, then fills the catalogue with one row per table pointing at
 * its definition page. It then assembles header, catalogue and tables in file order, putting the
 * shared maps page in last because every table adds rows to it. Overflows and write failures throw
 * std::runtime_error.
 */
#include "jet4writer.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cstring>
#include <stdexcept>

namespace {
constexpr int pageSize = 4096;
// Data pages keep their row count at this offset and the offsets of their rows right after it, two
// bytes per row.
constexpr int rowCountOffset = 12;
constexpr int columnEntrySize = 25;
constexpr int firstColumnOffset = 63;
constexpr quint32 mapsPage = 3;
constexpr quint32 catalogPage = 2;

using Page = QByteArray;

void put16(QByteArray &buffer, int offset, quint32 value)
{
    buffer[offset] = char(value & 0xff);
    buffer[offset + 1] = char((value >> 8) & 0xff);
}

void put32(QByteArray &buffer, int offset, quint32 value)
{
    put16(buffer, offset, value & 0xffff);
    put16(buffer, offset + 2, value >> 16);
}

void append16(QByteArray &buffer, quint32 value)
{
    buffer.append(2, '\0');
    put16(buffer, int(buffer.size()) - 2, value);
}

void append32(QByteArray &buffer, quint32 value)
{
    buffer.append(4, '\0');
    put32(buffer, int(buffer.size()) - 4, value);
}

// Each UTF-16 unit becomes two little-endian bytes, so a character outside the basic plane takes
// four bytes; no terminator or length prefix is added.
QByteArray ucs2(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text)
        append16(bytes, c.unicode());
    return bytes;
}

bool isFixed(Jet4Writer::Type type)
{
    return type != Jet4Writer::Text && type != Jet4Writer::Memo && type != Jet4Writer::Ole &&
           type != Jet4Writer::Binary;
}

int fixedSize(Jet4Writer::Type type)
{
    switch (type) {
    case Jet4Writer::Integer:
        return 2;
    case Jet4Writer::LongInteger:
        return 4;
    default:
        return 8;
    }
}

int columnSize(Jet4Writer::Type type)
{
    if (isFixed(type))
        return fixedSize(type);
    return type == Jet4Writer::Text ? 510 : 0; // 255 characters of UCS-2
}

QByteArray fixedBytes(Jet4Writer::Type type, const QVariant &value)
{
    QByteArray bytes(fixedSize(type), '\0');
    // A Null fixed value still takes its full width, all zeros; only the row's null mask marks it
    // as Null.
    if (value.isNull())
        return bytes;
    if (type == Jet4Writer::Integer || type == Jet4Writer::LongInteger) {
        // The cast goes through qint32 so that a negative number keeps its two's complement bits;
        // an Integer keeps only the low 16 of them, so -1 becomes ff ff.
        const quint32 number = quint32(qint32(value.toLongLong()));
        type == Jet4Writer::Integer ? put16(bytes, 0, number) : put32(bytes, 0, number);
        return bytes;
    }
    // Dates are days since 30 December 1899, the time of day as the fraction.
    double number = value.toDouble();
    if (type == Jet4Writer::DateTime) {
        const QDateTime moment = value.toDateTime();
        // A plain QDate converts to midnight, so QDate(2019, 6, 2) gives 43618.0, while 2020-01-01
        // 14:30 gives 43831 + 52200000 / 86400000 = 43831.604.
        number = double(QDate(1899, 12, 30).daysTo(moment.date())) +
                 moment.time().msecsSinceStartOfDay() / 86400000.0;
    }
    std::memcpy(bytes.data(), &number, sizeof number);
    return bytes;
}

QByteArray variableBytes(Jet4Writer::Type type, const QVariant &value)
{
    const QByteArray text = ucs2(value.toString());
    if (type != Jet4Writer::Memo)
        return text;
    // A memo kept inside the row: its length with the "inline" flag, then eight unused bytes.
    QByteArray bytes;
    // The top bit of the length marks the memo as inline; a 10-character memo gives 20 |
    // 0x80000000.
    append32(bytes, quint32(text.size()) | 0x80000000u);
    bytes.append(8, '\0');
    return bytes + text;
}

// One row: column count, fixed values, variable values, then from the end the null mask,
// the count of variable columns, their offsets (last first) and the end of their data.
QByteArray packRow(const Jet4Writer::Table &table, const QVariantList &values)
{
    QByteArray row;
    const int columns = int(table.columns.size());
    append16(row, quint32(columns));
    for (int i = 0; i < columns; ++i) {
        if (isFixed(table.columns[i].type))
            row += fixedBytes(table.columns[i].type, values.value(i));
    }
    QVector<int> offsets;
    for (int i = 0; i < columns; ++i) {
        if (isFixed(table.columns[i].type))
            continue;
        // Every variable column gets an offset, a Null one too, so a Null or empty text ends where
        // it starts and takes no bytes.
        offsets << int(row.size());
        if (!values.value(i).isNull())
            row += variableBytes(table.columns[i].type, values.value(i));
    }
    // With the eight flight columns, the row is 2 bytes of count, then 16 bytes of Num, Date and
    // Durée, then the five texts, then 2 bytes of end, 10 of offsets, 2 of count and one mask
    // byte. A row with no variable column gets none of this trailer.
    if (!offsets.isEmpty()) {
        append16(row, quint32(row.size()));
        for (int i = int(offsets.size()) - 1; i >= 0; --i)
            append16(row, quint32(offsets[i]));
        append16(row, quint32(offsets.size()));
    }
    QByteArray mask((columns + 7) / 8, '\0');
    for (int i = 0; i < columns; ++i) {
        // A set bit marks a value as present: bit i % 8 of byte i / 8 for column i. The all-Null
        // flight 5 therefore sets only bit 0, for its Num.
        if (!values.value(i).isNull())
            mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
    }
    return row + mask;
}

Page dataPage(quint32 owner)
{
    Page page(pageSize, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    put16(page, 2, pageSize - rowCountOffset - 2);
    put32(page, 4, owner);
    return page;
}

// Adds a row to a data page, filling from the page's end; false when it does not fit.
bool addRow(Page &page, const QByteArray &row)
{
    const int rows = quint8(page[rowCountOffset]) | (quint8(page[rowCountOffset + 1]) << 8);
    const int tableEnd = rowCountOffset + 2 + 2 * (rows + 1);
    int rowsStart = pageSize;
    if (rows > 0)
        rowsStart = quint8(page[rowCountOffset + 2 * rows]) |
                    (quint8(page[rowCountOffset + 2 * rows + 1]) << 8);
    const int start = rowsStart - int(row.size());
    // Example: the first 100-byte row on an empty page has tableEnd 16 (the count at 12 and one
    // offset slot) and start 3996. That leaves 3980 free at offset 2, and 3996 is stored at offset
    // 14.
    if (start < tableEnd)
        return false;
    page.replace(start, row.size(), row);
    put16(page, rowCountOffset, quint32(rows + 1));
    put16(page, rowCountOffset + 2 + 2 * rows, quint32(start));
    put16(page, 2, quint32(start - tableEnd));
    return true;
}

QVector<Page> dataPages(const Jet4Writer::Table &table)
{
    QVector<Page> pages;
    for (const QVariantList &values : table.rows) {
        const QByteArray row = packRow(table, values);
        // A new page is opened only when the row does not fit the last one; it is owned by page 0
        // until write sets the real owner.
        if (pages.isEmpty() || !addRow(pages.last(), row)) {
            pages << dataPage(0);
            if (!addRow(pages.last(), row))
                throw std::runtime_error("a row does not fit a page");
        }
    }
    return pages;
}

Page tableDefinition(const Jet4Writer::Table &table, quint32 usageMap, quint32 freeMap, bool system)
{
    Page page(pageSize, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    put32(page, 12, 0);
    put32(page, 16, quint32(table.rows.size()));
    put32(page, 20, quint32(table.lastAutoNumber));
    page[24] = 0x01;
    page[40] = char(system ? 0x53 : 0x4e);
    const int columns = int(table.columns.size());
    int variableCount = 0;
    for (const auto &column : table.columns)
        variableCount += isFixed(column.type) ? 0 : 1;
    put16(page, 41, quint32(columns));
    put16(page, 43, quint32(variableCount));
    put16(page, 45, quint32(columns));
    put32(page, 55, usageMap);
    put32(page, 59, freeMap);

    QByteArray definitions;
    int fixedOffset = 0;
    int variableIndex = 0;
    // Column entries, and then names, must come in the same order. A variable column's index at
    // offset 7 counts only variable columns: for the flights, Avion is 0 and Commentaires is 4.
    for (int i = 0; i < columns; ++i) {
        const auto &column = table.columns[i];
        QByteArray entry(columnEntrySize, '\0');
        entry[0] = char(column.type);
        put16(entry, 5, quint32(i));
        put16(entry, 9, quint32(i));
        if (column.type == Jet4Writer::Text || column.type == Jet4Writer::Memo)
            put16(entry, 11, 0x0409); // general sort order
        quint8 flags = 0x02;          // may be Null
        if (isFixed(column.type)) {
            flags |= 0x01;
            // The fixed offset sums the widths of the earlier fixed columns, in the same order
            // packRow writes them: for the flights, Num is at 0, Date at 4 and Durée at 12.
            put16(entry, 21, quint32(fixedOffset));
            fixedOffset += fixedSize(column.type);
        } else {
            put16(entry, 7, quint32(variableIndex++));
        }
        if (column.autoNumber)
            flags |= 0x04;
        entry[15] = char(flags);
        put16(entry, 23, quint32(columnSize(column.type)));
        definitions += entry;
    }
    for (const auto &column : table.columns) {
        const QByteArray name = ucs2(column.name);
        append16(definitions, quint32(name.size()));
        definitions += name;
    }
    append16(definitions, 0xffff); // no variable-column usage maps
    if (firstColumnOffset + definitions.size() > pageSize)
        throw std::runtime_error("a table definition does not fit a page");
    page.replace(firstColumnOffset, definitions.size(), definitions);
    const int used = firstColumnOffset + int(definitions.size());
    put32(page, 8, quint32(used - 8));
    put16(page, 2, quint32(pageSize - used));
    return page;
}

// A page usage map: type 0, first page 0, one bit per page of the file.
QByteArray usageMap(const QVector<quint32> &pages, quint32 pageCount)
{
    // The map has at least 59 bytes of bits, so it covers up to 472 pages; the sample file's 9
    // pages still give a 64-byte map.
    QByteArray map(5 + std::max<int>(59, int((pageCount + 7) / 8)), '\0');
    for (quint32 page : pages)
        map[5 + int(page / 8)] = char(map[5 + int(page / 8)] | (1 << (page % 8)));
    return map;
}

// Page 0. From 0x18 its bytes are scrambled with RC4 under a fixed key; a zero database key
// inside says the other pages are not.
Page headerPage()
{
    Page page(pageSize, '\0');
    page.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    put32(page, 0x14, 1); // Jet 4
    QByteArray plain(128, '\0');
    put16(plain, 0x3c - 0x18, 1252);
    put16(plain, 0x6e - 0x18, 0x0409);
    unsigned char state[256];
    for (int i = 0; i < 256; ++i)
        state[i] = quint8(i);
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    // Key scheduling shuffles the state under the four key bytes; the next loop then XORs each
    // plain byte with the next keystream byte and stores it from 0x18.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) & 0xff;
        std::swap(state[i], state[j]);
    }
    for (int n = 0, x = 0, y = 0; n < plain.size(); ++n) {
        x = (x + 1) & 0xff;
        y = (y + state[x]) & 0xff;
        std::swap(state[x], state[y]);
        page[0x18 + n] = char(quint8(plain[n]) ^ state[(state[x] + state[y]) & 0xff]);
    }
    return page;
}

Jet4Writer::Table catalogTable()
{
    return {QStringLiteral("MSysObjects"),
            {{QStringLiteral("Id"), Jet4Writer::LongInteger},
             {QStringLiteral("Name"), Jet4Writer::Text},
             {QStringLiteral("Type"), Jet4Writer::Integer},
             {QStringLiteral("Flags"), Jet4Writer::LongInteger},
             {QStringLiteral("LvProp"), Jet4Writer::Ole}},
            {}};
}
} // namespace

void Jet4Writer::write(const QString &path) const
{
    // Layout: header, an unused page, the catalogue's definition, the usage maps, the
    // catalogue's rows, then each table's definition followed by its data pages.
    constexpr quint32 catalogDataPage = 4;
    QVector<QVector<Page>> tablePages;
    QVector<quint32> definitionPages;
    quint32 next = catalogDataPage + 1;
    for (const Table &table : mTables) {
        definitionPages << next;
        tablePages << dataPages(table);
        next += 1 + quint32(tablePages.last().size());
    }
    const quint32 pageCount = next;

    Table catalog = catalogTable();
    for (int i = 0; i < mTables.size(); ++i)
        catalog.rows << QVariantList{definitionPages[i], mTables[i].name, 1, 0, QVariant()};
    QVector<Page> catalogPages = dataPages(catalog);
    if (catalogPages.size() > 1)
        throw std::runtime_error("too many tables");
    if (catalogPages.isEmpty())
        catalogPages << dataPage(0);
    put32(catalogPages[0], 4, catalogPage);

    Page maps = dataPage(0);
    // Each call adds two rows to the shared maps page, the given usage map and then an empty one.
    // It returns their addresses as the maps page shifted left 8 bits with the row number: the
    // catalogue gets 0x300 and 0x301, the first table 0x302 and 0x303.
    auto addMaps = [&](const QVector<quint32> &pages) {
        const quint32 row = quint32(quint8(maps[rowCountOffset]));
        if (!addRow(maps, usageMap(pages, pageCount)) || !addRow(maps, usageMap({}, pageCount)))
            throw std::runtime_error("usage maps do not fit a page");
        return std::pair{(mapsPage << 8) | row, (mapsPage << 8) | (row + 1)};
    };

    QVector<Page> file{headerPage(), Page(pageSize, '\0')};
    const auto catalogMaps = addMaps({catalogDataPage});
    file << tableDefinition(catalog, catalogMaps.first, catalogMaps.second, true);
    file << Page(); // the usage maps, once all are in
    file << catalogPages[0];
    for (int i = 0; i < mTables.size(); ++i) {
        QVector<quint32> owned;
        // A table's data pages follow its definition directly. With the sample, the flights'
        // definition is page 5 with data on 6, and the aircraft's definition is page 7 with data
        // on 8, for 9 pages in all.
        for (int p = 0; p < tablePages[i].size(); ++p)
            owned << definitionPages[i] + 1 + quint32(p);
        const auto tableMaps = addMaps(owned);
        file << tableDefinition(mTables[i], tableMaps.first, tableMaps.second, false);
        for (Page page : tablePages[i]) {
            put32(page, 4, definitionPages[i]);
            file << page;
        }
    }
    file[int(mapsPage)] = maps;

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the Access file");
    for (const Page &page : file)
        out.write(page);
    if (!out.flush())
        throw std::runtime_error("cannot write the Access file");
}

Jet4Writer::Table Jet4Writer::flightsTable(const QVector<QVariantList> &rows, qint32 lastAutoNumber)
{
    // Column order here is the order of values in each row. Through values.value in packRow, a
    // short row gets Null for its missing columns and extra values are ignored.
    Table table{QStringLiteral("Tbl_Vols"),
                {{QStringLiteral("Num"), LongInteger, true},
                 {QStringLiteral("Date"), DateTime},
                 {QStringLiteral("Avion"), Text},
                 {QStringLiteral("Type"), Text},
                 {QStringLiteral("Société"), Text},
                 {QStringLiteral("Durée"), LongInteger},
                 {QStringLiteral("Vol"), Text},
                 {QStringLiteral("Commentaires"), Memo}},
                rows,
                lastAutoNumber};
    return table;
}

Jet4Writer::Table Jet4Writer::aircraftTable(const QVector<QVariantList> &rows)
{
    return {QStringLiteral("Tbl_Avions"),
            {{QStringLiteral("Avion"), Text},
             {QStringLiteral("Type_Avion"), Text},
             {QStringLiteral("Société"), Text}},
            rows};
}
