// qlytool's figures and dump on a 32767 x 30 sheet file, each run as a
// program of its own, against a program that only reads the same file: the
// wall-clock time and the peak memory of each run.
#include "BenchSheets.h"
#include "SheetFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int students = 32767;
constexpr int assignments = 30;

const QString& sheetFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("sheet.qly"));
        QString error;
        if (!writeSheetFile(file, benchSheet(students, assignments), &error))
            qFatal("cannot write the benchmark sheet: %s", qPrintable(error));
        return file;
    }();
    return path;
}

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

void runProgram(benchmark::State& state, const QStringList& command)
{
    double peak = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const std::optional<Measured> run = measure(command);
        if (!run || run->exitStatus != 0) {
            state.SkipWithError("the program did not run to success");
            return;
        }
        state.SetIterationTime(run->seconds);
        peak = std::min(peak, run->peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

[[maybe_unused]] const bool registered = [] {
    const std::string size = '/' + sizeName({students, assignments});
    const QString qlytool = QStringLiteral(QLYTOOL_PATH);
    const auto add = [&](const std::string& name, std::function<QStringList()> command) {
        benchmark::RegisterBenchmark(
            (name + size).c_str(),
            [command](benchmark::State& state) { runProgram(state, command()); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    add("read_only", [] {
        return QStringList{QStringLiteral(QUILLERY_READ_SHEET_PATH), sheetFile()};
    });
    add("qlytool_figures", [qlytool] {
        return QStringList{qlytool, QStringLiteral("figures"), sheetFile()};
    });
    add("qlytool_dump", [qlytool] {
        return QStringList{qlytool, QStringLiteral("dump"), sheetFile()};
    });
    return true;
}();

} // namespace
