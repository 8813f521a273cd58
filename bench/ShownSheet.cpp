/*
 * Brings up an active window or ends the program, then fills it with a sheet and scrolls it.
 */
#include "ShownSheet.h"

#include "BenchSheets.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

BenchWindow::BenchWindow()
{
    window.setApplicationFolder(folder.path());
    window.setScreenSize(QSize(1024, 768));
    window.load();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("the benchmark window did not become active");
}

ShownSheet::ShownSheet(int students, int assignments)
{
    window.document().sheet = benchSheet(students, assignments);
    window.refreshSheet();
    bar = window.findChild<QScrollBar*>(QStringLiteral("vsbS"));
    // Halves in whole numbers, so a maximum of 41 gives 20; 0 or 1 gives 1.
    middle = std::max(1, bar->maximum() / 2);
    bar->setValue(middle);
    // Handles events already queued, keeping them out of the caller's first timed step.
    QCoreApplication::processEvents();
}
