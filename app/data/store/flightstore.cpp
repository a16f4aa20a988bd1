/*
 * Wraps one logbook connection and is the path for every read and write of flights, the aircraft
 * register and the carried hours. Reads go through rows() and firstRow(), which prepare a
 * statement, bind the values and collect each column as a QVariant. Writes go through
 * inTransaction(), which checks that the file is still the logbook before it opens a transaction
 * and commits only if the writes return. After each commit, announce() emits the matching signal.
 * Two mutable caches, the logbook total and the carried hours, are filled on first read.
 * writeFlight() adjusts the total by difference, and a batch commit or replaceContents() clears
 * the caches so the next read queries again.
 */
#include "data/store/flightstore.h"

#include "data/sqlite/databasecopy.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/sqlite/sqlitetransaction.h"
#include "data/store/logbookconnection.h"
#include "data/store/logbookschema.h"
#include "data/store/schemadeclaration.h"
#include "data/store/storeddate.h"

#include <algorithm>
#include <QDate>
#include <sqlite3.h>

namespace {
// Raised by updateFlight() and updateAircraft() when their UPDATE changed no row.
const QString noCurrentRecord = QStringLiteral("Aucun enregistrement en cours.");

// The seven placeholders take flightValues() in this order, and the UPDATE in updateFlight() binds
// the same order, with Num appended for its WHERE.
const QString insertFlight =
    QStringLiteral("INSERT INTO Tbl_Vols (Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                   "Commentaires) VALUES (?,?,?,?,?,?,?)");

QVariantList flightValues(const FlightRecord &flight)
{
    return {flight.date,  flight.avion, flight.type,        flight.societe,
            flight.duree, flight.vol,   flight.commentaires};
}

// Reads seven consecutive columns from index `first`, so the row must hold at least first + 7
// values; forEachFlight() passes 1 because its column 0 is Num.
FlightRecord flightFrom(const QVariantList &row, int first)
{
    return FlightRecord{row[first],     row[first + 1], row[first + 2], row[first + 3],
                        row[first + 4], row[first + 5], row[first + 6]};
}

QVariantList aircraftValues(const AircraftRecord &aircraft)
{
    return {aircraft.avion, aircraft.typeAvion, aircraft.societe};
}

// Three consecutive columns from `first`; aircraftRegister() passes 1 because its column 0 is the
// rowid.
AircraftRecord aircraftFrom(const QVariantList &row, int first)
{
    return AircraftRecord{row[first], row[first + 1], row[first + 2]};
}

const QString carriedHoursTable = QString::fromUtf8(LogbookSchema::carriedHoursTable);

// Minutes the carried hours' table accepts: a whole number in their bounds.
std::optional<qint64> carriedMinutes(const QVariant &stored)
{
    // Only a value held as a LongLong passes, so a duration stored as a text such as "90" or as a
    // real is refused even when it is whole.
    if (stored.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const qint64 minutes = stored.toLongLong();
    // Both bounds are inclusive: 0 and largestMinutes are accepted, and -1 is refused.
    if (minutes < 0 || minutes > CarriedHours::largestMinutes)
        return std::nullopt;
    return minutes;
}

QVariant storedDate(const QVariant &stored)
{
    // A text that is not a valid ISO date, such as "2005-02-30", and a Null both fail, and the
    // stored value is then returned unchanged.
    const QDate date = QDate::fromString(stored.toString(), Qt::ISODate);
    return date.isValid() ? QVariant(date) : stored;
}
} // namespace

FlightStore::FlightStore(const QString &path, QObject *parent)
    : QObject(parent)
    , mConnection(std::make_unique<LogbookConnection>(path))
{}

FlightStore::~FlightStore() = default;

const QString &FlightStore::path() const
{
    return mConnection->path();
}

QVector<QVariantList> FlightStore::rows(const QString &sql, const QVariantList &values) const
{
    SqliteStatement select(mConnection->file(), sql);
    select.bindAll(values);
    return select.rows();
}

std::optional<QVariantList> FlightStore::firstRow(const QString &sql,
                                                  const QVariantList &values) const
{
    SqliteStatement select(mConnection->file(), sql);
    select.bindAll(values);
    // The statement is stepped once, so only the first row is read; no row gives nothing.
    if (!select.step())
        return std::nullopt;
    QVariantList row;
    for (int column = 0; column < select.columnCount(); ++column)
        row << select.value(column);
    return row;
}

std::vector<qint64> FlightStore::flightNumsByDate() const
{
    SqliteStatement select(mConnection->file(),
                           QStringLiteral("SELECT rowid FROM Tbl_Vols ORDER BY Date, rowid"));
    std::vector<qint64> nums;
    while (select.step())
        nums.push_back(sqlite3_column_int64(select.handle(), 0));
    return nums;
}

// Counted on the date index from the flight's own date, bound as it is stored: a recent
// flight has few after it.
qint64 FlightStore::flightsAfter(qint64 num) const
{
    const auto date = firstRow(QStringLiteral("SELECT Date FROM Tbl_Vols WHERE rowid = ?"), {num});
    if (!date)
        return 0;
    // The date is bound exactly as stored, so the comparisons below follow the engine's ordering
    // rather than a parsed date.
    const QVariant stored = date->first();
    // Null sorts before every value in ascending order, so every flight with a date comes after a
    // Null-dated one, and so do Null-dated flights with a higher rowid. For flight 5 with a Null
    // date, beside flight 3 (Null), flight 7 (Null) and flight 2 (dated), the count is 2: flights
    // 7 and 2.
    const auto count = stored.isNull()
                           ? firstRow(QStringLiteral("SELECT count(*) FROM Tbl_Vols WHERE Date IS "
                                                     "NOT NULL OR rowid > ?"),
                                      {num})
                           : firstRow(QStringLiteral("SELECT count(*) FROM Tbl_Vols WHERE Date > "
                                                     "?1 OR (Date = ?1 AND rowid > ?2)"),
                                      {stored, num});
    // count(*) without GROUP BY always yields one row, so the optional always holds one.
    return count->first().toLongLong();
}

FlightRows FlightStore::flightRows(const std::vector<qint64> &nums) const
{
    return FlightRows::read(mConnection->file(), nums);
}

LogbookTotal FlightStore::total() const
{
    // An empty table gives count 0 and total() 0.0, so the cache then holds {0, 0}.
    if (!mTotal) {
        const auto row =
            firstRow(QStringLiteral("SELECT count(*), total(\"Durée\") FROM Tbl_Vols"), {});
        mTotal = LogbookTotal{row->at(0).toLongLong(), row->at(1).toDouble()};
    }
    return *mTotal;
}

// Flights are stored in the order of their numbers: the numbers' span is one stretch of the
// table, read once and met with the numbers in order.
LogbookTotal FlightStore::flightsTotal(std::vector<qint64> nums) const
{
    LogbookTotal counted;
    if (nums.empty())
        return counted;
    // Sorting lets one forward walk meet the numbers. A duplicate counts once: for {4, 4, 9}, row
    // 4 matches the first 4, and at row 5 the inner loop passes over the second 4.
    std::sort(nums.begin(), nums.end());
    SqliteStatement select(mConnection->file(),
                           QStringLiteral("SELECT rowid, \"Durée\" FROM Tbl_Vols WHERE rowid "
                                          "BETWEEN ? AND ? ORDER BY rowid"));
    select.bindAll({nums.front(), nums.back()});
    auto wanted = nums.begin();
    // The walk stops as soon as every wanted number has been passed, without reading the rest of
    // the span.
    while (wanted != nums.end() && select.step()) {
        const qint64 rowId = sqlite3_column_int64(select.handle(), 0);
        while (wanted != nums.end() && *wanted < rowId)
            ++wanted;
        if (wanted == nums.end() || *wanted != rowId)
            continue;
        ++counted.flights;
        // As total() adds it: Null nothing, a text the number it begins with.
        counted.minutes += sqlite3_column_double(select.handle(), 1);
        ++wanted;
    }
    return counted;
}

FlightSearchRows FlightStore::flightSearchRows() const
{
    return FlightSearchRows::read(mConnection->file());
}

FlightSearchRows FlightStore::flightSearchRow(qint64 num) const
{
    return FlightSearchRows::read(mConnection->file(), num);
}

double FlightStore::minutesOf(qint64 num) const
{
    // total() over no rows gives 0.0, so a missing flight adds nothing, and this aggregate also
    // always yields one row.
    return firstRow(QStringLiteral("SELECT total(\"Durée\") FROM Tbl_Vols WHERE rowid = ?"), {num})
        ->first()
        .toDouble();
}

std::optional<FlightRecord> FlightStore::flight(qint64 num) const
{
    const auto row = firstRow(QStringLiteral("SELECT Date, Avion, Type, \"Société\", \"Durée\", "
                                             "Vol, Commentaires FROM Tbl_Vols WHERE Num = ?"),
                              {num});
    if (!row)
        return std::nullopt;
    FlightRecord flight = flightFrom(*row, 0);
    // Only the date is converted; the other fields stay as stored.
    flight.date = storedDate(flight.date);
    return flight;
}

void FlightStore::forEachFlight(
    const std::function<void(qint64 num, const FlightRecord &)> &visit) const
{
    SqliteStatement select(mConnection->file(),
                           QStringLiteral("SELECT Num, Date, Avion, Type, \"Société\", \"Durée\", "
                                          "Vol, Commentaires FROM Tbl_Vols ORDER BY Num"));
    QVariantList row;
    while (select.step()) {
        // One list is reused for every row and cleared before the next one is filled.
        row.clear();
        for (int column = 0; column < select.columnCount(); ++column)
            row << select.value(column);
        visit(row[0].toLongLong(), flightFrom(row, 1));
    }
}

FlightKeys FlightStore::flightKeys() const
{
    SqliteStatement select(mConnection->file(),
                           QStringLiteral("SELECT Date, Avion, \"Durée\", Vol FROM Tbl_Vols"));
    FlightKeys keys;
    // The reservation comes from total(), which may run its own count first when the cache is
    // empty.
    keys.reserve(total().flights);
    while (select.step()) {
        FlightRecord flight;
        flight.date = select.value(0);
        flight.avion = select.value(1);
        flight.duree = select.value(2);
        flight.vol = select.value(3);
        keys.insert(FlightKey::of(flight));
    }
    return keys;
}

// Stored order is the order of the numbers; without ORDER BY the engine would answer through
// the index on Date, which gives the earliest flight. Usually the first flight answers.
std::optional<QDate> FlightStore::firstFlightDate() const
{
    SqliteStatement select(mConnection->file(),
                           QStringLiteral("SELECT Date FROM Tbl_Vols ORDER BY Num"));
    while (select.step()) {
        // Flights whose date StoredDate::read cannot read are skipped; if none can be read, the
        // answer is nothing.
        if (const QDate date = StoredDate::read(select.value(0)); date.isValid())
            return date;
    }
    return std::nullopt;
}

HoursTotal FlightStore::periodTotal(const QDate &start, const QDate &end,
                                    const FlightSelection &selection) const
{
    return FlightTotals::period(mConnection->file(), start, end, selection);
}

std::vector<YearHours> FlightStore::yearlyMinutes(const QDate &start, int currentYear) const
{
    return FlightTotals::yearly(mConnection->file(), start, currentYear);
}

void FlightStore::inTransaction(const std::function<void()> &writes)
{
    // Checked first: writing into a file that is no longer the logbook would be lost.
    mConnection->checkSameFile();
    SqliteTransaction transaction(mConnection->file());
    // If writes throws, commit is skipped and the transaction is destroyed uncommitted.
    writes();
    transaction.commit();
}

FlightStore::Written FlightStore::write(const QString &sql, const QVariantList &values)
{
    Written written{};
    inTransaction([&] {
        SqliteStatement(mConnection->file(), sql).run(values);
        sqlite3 *handle = mConnection->file().handle();
        // Both values are read inside the transaction, right after the statement, before any later
        // statement on this connection can replace them.
        written = {sqlite3_changes(handle), sqlite3_last_insert_rowid(handle)};
    });
    return written;
}

// The write is committed by then: a listener that cannot follow it (the grid reading the row
// while another program holds the file) must not pass for a busy write, which the user would
// try again and so write twice.
void FlightStore::announce(const std::function<void()> &notify)
{
    try {
        notify();
    } catch (const EngineError &error) {
        // A new EngineError is built from the caught error's text alone and thrown in its place.
        throw EngineError(error.text());
    }
}

FlightStore::Written FlightStore::writeFlight(Change change, qint64 num, const QString &sql,
                                              const QVariantList &values)
{
    Written written{};
    double before = 0, after = 0;
    inTransaction([&] {
        // Nothing is read while the total is not yet cached, since the next total() counts afresh.
        // An added flight had no minutes before.
        if (mTotal && change != Change::Added)
            before = minutesOf(num);
        SqliteStatement(mConnection->file(), sql).run(values);
        sqlite3 *handle = mConnection->file().handle();
        written = {sqlite3_changes(handle), sqlite3_last_insert_rowid(handle)};
        if (mTotal && change != Change::Removed)
            after = minutesOf(change == Change::Added ? written.rowId : num);
    });
    // Example: with a cached total of {10, 600}, changing a flight from 90 to 120 minutes gives
    // 630 minutes with 10 flights; removing a 90-minute flight gives 510 minutes with 9 flights. A
    // statement that changed nothing leaves the total as it was.
    if (mTotal && written.changed > 0) {
        mTotal->minutes += after - before;
        mTotal->flights += change == Change::Added ? 1 : change == Change::Removed ? -1 : 0;
    }
    return written;
}

qint64 FlightStore::addFlight(const FlightRecord &flight)
{
    const qint64 num = writeFlight(Change::Added, 0, insertFlight, flightValues(flight)).rowId;
    announce([&] { emit flightAdded(num); });
    return num;
}

void FlightStore::addFlights(const QList<FlightRecord> &flights)
{
    // If any add throws, the batch is destroyed before commit, so no flight from the list is kept.
    Batch batch(*this);
    for (const FlightRecord &flight : flights)
        batch.add(flight);
    batch.commit();
}

FlightStore::Batch::Batch(FlightStore &store)
    : mStore(store)
{
    // Checked before the transaction opens, as inTransaction() does.
    mStore.mConnection->checkSameFile();
    mTransaction = std::make_unique<SqliteTransaction>(mStore.mConnection->file());
    // One prepared INSERT is reused for every add().
    mInsert = std::make_unique<SqliteStatement>(mStore.mConnection->file(), insertFlight);
}

// The statement goes first, then the transaction it ran in, which rolls back unless committed.
FlightStore::Batch::~Batch() = default;

void FlightStore::Batch::add(const FlightRecord &flight)
{
    mInsert->run(flightValues(flight));
}

void FlightStore::Batch::commit()
{
    // The statement is released before the commit, in the same order as the destructor.
    mInsert.reset();
    mTransaction->commit();
    // The batch does not track minutes per flight, so the total is dropped and read again on
    // demand.
    mStore.mTotal.reset();
    mStore.announce([&] { emit mStore.everythingChanged(); });
}

void FlightStore::updateFlight(qint64 num, const FlightRecord &flight)
{
    const int changed =
        writeFlight(Change::Changed, num,
                    QStringLiteral("UPDATE Tbl_Vols SET Date = ?, Avion = ?, Type = ?, "
                                   "\"Société\" = ?, \"Durée\" = ?, Vol = ?, Commentaires = ? "
                                   "WHERE Num = ?"),
                    flightValues(flight) << num)
            .changed;
    // The transaction has already committed with no change; no signal is emitted.
    if (changed == 0)
        throw EngineError(noCurrentRecord);
    announce([&] { emit flightChanged(num); });
}

bool FlightStore::removeFlight(qint64 num)
{
    // No signal is emitted when nothing was deleted.
    if (writeFlight(Change::Removed, num, QStringLiteral("DELETE FROM Tbl_Vols WHERE Num = ?"),
                    {num})
            .changed == 0)
        return false;
    announce([&] { emit flightRemoved(num); });
    return true;
}

std::optional<CarriedHours> FlightStore::carriedHours() const
{
    // The outer optional records whether the table was read, and the inner one whether it held
    // usable hours, so a logbook without them is not queried again.
    if (mCarriedHours)
        return *mCarriedHours;
    std::optional<CarriedHours> read;
    // The table's existence is checked first because a SELECT on a missing table would raise an
    // error.
    const bool made = firstRow(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' "
                                              "AND name = ?"),
                               {carriedHoursTable})
                          .has_value();
    // Only the row with Num 1 is read; setCarriedHours() writes that row.
    const auto row = made ? firstRow(QStringLiteral("SELECT Solo, Double, Arretees_Au FROM %1 "
                                                    "WHERE Num = 1")
                                         .arg(carriedHoursTable),
                                     {})
                          : std::nullopt;
    if (row) {
        const auto solo = carriedMinutes(row->at(0));
        const auto dual = carriedMinutes(row->at(1));
        const QDate date = StoredDate::read(row->at(2));
        // The table's checks keep anything else out, unless a program bypassed them.
        if (solo && dual && date.isValid())
            read = CarriedHours{*solo, *dual, date};
    }
    mCarriedHours = read;
    return read;
}

