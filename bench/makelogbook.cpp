// make-logbook <file> <flights> [date|random]: writes a large logbook for trying the program
// by hand and for measuring its memory; flights in random date order unless told otherwise.
#include "logbookgenerator.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool shapeGiven = argc == 4;
    if ((argc != 3 && !shapeGiven) ||
        (shapeGiven && std::strcmp(argv[3], "date") != 0 && std::strcmp(argv[3], "random") != 0)) {
        std::fprintf(stderr, "usage: make-logbook <file> <flights> [date|random]\n");
        return 2;
    }
    const LogbookShape shape = shapeGiven && std::strcmp(argv[3], "date") == 0
                                   ? LogbookShape::DateOrder
                                   : LogbookShape::RandomOrder;
    try {
        generateLogbook(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]), shape);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make-logbook: %s\n", error.what());
        return 1;
    }
    return 0;
}
