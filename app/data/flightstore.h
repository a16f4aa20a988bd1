#pragma once

#include "data/aircraftrecord.h"
#include "data/flightrecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QStringList>

class SqliteConnection;

// The logbook's flights and aircraft register for the windows: one flight found by its Num,
// flights and aircraft added, changed and removed. Each write is one statement with bound
// values in a transaction of its own; after it the store says which flight changed, so the
// grid updates that row alone. Engine errors raise EngineError (isBusy() when another
// program holds the file, isFileReplaced() when the file is no longer the one opened).
class FlightStore : public QObject
{
    Q_OBJECT

public:
    // Opens the logbook; raises EngineError when it cannot be used.
    explicit FlightStore(const QString &path, QObject *parent = nullptr);
    ~FlightStore() override;

    const QString &path() const;
    // The store's connection, for the record sets a window still reads.
    std::shared_ptr<SqliteConnection> connection() const { return mConnection; }

    // A flight by its Num, with its date as a QDate where the stored text is one.
    std::optional<FlightRecord> flight(qint64 num) const;
    qint64 addFlight(const FlightRecord &flight);
    // Raises EngineError when no flight has that Num.
    void updateFlight(qint64 num, const FlightRecord &flight);
    // False when no flight has that Num.
    bool removeFlight(qint64 num);

    bool hasAircraft() const;
    // The registrations in stored order; a Null registration is an empty text.
    QStringList registrations() const;
    // The type and owner of the first aircraft in stored order with exactly that registration.
    std::optional<AircraftRecord> aircraft(const QString &registration) const;
    // The register's rows are known by their rowid, since the table has no key of its own.
    qint64 addAircraft(const AircraftRecord &aircraft);
    void updateAircraft(qint64 rowId, const AircraftRecord &aircraft);
    void removeAircraft(qint64 rowId);

signals:
    void flightAdded(qint64 num);
    void flightChanged(qint64 num);
    void flightRemoved(qint64 num);

private:
    struct Written
    {
        int changed;  // rows the statement changed
        qint64 rowId; // the row an INSERT added
    };
    void announce(const std::function<void()> &notify);
    // The first row a query yields with its values bound, if any.
    std::optional<QVariantList> firstRow(const QString &sql, const QVariantList &values) const;
    // Runs one write statement in a transaction of its own.
    Written write(const QString &sql, const QVariantList &values);

    std::shared_ptr<SqliteConnection> mConnection;
};
