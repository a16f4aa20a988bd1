// make-access-logbook <file>: writes the sample old logbook as an Access (Jet 4) file, for the
// scenarios that start the real program on one.
#include "jet4writer.h"
#include "samplelogbook.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-access-logbook <file>\n");
        return 2;
    }
    try {
        Jet4Writer writer;
        writer.addTable(Jet4Writer::flightsTable(SampleLogbook::flights(), 40002));
        writer.addTable(Jet4Writer::aircraftTable(SampleLogbook::aircraft()));
        writer.write(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
