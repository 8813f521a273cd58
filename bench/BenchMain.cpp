// Runs every benchmark, then prints the ratios worked out from this run.
#include "RatioReporter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the locale's collation for the sort
    // Five repetitions unless told otherwise; the ratios use the fastest.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* a) {
            return std::string(a).rfind("--benchmark_repetitions", 0) == 0;
        }))
        arguments.push_back(repetitions.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printRatios() ? 0 : 1;
}
