// Runs every benchmark, then prints the ratios worked out from this run.
#include "FontFaces.h"
#include "RatioReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The window draws offscreen, with the program's fonts; the application
    // also gives the sort the locale's collation.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useFaceStandIns();
    // The offscreen platform's note on size hints would come at every window.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.contains(QLatin1String("propagateSizeHints")))
                previous(type, context, text);
        });
    QApplication app(argc, argv);
    // Ten repetitions unless told otherwise; the ratios use the fastest, the
    // one the other processes of the machine disturbed least. The
    // repetitions of all benchmarks run in a random order among each other,
    // so that a spell when the machine is slow falls on both sides of a ratio
    // alike, not on one benchmark's repetitions all together.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=10";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    for (std::string* option : {&repetitions, &interleaving}) {
        const std::string flag = option->substr(0, option->find('='));
        if (std::none_of(arguments.begin(), arguments.end(),
                         [&flag](const char* a) { return std::string(a).rfind(flag, 0) == 0; }))
            arguments.push_back(option->data());
    }
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printRatios() ? 0 : 1;
}
