// qlytool's figures and dump on a 32767 x 30 sheet file, each run as a
// program of its own, against a program that only reads the same file: the
// wall-clock time and the peak memory of each run.
#include "BenchSheets.h"
#include "ProcessRun.h"
#include "SheetFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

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

[[maybe_unused]] const bool registered = [] {
    const std::string size = '/' + sizeName({students, assignments});
    const QString qlytool = QStringLiteral(QLYTOOL_PATH);
    const auto add = [&](const std::string& name, std::function<QStringList()> command) {
        benchmark::RegisterBenchmark(
            (name + size).c_str(),
            [command](benchmark::State& state) { runMeasured(state, command()); })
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
