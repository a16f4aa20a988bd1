#pragma once

#include <QString>

// The two ways a large logbook is laid out on disk: flights entered day after day, so the
// table order follows the dates (a real pilot's), or entered in random date order, the worst
// case for the date index.
enum class LogbookShape { DateOrder, RandomOrder };

QString shapeName(LogbookShape shape);

// Writes a large logbook for benchmarks: the real schema, 50 aircraft, and `flights` flights
// spread over the 40 years before December 2026. The same arguments always give the same file.
void generateLogbook(const QString &path, int flights,
                     LogbookShape shape = LogbookShape::RandomOrder, unsigned seed = 20261211);
