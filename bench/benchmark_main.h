#pragma once
// The main of the list benchmarks: the application object the list draws with, then Google
// Benchmark with the command line's options.

#include "bench/bench_app.h"

#include <benchmark/benchmark.h>

template <typename App = QGuiApplication>
int run_benchmarks(int argc, char** argv)
{
    const auto app = start_bench_app<App>(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
