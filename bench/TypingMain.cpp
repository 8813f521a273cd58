// Types scores into the window the way the teacher does, back to back, on a
// benchmark sheet, and prints what it measured; a program of its own, so
// that the window, its threads and what they allocated are gone before the
// next benchmark runs.
//
//     quillery_typing STUDENTS ASSIGNMENTS COUNT recovering|unrecovered|write
//
// recovering: COUNT typed scores with the window's recovery file kept as
// usual; prints the mean wall-clock time of a typed score in nanoseconds
// and the longest time from a score typed to its recovery write on the disk
// (as the window learns of it, which is never sooner) in milliseconds.
// unrecovered: the same with the window's recovery unhooked; prints the mean
// and 0. write: COUNT recovery writes of the sheet by themselves, as the
// writer's thread makes them; prints their mean and 0.
#include "BenchSheets.h"
#include "FontFaces.h"
#include "MainWindow.h"
#include "RecoveryFile.h"
#include "SheetRecovery.h"
#include "ShownSheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>

namespace {

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The benchmark window showing the sheet, its recovery file in the
// window's fresh folder.
struct TypingWindow : BenchWindow
{
    TypingWindow(int students, int assignments, bool recovering)
    {
        window.document().sheet = benchSheet(students, assignments);
        window.refreshSheet();
        if (!recovering)
            QObject::disconnect(&window, &MainWindow::documentChanged, &window.recovery(), nullptr);
        entry = window.findChild<QLineEdit*>(QStringLiteral("txtEnter"));
        QCoreApplication::processEvents();
    }

    // Types a score into the first shown cell (a click, the digit over the
    // cell's value, Enter), 0 and 1 by turns so that each is a change; then
    // the window takes its events.
    void typeScore()
    {
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(160, 19));
        entry->selectAll();
        QTest::keyClicks(entry, ++typed % 2 ? QStringLiteral("1") : QStringLiteral("0"));
        QTest::keyClick(entry, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QLineEdit* entry = nullptr;
    int typed = 0;
};

int typeScores(int students, int assignments, int count, bool recovering)
{
    TypingWindow typing(students, assignments, recovering);
    SheetRecovery& recovery = typing.window.recovery();
    std::deque<std::pair<quint64, Clock::time_point>> waiting; // change, when typed
    double longest = 0;
    auto seeWritten = [&] {
        while (!waiting.empty() && waiting.front().first <= recovery.writtenCount()) {
            longest = std::max(longest, nanosecondsSince(waiting.front().second) / 1e6);
            waiting.pop_front();
        }
    };
    double typingTime = 0;
    for (int score = 0; score < count; ++score) {
        const Clock::time_point start = Clock::now();
        typing.typeScore();
        typingTime += nanosecondsSince(start);
        if (recovering) {
            waiting.emplace_back(recovery.changeCount(), start);
            seeWritten();
        }
    }
    while (!waiting.empty()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        seeWritten();
    }
    std::printf("%.0f %.3f\n", typingTime / count, longest);
    return 0;
}

int writeRecoveries(int students, int assignments, int count)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.recovery"));
    RecoveryData data;
    data.document.sheet = benchSheet(students, assignments);
    data.changedAt = QDateTime::currentDateTimeUtc();
    QString error;
    const Clock::time_point start = Clock::now();
    for (int write = 0; write < count; ++write) {
        if (!writeRecoveryFile(path, data, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    std::printf("%.0f 0\n", nanosecondsSince(start) / count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useFaceStandIns();
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: quillery_typing STUDENTS ASSIGNMENTS COUNT "
                             "recovering|unrecovered|write\n");
        return 2;
    }
    const int students = std::atoi(argv[1]);
    const int assignments = std::atoi(argv[2]);
    const int count = std::max(1, std::atoi(argv[3]));
    if (std::strcmp(argv[4], "write") == 0)
        return writeRecoveries(students, assignments, count);
    return typeScores(students, assignments, count, std::strcmp(argv[4], "recovering") == 0);
}
