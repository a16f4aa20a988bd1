#pragma once

#include "data/store/aircraftrecord.h"
#include "data/store/carriedhours.h"
#include "data/store/flightkey.h"
#include "data/store/flightrecord.h"
#include "data/store/flightrows.h"
#include "data/store/flightsearchrows.h"
#include "data/store/flightselection.h"
#include "data/store/flighttotals.h"
#include "data/store/hourstotal.h"
#include "data/store/registeredaircraft.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QObject>
#include <QStringList>
#include <vector>

class LogbookConnection;
class SqliteStatement;
class SqliteTransaction;

// How many flights the logbook holds and their minutes, as the engine's TOTAL() adds them up
// (Null adds nothing, a text adds the number it begins with).
struct LogbookTotal
{
    qint64 flights = 0;
    double minutes = 0;
};

// The one way to the logbook's flights and aircraft register: every read a window makes and
// every write, each with bound values. Each write runs in a transaction of its own and is then
// announced: which flight was added, changed or removed, or that everything changed after a
// bulk add or a restore, so each window that shows flights follows it. Engine errors raise
// EngineError (isBusy() when another program holds the file, isFileReplaced() when the file is
// no longer the one opened).
class FlightStore : public QObject
{
    Q_OBJECT

public:
    // Opens the logbook; raises EngineError when it cannot be used.
    explicit FlightStore(const QString &path, QObject *parent = nullptr);
    ~FlightStore() override;

    const QString &path() const;

    // The number of every flight in the grid's order read backwards: earlier dates first, and
    // among equal dates the lower number first. The date index alone answers it.
    std::vector<qint64> flightNumsByDate() const;
    // How many flights that order puts after the flight numbered num.
    qint64 flightsAfter(qint64 num) const;
    // The flights numbered `nums`, in that order, with every column; a number no flight has
    // gives a row of Nulls.
    FlightRows flightRows(const std::vector<qint64> &nums) const;
    // Read once, then kept by difference as the store writes each flight.
    LogbookTotal total() const;
    // The flights numbered `nums` counted as total() counts the logbook; a number no flight
    // has counts nothing. One pass over the numbers' span of the table.
    LogbookTotal flightsTotal(std::vector<qint64> nums) const;
    // What a search looks at in every flight, in the order of their numbers: one pass.
    FlightSearchRows flightSearchRows() const;
    // The same for the flight numbered num.
    FlightSearchRows flightSearchRow(qint64 num) const;
    // A flight by its Num, with its date as a QDate where the stored text is one.
    std::optional<FlightRecord> flight(qint64 num) const;
    // Every flight in the order of their numbers, each field as stored.
    void forEachFlight(const std::function<void(qint64 num, const FlightRecord &)> &visit) const;
    // The date, aircraft, duration and kind of every flight, read in one pass.
    FlightKeys flightKeys() const;
    // The date of the first flight in stored order that has a readable one.
    std::optional<QDate> firstFlightDate() const;

    // The flights between two dates, both included, that the selection counts.
    HoursTotal periodTotal(const QDate &start, const QDate &end,
                           const FlightSelection &selection) const;
    // The flight time of each year from the start date's year to the current one.
    std::vector<YearHours> yearlyMinutes(const QDate &start, int currentYear) const;

    // Flights added with new numbers in one transaction, a few at a time, so a long import
    // leaves its window free between them: rolled back unless committed, announced once
    // committed.
    class Batch
    {
    public:
        explicit Batch(FlightStore &store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        void add(const FlightRecord &flight);
        void commit();

    private:
        FlightStore &mStore;
        std::unique_ptr<SqliteTransaction> mTransaction;
        std::unique_ptr<SqliteStatement> mInsert;
    };

    qint64 addFlight(const FlightRecord &flight);
    // Adds every flight with a new Num in one transaction, or none.
    void addFlights(const QList<FlightRecord> &flights);
    // Raises EngineError when no flight has that Num.
    void updateFlight(qint64 num, const FlightRecord &flight);
    // False when no flight has that Num.
    bool removeFlight(qint64 num);
    // Replaces the whole logbook with the contents of the database file at `sourcePath`, in
    // one write transaction: a failure leaves it as it was.
    void replaceContents(const QString &sourcePath);

    // The hours brought from earlier logbooks; none until the pilot has typed them, nor when the
    // logbook holds them in a form no window could show. Read once, then kept.
    std::optional<CarriedHours> carriedHours() const;
    // Keeps them in the logbook, making their table the first time, and announces them.
    void setCarriedHours(const CarriedHours &hours);

    bool hasAircraft() const;
    // The registrations in stored order; a Null registration is an empty text.
    QStringList registrations() const;
    // The type and owner of the first aircraft in stored order with exactly that registration.
    std::optional<AircraftRecord> aircraft(const QString &registration) const;
    // The register for browsing, by registration from the last to the first.
    std::vector<RegisteredAircraft> aircraftRegister() const;
    std::optional<AircraftRecord> registeredAircraft(qint64 rowId) const;
    // The aircraft types of the register from the last to the first, Null ones left out.
    QStringList aircraftTypes() const;
    qint64 addAircraft(const AircraftRecord &aircraft);
    void updateAircraft(qint64 rowId, const AircraftRecord &aircraft);
    void removeAircraft(qint64 rowId);

signals:
    void flightAdded(qint64 num);
    void flightChanged(qint64 num);
    void flightRemoved(qint64 num);
    // After a bulk add or a restore: whoever shows flights reads them again.
    void everythingChanged();
    void carriedHoursChanged();

private:
    struct Written
    {
        int changed;  // rows the statement changed
        qint64 rowId; // the row an INSERT added
    };
    void announce(const std::function<void()> &notify);
    // Every row a query yields with its values bound.
    QVector<QVariantList> rows(const QString &sql, const QVariantList &values = {}) const;
    // The first row a query yields with its values bound, if any.
    std::optional<QVariantList> firstRow(const QString &sql, const QVariantList &values) const;
    // Runs write statements in one transaction on the logbook it opened.
    void inTransaction(const std::function<void()> &writes);
    // Runs one write statement in a transaction of its own.
    Written write(const QString &sql, const QVariantList &values);
    enum class Change { Added, Changed, Removed };
    // Runs a write statement on one flight (num, or the one an INSERT adds) in a transaction of
    // its own, and moves the total by what the flight counted for before and after it.
    Written writeFlight(Change change, qint64 num, const QString &sql, const QVariantList &values);
    // What one flight adds to the total's minutes; nothing when there is no such flight.
    double minutesOf(qint64 num) const;

    std::unique_ptr<LogbookConnection> mConnection;
    mutable std::optional<LogbookTotal> mTotal;
    mutable std::optional<std::optional<CarriedHours>> mCarriedHours;
};
