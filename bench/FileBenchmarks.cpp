// Writing and reading a 1000 x 200 sheet file, against writing and reading
// the same number of bytes with plain buffered file I/O, record by record.
#include "BenchSheets.h"
#include "SheetFile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace {
constexpr int students = 1000;
constexpr int assignments = 200;
constexpr qint64 recordSize = 128;

QString benchFile(const char* name)
{
    // Shared by the four benchmarks and removed with its contents at program exit. Their
    // repetitions may interleave, so each one uses a file name of its own.
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

QByteArray sheetBytes()
{
    // Encoded on the first call only. The plain benchmarks move these very bytes, and all four
    // report their throughput from this size.
    static const QByteArray bytes = [] {
        QByteArray encoded;
        encodeSheet(benchSheet(students, assignments), encoded, nullptr);
        return encoded;
    }();
    return bytes;
}

void writeSheet(benchmark::State& state)
{
    const GradeSheet& sheet = benchSheet(students, assignments);
    const QString path = benchFile("sheet.qly");
    QString error;
    for (auto _ : state) {
        if (!writeSheetFile(path, sheet, &error))
            state.SkipWithError(error.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * sheetBytes().size());
}

void readSheet(benchmark::State& state)
{
    const QString path = benchFile("sheet-read.qly");
    // Written once before the timed loop, so that only reading is measured.
    writeSheetFile(path, benchSheet(students, assignments), nullptr);
    QString error;
    for (auto _ : state) {
        // A new sheet each time, so an iteration also pays for filling and destroying it, as
        // opening a file would.
        GradeSheet sheet;
        if (!readSheetFile(path, sheet, &error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(state.iterations() * sheetBytes().size());
}

void plainWrite(benchmark::State& state)
{
    const QByteArray bytes = sheetBytes();
    const std::string path = benchFile("plain.bin").toStdString();
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (qint64 at = 0; at < bytes.size(); at += recordSize)
            out.write(bytes.constData() + at, recordSize);
        // Closing hands the rest of the stream's buffer to the system, within the iteration's
        // time.
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void plainRead(benchmark::State& state)
{
    const QByteArray bytes = sheetBytes();
    const std::string path = benchFile("plain-read.bin").toStdString();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
    }
    // Allocated once outside the loop, so the baseline reads into memory it already has.
    QByteArray read(bytes.size(), '\0');
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        for (qint64 at = 0; at < read.size(); at += recordSize)
            in.read(read.data() + at, recordSize);
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Runs during static initialisation, before main starts the benchmarks. RatioReporter looks these
// names up exactly, and their "file_" and "plain_" prefixes make it take wall-clock time; the size
// in them is literal text, to be kept in step with the constants above.
[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("file_write/1000x200", writeSheet)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain_write/1000x200", plainWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("file_read/1000x200", readSheet)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain_read/1000x200", plainRead)->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace
