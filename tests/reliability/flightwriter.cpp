// Adds flights to a logbook the way the add-flight form does (the seven fields through the
// flight store) and prints "Num round n" once each save returned.
// Usage: flightwriter <database> <round> [count]; without a count it writes until killed.
#include "data/store/flightstore.h"
#include "sampleflight.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: flightwriter <database> <round> [count]\n");
        return 2;
    }
    const int round = QString::fromLocal8Bit(argv[2]).toInt();
    const int count = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : -1;

    FlightStore store(QString::fromLocal8Bit(argv[1]));
    for (int n = 0; count < 0 || n < count; ++n) {
        const SampleFlight flight = SampleFlight::make(round, n);
        const qint64 num = store.addFlight({flight.date, flight.avion, flight.type, flight.societe,
                                            qint64(flight.duree), flight.vol, flight.commentaires});
        std::printf("%lld %d %d\n", static_cast<long long>(num), round, n);
        std::fflush(stdout);
    }
    return 0;
}
