/*
 * Builds a benchmark logbook as an SQLite file. It runs the schema text, then inserts 50 aircraft
 * and the requested flights inside one transaction. Both are drawn from one Mersenne Twister
 * seeded by the caller: the fleet first, then the flights, so changing the order of draws changes
 * every logbook for a seed. The date-order shape is made by sorting the drawn flights, so both
 * shapes hold the same flights and differ only in row order.
 */
#include "logbookgenerator.h"

#include <algorithm>
#include <QDate>
#include <QFile>
#include <QStringList>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace {
// SQLITE_DONE and SQLITE_ROW are what a step returns on success, so they pass with SQLITE_OK; any
// other code throws with the connection's last message.
void check(sqlite3 *db, int result)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

struct Aircraft
{
    QString registration;
    QString type;
    QString owner;
};

QList<Aircraft> makeFleet(std::mt19937 &random)
{
    static const char *const types[] = {"DR400", "C152",        "C172", "PA28",
                                        "TB10",  "ROBIN R2160", "DA40", "PIPER J3"};
    static const char *const owners[] = {"AÉROCLUB DE L'ESSONNE", "AÉROCLUB DU POITOU",
                                         "CLUB DES AILES", "ÉCOLE DE PILOTAGE", "PRIVÉ"};
    QList<Aircraft> fleet;
    // Each aircraft takes six draws in turn: four letters, then a type, then an owner.
    for (int i = 0; i < 50; ++i) {
        QString registration = QStringLiteral("F-");
        for (int letter = 0; letter < 4; ++letter)
            registration += QChar(u'A' + int(random() % 26));
        fleet.append({registration, QString::fromUtf8(types[random() % std::size(types)]),
                      QString::fromUtf8(owners[random() % std::size(owners)])});
    }
    return fleet;
}

void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // this function returns, before the statement is stepped.
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

struct Flight
{
    QDate date;
    // Points into the fleet list, which generateLogbook keeps unchanged and alive until every
    // flight is inserted.
    const Aircraft *aircraft;
    int duree;
    bool instruction;
    const char *comment;
};

// Drawn in the same order as the flights were always drawn, so a seed keeps its logbook.
std::vector<Flight> makeFlights(std::mt19937 &random, const QList<Aircraft> &fleet, int flights)
{
    static const char *const comments[] = {
        "",        "Tours de piste", "Navigation",  "Vol local",
        "Voltige", "Lâcher solo",    "Vol de nuit", "Baptême de l'air"};
    const QDate first(1986, 12, 1);
    // The span runs from 1 December 1986 to 30 November 2026, and drawing modulo days + 1 lets
    // both end dates occur.
    const qint64 days = first.daysTo(QDate(2026, 11, 30));
    std::vector<Flight> made;
    made.reserve(size_t(flights));
    for (int i = 0; i < flights; ++i) {
        Flight flight;
        // Each flight takes five draws in this order: aircraft, date, duration, instruction,
        // comment.
        flight.aircraft = &fleet[int(random() % fleet.size())];
        flight.date = first.addDays(qint64(random() % (days + 1)));
        // 20 plus a value from 0 to 159, so every duration lies between 20 and 179.
        flight.duree = 20 + int(random() % 160);
        // A remainder of 0 marks about one flight in three, which is written as "D" and the rest
        // as "S".
        flight.instruction = random() % 3 == 0;
        flight.comment = comments[random() % std::size(comments)];
        made.push_back(flight);
    }
    return made;
}
} // namespace

QString shapeName(LogbookShape shape)
{
    return shape == LogbookShape::DateOrder ? QStringLiteral("date order")
                                            : QStringLiteral("random order");
}

void generateLogbook(const QString &path, int flights, LogbookShape shape, unsigned seed)
{
    // Removing any earlier file makes the schema run on an empty database, so the result depends
    // only on the arguments.
    QFile::remove(path);
    QFile schema(QStringLiteral(TARVELIN_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the logbook schema");

    sqlite3 *db = nullptr;
    check(db, sqlite3_open(path.toUtf8().constData(), &db));
    check(db, sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr));
    // One transaction around every insert commits all rows together instead of once per row.
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));

    std::mt19937 random(seed);
    const QList<Aircraft> fleet = makeFleet(random);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Tbl_Avions VALUES (?, ?, ?)", -1, &statement, nullptr);
    for (const Aircraft &aircraft : fleet) {
        bindText(statement, 1, aircraft.registration);
        bindText(statement, 2, aircraft.type);
        bindText(statement, 3, aircraft.owner);
        check(db, sqlite3_step(statement));
        // Reset lets the same prepared statement take the next row, and the new binds replace the
        // old ones.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);

    std::vector<Flight> made = makeFlights(random, fleet, flights);
    // stable_sort keeps flights of the same day in their drawn order, so the date-order file is
    // also fixed by the seed.
    if (shape == LogbookShape::DateOrder)
        std::stable_sort(made.begin(), made.end(),
                         [](const Flight &a, const Flight &b) { return a.date < b.date; });
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tbl_Vols (Date, Avion, Type, \"Société\", \"Durée\", Vol, "
                       "Commentaires) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &statement, nullptr);
    // Rows are inserted in the vector's order, and that order is how the two shapes differ in the
    // table.
    for (const Flight &flight : made) {
        bindText(statement, 1, flight.date.toString(Qt::ISODate));
        bindText(statement, 2, flight.aircraft->registration);
        bindText(statement, 3, flight.aircraft->type);
        bindText(statement, 4, flight.aircraft->owner);
        sqlite3_bind_int(statement, 5, flight.duree);
        bindText(statement, 6, flight.instruction ? QStringLiteral("D") : QStringLiteral("S"));
        bindText(statement, 7, QString::fromUtf8(flight.comment));
        check(db, sqlite3_step(statement));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}