void FlightStore::setCarriedHours(const CarriedHours &hours)
{
    inTransaction([&] {
        // The table is created in the same transaction as the row, so a failure leaves neither.
        LogbookSchema::declaration().createOptional(mConnection->file(), carriedHoursTable);
        SqliteStatement(mConnection->file(),
                        QStringLiteral("INSERT OR REPLACE INTO %1 (Num, Solo, Double, Arretees_Au) "
                                       "VALUES (1, ?, ?, ?)")
                            .arg(carriedHoursTable))
            .run({hours.soloMinutes, hours.dualMinutes, hours.countedUpTo});
    });
    // The cache is set only after the transaction has committed.
    mCarriedHours = hours;
    announce([&] { emit carriedHoursChanged(); });
}

void FlightStore::replaceContents(const QString &sourcePath)
{
    mConnection->checkSameFile();
    {
        // The source is opened read-only in an inner scope, so it is closed before the caches are
        // cleared and the change is announced.
        SqliteFile source(sourcePath, SqliteFile::Mode::ReadOnly);
        // The copy's own loop waits for another program's lock.
        DatabaseCopy::replaceContents(source, mConnection->file(),
                                      LogbookConnection::busyTimeoutMs);
    }
    // Both caches belong to the replaced contents and are dropped.
    mTotal.reset();
    mCarriedHours.reset();
    announce([&] { emit everythingChanged(); });
}

