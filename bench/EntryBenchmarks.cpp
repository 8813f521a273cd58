// Typing scores into the loaded window, offscreen, through the keys as a
// teacher types them and with the undo history the window keeps: a typed
// score committed by moving to the next cell, a move that types nothing, and
// Ctrl+Z of a typed score, each with the painting it causes.
#include "BenchSheets.h"
#include "ShownSheet.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// The window with the entry box open on the cell in the tenth row of the
// grid's first column, in the middle of the students.
struct EntryWindow : ShownSheet
{
    EntryWindow(int students, int assignments) : ShownSheet(students, assignments)
    {
        entry = window.findChild<QLineEdit*>(QStringLiteral("txtEnter"));
        openCell();
    }

    void openCell()
    {
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(165, 14 * 10 + 6));
        QCoreApplication::processEvents();
    }

    // Down to the next student, then Up back on the next step: the two cells
    // stay in sight, so every step costs the same.
    void move(int step)
    {
        QTest::keyClick(entry, step % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
    }

    QLineEdit* entry = nullptr;
};

// A digit that neither of the two cells holds from the step before.
QString typedDigit(int step)
{
    return QString::number(1 + step % 9);
}

void typedScore(benchmark::State& state, int students, int assignments)
{
    EntryWindow shown(students, assignments);
    int step = 0;
    for (auto _ : state) {
        QTest::keyClicks(shown.entry, typedDigit(step));
        shown.move(step++);
    }
}

void moveWithoutTyping(benchmark::State& state, int students, int assignments)
{
    EntryWindow shown(students, assignments);
    // The first pass turns the two cells into typed text; later moves commit
    // nothing.
    shown.move(0);
    shown.move(1);
    int step = 0;
    for (auto _ : state)
        shown.move(step++);
}

void undoTypedScore(benchmark::State& state, int students, int assignments)
{
    EntryWindow shown(students, assignments);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClicks(shown.entry, typedDigit(step++));
        QTest::keyClick(shown.entry, Qt::Key_Return);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QTest::keySequence(&shown.window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCoreApplication::processEvents();

        state.PauseTiming();
        shown.openCell();
        state.ResumeTiming();
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const SheetSize& size : benchSizes()) {
        const std::string suffix = '/' + sizeName(size);
        for (const auto& [name, body] :
             {std::pair{"typed_score", &typedScore}, std::pair{"move_untyped", &moveWithoutTyping},
              std::pair{"undo_typed", &undoTypedScore}})
            benchmark::RegisterBenchmark((name + suffix).c_str(), body, size.students,
                                         size.assignments)
                ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
