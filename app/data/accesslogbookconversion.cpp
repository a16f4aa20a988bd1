#include "data/accesslogbookconversion.h"

#include "data/accesserror.h"
#include "data/logbookschema.h"
#include "engineerror.h"
#include "sqliteconnection.h"
#include "sqlitetransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString flightsTable = QStringLiteral("Tbl_Vols");
const QString aircraftTable = QStringLiteral("Tbl_Avions");

enum class Kind { Number, Date, Text, Duration };

struct Field
{
    const char *name;
    Kind kind;
};

// Every field of our schema, in table order; the Access tables must have each of them.
constexpr Field flightFields[] = {
    {"Num", Kind::Number}, {"Date", Kind::Date},         {"Avion", Kind::Text},
    {"Type", Kind::Text},  {"Société", Kind::Text},      {"Durée", Kind::Duration},
    {"Vol", Kind::Text},   {"Commentaires", Kind::Text},
};
constexpr Field aircraftFields[] = {
    {"Avion", Kind::Text}, {"Type_Avion", Kind::Text}, {"Société", Kind::Text}};

constexpr int maxKeptNames = 1000;

struct LogbookRows
{
    QVector<QVariantList> flights; // in ascending Num
    QVector<QVariantList> aircraft;
    qint64 sequence = 0; // the last Num given out
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void notALogbook(const QString &why)
{
    throw AccessError(QStringLiteral("ce fichier Access n'est pas un carnet de vol : %1").arg(why));
}

bool kindFits(Kind kind, const QString &accessKind)
{
    switch (kind) {
    case Kind::Number:
        return accessKind == QLatin1String("integer");
    case Kind::Date:
        return accessKind == QLatin1String("date");
    case Kind::Text:
        return accessKind == QLatin1String("text");
    case Kind::Duration:
        return accessKind == QLatin1String("integer") || accessKind == QLatin1String("real");
    }
    return false;
}

// The value as our schema stores it: dates as ISO days, whole durations as integers.
QVariant storedValue(Kind kind, const QVariant &value, const QVariant &num)
{
    if (value.isNull())
        return value;
    if (kind == Kind::Date) {
        const QString text = value.toString();
        if (!text.endsWith(QLatin1String("T00:00:00")))
            throw AccessError(
                QStringLiteral("le vol n° %1 a une date qui porte une heure (%2) ; un carnet ne "
                               "garde que des jours.")
                    .arg(num.toString(), text));
        return QVariant(text.left(text.indexOf(QLatin1Char('T'))));
    }
    if (kind == Kind::Duration && value.typeId() == QMetaType::Double) {
        const double minutes = value.toDouble();
        if (std::isfinite(minutes) && minutes == std::trunc(minutes) && std::fabs(minutes) < 1e15)
            return QVariant(qint64(minutes));
    }
    return value;
}

template <std::size_t N>
QVector<QVariantList> tableRows(const AccessDatabase &database, const QString &name,
                                const Field (&fields)[N])
{
    const AccessTable *table = database.table(name);
    if (!table)
        notALogbook(QStringLiteral("la table « %1 » manque.").arg(name));
    QVector<int> columns;
    for (const Field &field : fields) {
        const QString fieldName = QString::fromUtf8(field.name);
        const int column = table->column(fieldName);
        if (column < 0)
            notALogbook(QStringLiteral("le champ « %1 » manque dans la table « %2 ».")
                            .arg(fieldName, name));
        if (!kindFits(field.kind, table->kinds[column]))
            notALogbook(QStringLiteral("le champ « %1 » de la table « %2 » n'est pas du type "
                                       "attendu.")
                            .arg(fieldName, name));
        columns << column;
    }
    QVector<QVariantList> rows;
    for (const QVariantList &accessRow : table->rows) {
        const QVariant num = accessRow[columns[0]];
        QVariantList row;
        for (std::size_t i = 0; i < N; ++i)
            row << storedValue(fields[i].kind, accessRow[columns[int(i)]], num);
        rows << row;
    }
    return rows;
}

LogbookRows logbookRows(const AccessDatabase &database)
{
    LogbookRows rows;
    rows.flights = tableRows(database, flightsTable, flightFields);
    rows.aircraft = tableRows(database, aircraftTable, aircraftFields);
    std::sort(rows.flights.begin(), rows.flights.end(),
              [](const QVariantList &a, const QVariantList &b) {
                  return a[0].toLongLong() < b[0].toLongLong();
              });
    for (int i = 0; i < rows.flights.size(); ++i) {
        const QVariant &num = rows.flights[i][0];
        if (num.isNull() || num.toLongLong() <= 0)
            notALogbook(QStringLiteral("un vol n'a pas de numéro."));
        if (i > 0 && rows.flights[i - 1][0] == num)
            notALogbook(
                QStringLiteral("le numéro de vol %1 apparaît deux fois.").arg(num.toString()));
    }
    const AccessTable *flights = database.table(flightsTable);
    rows.sequence = flights->lastAutoNumber;
    if (!rows.flights.isEmpty())
        rows.sequence = std::max(rows.sequence, rows.flights.last()[0].toLongLong());
    return rows;
}

void bind(SqliteConnection &connection, sqlite3_stmt *statement, int index, const QVariant &value)
{
    int result = SQLITE_OK;
    if (value.isNull()) {
        result = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::LongLong) {
        result = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        result = sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        result = sqlite3_bind_text(statement, index, text.constData(), int(text.size()),
                                   SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK)
        connection.raise();
}

class Statement
{
public:
    Statement(SqliteConnection &connection, const QString &sql)
        : mConnection(connection)
        , mStatement(connection.prepare(sql))
    {}
    ~Statement() { sqlite3_finalize(mStatement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void run(const QVariantList &values)
    {
        sqlite3_reset(mStatement);
        for (int i = 0; i < values.size(); ++i)
            bind(mConnection, mStatement, i + 1, values[i]);
        if (sqlite3_step(mStatement) != SQLITE_DONE)
            mConnection.raise();
    }

    QVector<QVariantList> rows()
    {
        QVector<QVariantList> result;
        int step;
        while ((step = sqlite3_step(mStatement)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(mStatement); ++i)
                row << columnValue(i);
            result << row;
        }
        if (step != SQLITE_DONE)
            mConnection.raise();
        return result;
    }

private:
    QVariant columnValue(int column) const
    {
        switch (sqlite3_column_type(mStatement, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(mStatement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(mStatement, column));
        default:
            return QVariant(QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column)),
                sqlite3_column_bytes(mStatement, column)));
        }
    }

    SqliteConnection &mConnection;
    sqlite3_stmt *mStatement;
};

void createSchema(const QString &path)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int result = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, logbookSchema, nullptr, nullptr, nullptr);
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    sqlite3_close(db);
    if (result != SQLITE_OK)
        throw EngineError(text);
}

