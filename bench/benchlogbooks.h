#pragma once

#include "logbookgenerator.h"

#include <QString>

// The logbooks every benchmark of a run shares: 100,000 flights in each shape, each in a
// program folder of its own, made once per run.
namespace BenchLogbooks {
constexpr int flights = 100000;

// The program folder of a shape; its Zivada.mdb is only read.
QString folder(LogbookShape shape);
// A fresh program folder holding a copy of the shape's logbook, for benchmarks that write.
QString scratchFolder(LogbookShape shape);
QString databaseIn(const QString &folder);
} // namespace BenchLogbooks
