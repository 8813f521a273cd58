// qlytool's figures and dump on a 32767 x 30 sheet file, each run as a
// program of its own, against a program that only reads the same file; its
// CSV export and import of that sheet against its figures; qlytool's start
// (--help, figures of a 40 x 30 sheet) against a bare Qt Core program: the
// wall-clock time and the peak memory of each run. Beside them, the
// gradebook window's memory after opening the large sheet and after typing
// scores into it.
#include "BenchSheets.h"
#include "GradeCalculation.h"
#include "GradeExport.h"
#include "ProcessRun.h"
#include "SheetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int students = 32767;
constexpr int assignments = 30;
constexpr int smallStudents = 40;
// Scores typed into the window before its memory is taken again.
constexpr int typedScores = 500;

QTemporaryDir& fileFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The benchmark sheet of a size as a sheet file, written once.
QString sheetFileOf(int sheetStudents)
{
    const QString file = fileFolder().filePath(
        QStringLiteral("sheet-%1x%2.qly").arg(sheetStudents).arg(assignments));
    if (!QFile::exists(file)) {
        QString error;
        if (!writeSheetFile(file, benchSheet(sheetStudents, assignments), &error))
            qFatal("cannot write the benchmark sheet: %s", qPrintable(error));
    }
    return file;
}

const QString& sheetFile()
{
    static const QString path = sheetFileOf(students);
    return path;
}

// The large sheet as its export, for the import to read back.
const QString& csvFile()
{
    static const QString path = [] {
        const QString file = fileFolder().filePath(QStringLiteral("sheet.csv"));
        const GradeSheet& sheet = benchSheet(students, assignments);
        QString error;
        if (!writeGradesFile(file, sheet, recalcSheet(sheet, GradingScale()), ExportOptions(),
                             &error))
            qFatal("cannot write the benchmark export: %s", qPrintable(error));
        return file;
    }();
    return path;
}

// The window's resident memory after opening the large sheet and after
// typing scores into it, from a program of its own.
void windowMemory(benchmark::State& state)
{
    double opened = 0;
    double typed = 0;
    for (auto _ : state) {
        const std::optional<QList<QByteArray>> fields =
            runForFields(QStringLiteral(QUILLERY_WINDOW_MEMORY_PATH),
                         {sheetFile(), QString::number(typedScores)}, 2, 600000);
        if (!fields) {
            state.SkipWithError("the window's memory was not measured");
            return;
        }
        opened = (*fields)[0].toDouble() / 1024;
        typed = (*fields)[1].toDouble() / 1024;
    }
    state.counters["opened_MB"] = opened;
    state.counters["typed_MB"] = typed;
}

[[maybe_unused]] const bool registered = [] {
    const std::string size = '/' + sizeName({students, assignments});
    const QString qlytool = QStringLiteral(QLYTOOL_PATH);
    const auto addRun = [](const std::string& name, std::function<QStringList()> command,
                           int launches = 1) {
        return benchmark::RegisterBenchmark(name.c_str(),
                                            [command, launches](benchmark::State& state) {
                                                runMeasured(state, command(), launches);
                                            })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    const auto add = [&](const std::string& name, std::function<QStringList()> command) {
        return addRun(name + size, std::move(command));
    };
    // The runs of figures, export and import, a quarter of a second each,
    // are set against each other by the median of their repetitions: twice
    // the usual number, so that the median is steady.
    constexpr int pairedRepetitions = 20;
    add("read_only", [] {
        return QStringList{QStringLiteral(QUILLERY_READ_SHEET_PATH), sheetFile()};
    });
    add("qlytool_figures", [qlytool] {
        return QStringList{qlytool, QStringLiteral("figures"), sheetFile()};
    })->Repetitions(pairedRepetitions);
    add("qlytool_dump", [qlytool] {
        return QStringList{qlytool, QStringLiteral("dump"), sheetFile()};
    });
    add("qlytool_export", [qlytool] {
        return QStringList{qlytool, QStringLiteral("export"), sheetFile(), QStringLiteral("--out"),
                           fileFolder().filePath(QStringLiteral("export.csv"))};
    })->Repetitions(pairedRepetitions);
    // The export read back into the same sheet, which it leaves as it is.
    add("qlytool_import", [qlytool] {
        return QStringList{qlytool,   QStringLiteral("import"), sheetFile(),
                           csvFile(), QStringLiteral("--out"),  sheetFile()};
    })->Repetitions(pairedRepetitions);

    // The start: a program that starts and prints a line, against qlytool's
    // usage and its figures of a small sheet.
    const std::string small = '/' + sizeName({smallStudents, assignments});
    constexpr int startLaunches = 25;
    addRun(
        "bare_core", [] { return QStringList{QStringLiteral(QUILLERY_BARE_CORE_PATH)}; },
        startLaunches);
    addRun(
        "qlytool_help",
        [qlytool] {
            return QStringList{qlytool, QStringLiteral("--help")};
        },
        startLaunches);
    addRun(
        "qlytool_figures" + small,
        [qlytool] {
            return QStringList{qlytool, QStringLiteral("figures"), sheetFileOf(smallStudents)};
        },
        startLaunches);

    // A few seconds a run; its least memory of three is as steady as of ten.
    benchmark::RegisterBenchmark(("window_memory" + size).c_str(), windowMemory)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