bool FlightStore::hasAircraft() const
{
    return firstRow(QStringLiteral("SELECT 1 FROM Tbl_Avions LIMIT 1"), {}).has_value();
}

QStringList FlightStore::registrations() const
{
    QStringList result;
    for (const QVariantList &row :
         rows(QStringLiteral("SELECT Avion FROM Tbl_Avions ORDER BY rowid")))
        result << row[0].toString();
    return result;
}

std::optional<AircraftRecord> FlightStore::aircraft(const QString &registration) const
{
    const auto row = firstRow(QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM "
                                             "Tbl_Avions WHERE Avion = ? ORDER BY rowid LIMIT 1"),
                              {registration});
    if (!row)
        return std::nullopt;
    return aircraftFrom(*row, 0);
}

std::vector<RegisteredAircraft> FlightStore::aircraftRegister() const
{
    std::vector<RegisteredAircraft> result;
    for (const QVariantList &row :
         rows(QStringLiteral("SELECT rowid, Avion, Type_Avion, \"Société\" FROM Tbl_Avions "
                             "ORDER BY Avion DESC")))
        result.push_back({row[0].toLongLong(), aircraftFrom(row, 1)});
    return result;
}

std::optional<AircraftRecord> FlightStore::registeredAircraft(qint64 rowId) const
{
    const auto row = firstRow(QStringLiteral("SELECT Avion, Type_Avion, \"Société\" FROM "
                                             "Tbl_Avions WHERE rowid = ?"),
                              {rowId});
    if (!row)
        return std::nullopt;
    return aircraftFrom(*row, 0);
}

