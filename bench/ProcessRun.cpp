#include "ProcessRun.h"

#include <QProcess>

#include <algorithm>
#include <limits>
#include <optional>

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
    QProcess process;
    process.start(QStringLiteral(QUILLERY_MEASURE_PATH), command);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    return Measured{fields[0].toDouble() / 1e9, fields[1].toDouble() / 1024, fields[2].toInt()};
}

} // namespace

void runMeasured(benchmark::State& state, const QStringList& command, int launches)
{
    double peak = std::numeric_limits<double>::max();
    for (auto _ : state) {
        double fastest = std::numeric_limits<double>::max();
        for (int launch = 0; launch < launches; ++launch) {
            const std::optional<Measured> run = measure(command);
            if (!run || run->exitStatus != 0) {
                state.SkipWithError("the program did not run to success");
                return;
            }
            fastest = std::min(fastest, run->seconds);
            peak = std::min(peak, run->peakMegabytes);
        }
        state.SetIterationTime(fastest);
    }
    state.counters["peak_MB"] = peak;
}
