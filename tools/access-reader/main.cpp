// tarvelin-access-reader <file> <table>...
//
// Reads the named tables of an Access (Jet 3 or Jet 4) file and writes them to stdout as one
// JSON document. It runs in a process of its own, started by the logbook, so a damaged file
// that crashes or hangs the reading library ends only this process. The exit code is 0 only
// when every row each table counts was read and the whole document was written; the document
// ends with "complete": true.
// glib is included first: the library header would otherwise include it inside extern "C".
#include <glib.h>
#include <mdbtools.h>

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringDecoder>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <memory>
#include <vector>

namespace {
constexpr int formatVersion = 1;
constexpr int offsetMask = 0x1fff;
// Long comments must come through whole, not cut at the library's default of 16 KiB.
constexpr size_t bindSize = 4 * 1024 * 1024;

struct HandleCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;
using Table = std::unique_ptr<MdbTableDef, TableFreer>;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(2);
}

QString kindOf(int type)
{
    switch (type) {
    case MDB_BOOL:
        return QStringLiteral("boolean");
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return QStringLiteral("integer");
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return QStringLiteral("real");
    case MDB_DATETIME:
        return QStringLiteral("date");
    case MDB_TEXT:
    case MDB_MEMO:
        return QStringLiteral("text");
    case MDB_MONEY:
        return QStringLiteral("decimal");
    default:
        return QStringLiteral("other");
    }
}

// The library's text is UTF-8 after its own code page conversion; anything else is a fault
// that must not reach the logbook as replacement characters.
QString utf8Text(const char *text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString result = decoder(QByteArray(text));
    if (decoder.hasError())
        fail("text that is not valid UTF-8 after decoding");
    return result;
}

QString libraryText(MdbHandle *mdb, const MdbField &field, int type)
{
    char *text = mdb_col_to_string(mdb, mdb->pg_buf, field.start, type, field.siz);
    if (!text)
        fail("unreadable text value");
    QString result = utf8Text(text);
    g_free(text);
    return result;
}