const QString insertFlight =
    QStringLiteral("INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                   "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
const QString insertAircraft =
    QStringLiteral("INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?, ?, ?)");
const QString readFlights =
    QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires "
                   "FROM Tbl_Vols ORDER BY Num");
const QString readAircraft =
    QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM Tbl_Avions ORDER BY rowid");

void fill(SqliteConnection &connection, const LogbookRows &rows)
{
    SqliteTransaction transaction(connection);
    {
        Statement flight(connection, insertFlight);
        for (const QVariantList &row : rows.flights)
            flight.run(row);
        Statement aircraft(connection, insertAircraft);
        for (const QVariantList &row : rows.aircraft)
            aircraft.run(row);
        // The next flight gets the number after the last one the old logbook gave out, even
        // when that flight was deleted since.
        Statement(connection, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .run({});
        if (rows.sequence > 0)
            Statement(
                connection,
                QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Tbl_Vols', ?)"))
                .run({rows.sequence});
    }
    transaction.commit();
}

// Both values the same, down to their kind: 90 is not "90", Null is not "".
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || (a.typeId() == b.typeId() && a == b));
}

template <std::size_t N>
void compare(const QVector<QVariantList> &expected, const QVector<QVariantList> &stored,
             const Field (&fields)[N], const QString &what)
{
    if (expected.size() != stored.size())
        throw AccessError(QStringLiteral("la relecture du nouveau carnet ne donne pas le même "
                                         "nombre de %1 (%2 au lieu de %3).")
                              .arg(what)
                              .arg(stored.size())
                              .arg(expected.size()));
    for (int row = 0; row < expected.size(); ++row) {
        for (std::size_t i = 0; i < N; ++i) {
            if (!sameValue(expected[row][int(i)], stored[row][int(i)]))
                throw AccessError(QStringLiteral("la relecture du nouveau carnet diffère de "
                                                 "l'original (%1 n° %2, champ « %3 »).")
                                      .arg(what)
                                      .arg(row + 1)
                                      .arg(QString::fromUtf8(fields[i].name)));
        }
    }
}