QStringList FlightStore::aircraftTypes() const
{
    QStringList result;
    for (const QVariantList &row :
         rows(QStringLiteral("SELECT Type_Avion FROM Tbl_Avions WHERE Type_Avion IS NOT NULL "
                             "ORDER BY Type_Avion DESC")))
        result << row[0].toString();
    return result;
}

qint64 FlightStore::addAircraft(const AircraftRecord &aircraft)
{
    return write(QStringLiteral(
                     "INSERT INTO Tbl_Avions (Avion, Type_Avion, \"Société\") VALUES (?,?,?)"),
                 aircraftValues(aircraft))
        .rowId;
}

void FlightStore::updateAircraft(qint64 rowId, const AircraftRecord &aircraft)
{
    const int changed = write(QStringLiteral("UPDATE Tbl_Avions SET Avion = ?, Type_Avion = ?, "
                                             "\"Société\" = ? WHERE rowid = ?"),
                              aircraftValues(aircraft) << rowId)
                            .changed;
    if (changed == 0)
        throw EngineError(noCurrentRecord);
}

void FlightStore::removeAircraft(qint64 rowId)
{
    // Unlike updateAircraft(), the count of changed rows is ignored, so a rowid with no aircraft
    // raises nothing.
    write(QStringLiteral("DELETE FROM Tbl_Avions WHERE rowid = ?"), {rowId});
}
