// qlytool import of CSV files just under the size an import reads, each run
// as a program of its own (the same reading and planning as the window's
// Import): its peak memory against the size of the file.
#include "CsvFile.h"
#include "ProcessRun.h"
#include "SheetFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& emptySheet()
{
    static const QString path = [] {
        const QString file = folder().filePath(QStringLiteral("empty.qly"));
        QString error;
        if (!writeSheetFile(file, GradeSheet(), &error))
            qFatal("cannot write the benchmark sheet: %s", qPrintable(error));
        return file;
    }();
    return path;
}

// A file of a line for each of 32000 students made by `line`, as far as it
// stays under the limit (a sheet holds at most 32767 students).
QString writeTable(const QString& name, const QByteArray& head,
                   const std::function<QByteArray(int)>& line)
{
    QByteArray bytes = head;
    for (int s = 0; s < 32000; ++s) {
        const QByteArray next = line(s);
        if (bytes.size() + next.size() > Csv::maxFileBytes - (qint64(1) << 20))
            break;
        bytes += next;
    }
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the benchmark table");
    return path;
}

// A grade table as a school system exports one: 32000 students and as many
// assignments as fit, 60 % whole scores, 25 % halves, 7 % "E", 8 % empty.
const QString& gradeTable()
{
    constexpr int assignments = 550;
    static const QString path = [] {
        QByteArray head = "Student,Alias";
        QByteArray points = "Points Possible,";
        for (int a = 1; a <= assignments; ++a) {
            head += ",Test " + QByteArray::number(a);
            points += ",100";
        }
        quint32 seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        return writeTable(QStringLiteral("grades.csv"), head + "\r\n" + points + "\r\n",
                          [&](int s) {
                              QByteArray line = "\"Student " + QByteArray::number(s) + ", Kim\",S" +
                                                QByteArray::number(s);
                              for (int a = 0; a < assignments; ++a) {
                                  const quint32 r = (next() >> 8) % 100;
                                  line += ',';
                                  if (r < 60)
                                      line += QByteArray::number((next() >> 8) % 101);
                                  else if (r < 85)
                                      line += QByteArray::number((next() >> 8) % 100) + ".5";
                                  else if (r < 92)
                                      line += 'E';
                              }
                              return line + "\r\n";
                          });
    }();
    return path;
}

// A roster with a long note for each student: few fields, long texts.
const QString& rosterWithNotes()
{
    static const QString path = writeTable(
        QStringLiteral("roster.csv"), "Last Name,First Name,Student ID,Email,Notes\r\n", [](int s) {
            const QByteArray id = QByteArray::number(s);
            return "Student" + id + ",Kim,S" + id + ",kim" + id + "@example.org,\"" +
                   QByteArray("Came in late, \"\"again\"\"; ").repeated(70) + "\"\r\n";
        });
    return path;
}

void importFile(benchmark::State& state, const QString& table)
{
    const QString out = folder().filePath(QStringLiteral("out.qly"));
    runMeasured(state, {QStringLiteral(QLYTOOL_PATH), QStringLiteral("import"), emptySheet(), table,
                        QStringLiteral("--out"), out, QStringLiteral("--dry-run")});
    state.counters["file_MB"] = double(QFile(table).size()) / (1 << 20);
}

[[maybe_unused]] const bool registered = [] {
    for (const auto& [name, table] : {std::pair{"qlytool_import_grades", &gradeTable},
                                      std::pair{"qlytool_import_roster", &rosterWithNotes}}) {
        benchmark::RegisterBenchmark(
            name, [table](benchmark::State& state) { importFile(state, table()); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
