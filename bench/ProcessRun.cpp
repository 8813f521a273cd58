#include "ProcessRun.h"

#include <QProcess>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

struct Measured
{
    double seconds = 0;
    double peakMegabytes = 0;
    int exitStatus = -1;
};

// One run of the program through quillery_measure.
std::optional<Measured> measure(const QStringList& command)
{
    const std::optional<QList<QByteArray>> fields =
        runForFields(QStringLiteral(QUILLERY_MEASURE_PATH), command, 3, 120000);
    if (!fields)
        return std::nullopt;
    return Measured{(*fields)[0].toDouble() / 1e9, (*fields)[1].toDouble() / 1024,
                    (*fields)[2].toInt()};
}

} // namespace

std::optional<QList<QByteArray>> runForFields(const QString& program, const QStringList& arguments,
                                              qsizetype fieldCount, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != fieldCount)
        return std::nullopt;
    return fields;
}

void runMeasured(benchmark::State& state, const QStringList& command, int launches)
{
    double peak = std::numeric_limits<double>::max();
    for (auto _ : state) {
        std::vector<double> times;
        // Launch -1 warms up and is not counted: these machines page out
        // memory left alone for a few seconds, the page cache of the
        // program's files and of the files it reads included, so the first
        // launch after the other benchmarks may wait for the disk.
        for (int launch = -1; launch < launches; ++launch) {
            const std::optional<Measured> run = measure(command);
            if (!run || run->exitStatus != 0) {
                state.SkipWithError("the program did not run to success");
                return;
            }
            if (launch < 0)
                continue;
            times.push_back(run->seconds);
            peak = std::min(peak, run->peakMegabytes);
        }
        const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        state.SetIterationTime(*middle);
    }
    state.counters["peak_MB"] = peak;
}
