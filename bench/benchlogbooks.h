#pragma once

#include "logbookgenerator.h"

#include <QString>

// The logbooks every benchmark of a run shares: 100,000 flights in each shape unless a
// benchmark asks for another size, each in a program folder of its own, made once per run.
namespace BenchLogbooks {
constexpr int flights = 100000;
// A long career and its imports: the stress size.
constexpr int manyFlights = 1000000;

// The program folder of a shape and size; its Zivada.mdb is only read.
QString folder(LogbookShape shape, int flights = BenchLogbooks::flights);
// A fresh program folder holding a copy of the shape's logbook, for benchmarks that write.
QString scratchFolder(LogbookShape shape, int flights = BenchLogbooks::flights);
QString databaseIn(const QString &folder);
} // namespace BenchLogbooks
