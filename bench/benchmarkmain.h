#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <QByteArray>
#include <QtGlobal>

// The main of a benchmark program: a Qt application of the kind its benchmarks need (a
// QCoreApplication for the data layer, a QApplication for windows and painting), on the
// offscreen platform unless another is asked for (the programs a benchmark starts inherit it),
// the benchmark options of the command line, the benchmarks made at run time, then every
// benchmark asked for.
template <typename Application>
int runBenchmarks(int argc, char **argv, const std::function<void()> &registerBenchmarks = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