void readBackAndCompare(SqliteConnection &connection, const LogbookRows &rows)
{
    compare(rows.flights, Statement(connection, readFlights).rows(), flightFields,
            QStringLiteral("vols"));
    compare(rows.aircraft, Statement(connection, readAircraft).rows(), aircraftFields,
            QStringLiteral("avions"));
    const auto sequence =
        Statement(connection,
                  QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Tbl_Vols'"))
            .rows();
    const qint64 stored = sequence.isEmpty() ? 0 : sequence[0][0].toLongLong();
    if (stored != rows.sequence)
        throw AccessError(QStringLiteral(
            "la relecture du nouveau carnet ne donne pas le dernier numéro de vol."));
    const auto check = Statement(connection, QStringLiteral("PRAGMA integrity_check")).rows();
    if (check.size() != 1 || check[0][0].toString() != QLatin1String("ok"))
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas passé le contrôle d'intégrité."));
}

void buildLogbook(const QString &path, const LogbookRows &rows)
{
    try {
        createSchema(path);
        // Opened as the windows open a logbook, with the same checks.
        SqliteConnection connection(path);
        fill(connection, rows);
        readBackAndCompare(connection, rows);
    } catch (const EngineError &error) {
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas pu être écrit : %1").arg(error.text()));
    }
}

// A file of the given name that did not exist before, holding the original's bytes: a second
// name for the same file where the file system allows it, otherwise a copy read back.
bool keepUnder(const QString &original, const QString &kept)
{
    const QByteArray from = QFile::encodeName(original);
    const QByteArray to = QFile::encodeName(kept);
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        if (errno == EEXIST)
            return false;
        throw AccessError(QStringLiteral("l'original n'a pas pu être gardé sous le nom « %1 » : %2")
                              .arg(kept, systemError()));
    }
    QFile source(original);
    QByteArray bytes;
    if (source.open(QIODevice::ReadOnly))
        bytes = source.readAll();
    qint64 written = 0;
    while (source.error() == QFile::NoError && written < bytes.size()) {
        const ssize_t n = ::write(out, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    const bool synced = ::fsync(out) == 0;
    ::close(out);
    QFile copy(kept);
    if (source.error() != QFile::NoError || written != bytes.size() || !synced ||
        !copy.open(QIODevice::ReadOnly) || copy.readAll() != bytes) {
        QFile::remove(kept);
        throw AccessError(
            QStringLiteral("l'original n'a pas pu être copié sous le nom « %1 ».").arg(kept));
    }
    return true;
}

QString keepOriginal(const QString &path)
{
    for (int attempt = 1; attempt <= maxKeptNames; ++attempt) {
        const QString kept = AccessLogbookConversion::keptName(path, attempt);
        if (keepUnder(path, kept))
            return kept;
    }
    throw AccessError(QStringLiteral("aucun nom libre pour garder l'original."));
}

void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes the logbook under construction unless it was put in place.
class TemporaryLogbook
{
public:
    explicit TemporaryLogbook(const QString &folder)
    {
        QTemporaryFile file(folder + QStringLiteral("/.Zivada-conversion-XXXXXX.mdb"));
        file.setAutoRemove(false);
        if (!file.open())
            throw AccessError(
                QStringLiteral("le nouveau carnet n'a pas pu être créé dans « %1 » : %2")
                    .arg(folder, file.errorString()));
        mPath = file.fileName();
    }
    ~TemporaryLogbook()
    {
        if (!mPlaced) {
            QFile::remove(mPath);
            QFile::remove(mPath + QStringLiteral("-journal"));
        }
    }
    TemporaryLogbook(const TemporaryLogbook &) = delete;
    TemporaryLogbook &operator=(const TemporaryLogbook &) = delete;

    const QString &path() const { return mPath; }
    void placed() { mPlaced = true; }

private:
    QString mPath;
    bool mPlaced = false;
};
} // namespace

AccessLogbookConversion::AccessLogbookConversion(AccessLogbookReader reader)
    : mReader(std::move(reader))
{}

QString AccessLogbookConversion::keptName(const QString &logbookPath, int attempt)
{
    const QFileInfo info(logbookPath);
    QString name = info.completeBaseName() + QStringLiteral("-access");
    if (attempt > 1)
        name += QLatin1Char('-') + QString::number(attempt);
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

AccessLogbookConversion::Result AccessLogbookConversion::convert(const QString &logbookPath) const
{
    // SQLite would take a journal left under the logbook's name as its own and play it into
    // the new logbook.
    const QString journal = logbookPath + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        throw AccessError(QStringLiteral("un fichier « %1 » se trouve à côté du carnet ; "
                                         "déplacez-le avant la conversion.")
                              .arg(QFileInfo(journal).fileName()));
    const LogbookRows rows = logbookRows(mReader.read(logbookPath, {flightsTable, aircraftTable}));
    const QString folder = QFileInfo(logbookPath).absolutePath();
    TemporaryLogbook logbook(folder);
    buildLogbook(logbook.path(), rows);
    // The new logbook is the user's as the old one was, and writable by its owner.
    QFile::setPermissions(logbook.path(), QFileInfo(logbookPath).permissions() | QFile::ReadOwner |
                                              QFile::WriteOwner);

    Result result;
    result.flights = int(rows.flights.size());
    result.aircraft = int(rows.aircraft.size());
    result.keptOriginal = keepOriginal(logbookPath);
    // One atomic step: the name holds either the original or the complete new logbook.
    if (::rename(QFile::encodeName(logbook.path()).constData(),
                 QFile::encodeName(logbookPath).constData()) != 0) {
        const QString why = systemError();
        QFile::remove(result.keptOriginal);
        throw AccessError(
            QStringLiteral("le nouveau carnet n'a pas pu prendre la place de l'original : %1")
                .arg(why));
    }
    logbook.placed();
    syncFolder(folder);
    return result;
}