// Jet keeps a date as days since 30 December 1899, the fraction being the time of day (taken
// as a distance even before that day). Converted here rather than by the library, whose own
// conversion loses years before 1900 and the year 9999.
QString dateText(double value)
{
    constexpr double firstDay = -657434.0;     // 1 January 100
    constexpr double afterLastDay = 2958466.0; // 1 January 10000
    if (!std::isfinite(value) || value < firstDay || value >= afterLastDay)
        fail("a date outside the years 100 to 9999");
    const double whole = std::trunc(value);
    qint64 days = qint64(whole);
    qint64 seconds = std::llround(std::fabs(value - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    return date.toString(Qt::ISODate) + QLatin1Char('T') + time.toString(Qt::ISODate);
}

QJsonValue fieldValue(MdbHandle *mdb, const MdbColumn *column, const MdbField &field)
{
    if (column->col_type == MDB_BOOL) // stored in the null mask itself
        return QJsonValue(!field.is_null);
    if (field.is_null)
        return QJsonValue(QJsonValue::Null);
    const void *value = field.value;
    if (!value)
        fail("a field points outside its row");
    const int size = field.siz;
    auto needs = [size](int bytes) {
        if (size < bytes)
            fail("a fixed field shorter than its type");
    };
    switch (column->col_type) {
    case MDB_BYTE:
        needs(1);
        return QJsonValue(int(*static_cast<const unsigned char *>(value)));
    case MDB_INT:
        needs(2);
        return QJsonValue(int(qint16(mdb_get_int16(const_cast<void *>(value), 0))));
    case MDB_LONGINT:
        needs(4);
        return QJsonValue(qint64(qint32(mdb_get_int32(const_cast<void *>(value), 0))));
    case MDB_FLOAT:
        needs(4);
        return QJsonValue(double(mdb_get_single(const_cast<void *>(value), 0)));
    case MDB_DOUBLE:
        needs(8);
        return QJsonValue(mdb_get_double(const_cast<void *>(value), 0));
    case MDB_DATETIME:
        needs(8);
        return QJsonValue(dateText(mdb_get_double(const_cast<void *>(value), 0)));
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_MONEY:
        return QJsonValue(libraryText(mdb, field, column->col_type));
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

// The value the file keeps for its next automatic number (the last one given out).
qint64 storedAutoNumber(MdbHandle *mdb, const MdbCatalogEntry *entry)
{
    if (mdb_read_pg(mdb, entry->table_pg) <= 0)
        fail("unreadable table definition");
    const int offset = mdb->f->jet_version == MDB_VER_JET3 ? 16 : 20;
    return qint64(quint32(mdb_get_int32(mdb->pg_buf, offset)));
}

QJsonArray tableRows(MdbHandle *mdb, MdbTableDef *table)
{
    QJsonArray rows;
    std::vector<MdbField> fields(std::max<size_t>(table->num_cols, 256));
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        // The row just fetched, taken apart again for its null flags, which binding hides.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            fail("a row outside its page");
        start &= offsetMask;
        if (start + size > size_t(mdb->fmt->pg_size))
            fail("a row outside its page");
        mdb_crack_row(table, start, size, fields.data());
        QJsonArray row;
        for (unsigned int i = 0; i < table->num_cols; ++i) {
            const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            row.append(fieldValue(mdb, column, fields[i]));
        }
        rows.append(row);
    }
    return rows;
}

QJsonObject readTable(MdbHandle *mdb, MdbCatalogEntry *entry)
{
    Table table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        fail("unreadable table definition");
    QJsonArray columns;
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        const auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columns.append(QJsonObject{{QStringLiteral("name"), utf8Text(column->name)},
                                   {QStringLiteral("kind"), kindOf(column->col_type)},
                                   {QStringLiteral("autoNumber"), bool(column->is_long_auto)}});
    }
    const QJsonArray rows = tableRows(mdb, table.get());
    // A damaged page can hide rows from the walk without any error: the table's own count says
    // how many there must be, and a short read is no read.
    if (qint64(rows.size()) != qint64(table->num_rows)) {
        std::fprintf(stderr, "table %s: %lld rows read of the %lld it holds\n", entry->object_name,
                     qint64(rows.size()), qint64(table->num_rows));
        std::exit(2);
    }
    QJsonObject result{{QStringLiteral("name"), utf8Text(entry->object_name)},
                       {QStringLiteral("columns"), columns},
                       {QStringLiteral("rowCount"), qint64(table->num_rows)},
                       {QStringLiteral("rows"), rows}};
    result.insert(QStringLiteral("lastAutoNumber"), storedAutoNumber(mdb, entry));
    return result;
}

// Jet 3 files keep their texts in the code page named in the header; the library assumes
// Windows-1252 unless told otherwise.
void useFileCodePage(MdbHandle *mdb)
{
    const int codePage = mdb->f->code_page;
    if (mdb->f->jet_version != MDB_VER_JET3 || codePage == 0 || codePage == 1252)
        return;
    const QByteArray charset = "CP" + QByteArray::number(codePage);
    const iconv_t probe = iconv_open("UTF-8", charset.constData());
    if (probe == iconv_t(-1))
        fail("texts in a code page this system cannot decode");
    iconv_close(probe);
    setenv("MDB_JET3_CHARSET", charset.constData(), 1);
    mdb_iconv_close(mdb);
    mdb_iconv_init(mdb);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        fail("usage: tarvelin-access-reader <file> <table>...");
    unsetenv("MDB_JET3_CHARSET");
    unsetenv("MDB_ICONV");
    Handle mdb(mdb_open(argv[1], MDB_NOFLAGS));
    if (!mdb)
        fail("not an Access file");
    mdb_set_bind_size(mdb.get(), bindSize);
    useFileCodePage(mdb.get());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        fail("unreadable catalogue");

    QJsonArray tableNames;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry))
            tableNames.append(utf8Text(entry->object_name));
    }
    QJsonArray tables;
    for (int i = 2; i < argc; ++i) {
        if (MdbCatalogEntry *entry = mdb_get_catalogentry_by_name(mdb.get(), argv[i]);
            entry && mdb_is_user_table(entry))
            tables.append(readTable(mdb.get(), entry));
    }
    const QJsonObject document{
        {QStringLiteral("format"), formatVersion},
        {QStringLiteral("jetVersion"), mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4},
        {QStringLiteral("codePage"), int(mdb->f->code_page)},
        {QStringLiteral("tableNames"), tableNames},
        {QStringLiteral("tables"), tables},
        {QStringLiteral("complete"), true},
    };
    const QByteArray out = QJsonDocument(document).toJson(QJsonDocument::Compact);
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) ||
        std::fflush(stdout) != 0)
        fail("could not write the result");
    return 0;
}
