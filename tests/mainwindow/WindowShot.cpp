// Shows the main window with a sample sheet of 25 students and 12
// assignments, for looking at it: under a virtual X server the window stays
// up for `seconds` (for a screenshot taken from outside); with a file name it
// also saves a grab of the window there. A sheet file given after it is
// shown instead of the sample, scrolled to a first student when one is given.
//
//     quillery_window_shot WIDTH HEIGHT [SECONDS] [FILE.png] [SHEET.qly [STUDENT]]

#include "FontFaces.h"
#include "MainWindow.h"

#include "SheetFile.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

GradeSheet sampleSheet()
{
    const char* names[] = {
        "Adams, Olivia",   "Baker, Noah",   "Chen, Mei",       "Diaz, Mateo",   "Evans, Grace",
        "Fischer, Jonas",  "Garcia, Sofia", "Hughes, Liam",    "Ito, Haruto",   "Johnson, Ava",
        "Kowalski, Jakub", "Lopez, Camila", "Murphy, Aidan",   "Nguyen, Linh",  "O'Brien, Siobhan",
        "Patel, Arjun",    "Quinn, Harper", "Rossi, Lorenzo",  "Schmidt, Lena", "Turner, Ethan",
        "Underwood, Mia",  "Vargas, Diego", "Williams, Chloe", "Xu, Wei",       "Young, Benjamin",
    };
    const struct
    {
        const char* name;
        qint16 value;
    } assignments[] = {
        {"Quiz 1", 10},     {"Homework 1", 20},   {"Quiz 2", 10}, {"Lab Report 1", 50},
        {"Homework 2", 20}, {"Unit Test 1", 100}, {"Quiz 3", 10}, {"Project Draft", 50},
        {"Homework 3", 20}, {"Lab Report 2", 50}, {"Quiz 4", 10}, {"Unit Test 2", 100},
    };
    GradeSheet sheet;
    sheet.setTitle(QStringLiteral("Science 7, Period 2"));
    for (const auto& a : assignments)
        sheet.appendAssignment(QString::fromLatin1(a.name), a.value);
    int s = 0;
    for (const char* name : names) {
        const QString full = QString::fromLatin1(name);
        sheet.appendStudent(full, full.section(QLatin1Char(','), 0, 0).left(6));
        for (int a = 0; a < sheet.assignmentCount(); ++a) {
            const int value = sheet.assignmentValue(a);
            // A spread of scores from about 55% to 100%.
            const int percent = 55 + (s * 37 + a * 53 + s * a * 7) % 46;
            sheet.setScore(a, s, ScoreCell::whole(qint16(value * percent / 100)));
        }
        ++s;
    }
    sheet.setScore(2, 4, ScoreCell::text(QStringLiteral("E")));
    sheet.setScore(5, 9, ScoreCell::text(QStringLiteral("E")));
    sheet.setScore(1, 12, ScoreCell::real(17.5));
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    useFaceStandIns(); // as the program does
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillery"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [SECONDS] [FILE.png] [SHEET.qly [STUDENT]]\n",
                     argv[0]);
        return 2;
    }
    const QSize screen(QString::fromLocal8Bit(argv[1]).toInt(),
                       QString::fromLocal8Bit(argv[2]).toInt());
    const int seconds = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
    const QString file = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString sheetFile = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    const int firstStudent = argc > 6 ? QString::fromLocal8Bit(argv[6]).toInt() : 0;

    QTemporaryDir folder;
    MainWindow window;
    window.setApplicationFolder(folder.path());
    window.setScreenSize(screen);
    window.load();
    window.show();
    window.document().sheet = sampleSheet();
    window.setCaption(QStringLiteral("Science7.qly"));
    if (!sheetFile.isEmpty()) {
        QString error;
        if (!readSheetFile(sheetFile, window.document().sheet, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        window.setCaption(sheetFile.section(QLatin1Char('/'), -1));
    }
    window.refreshSheet();
    if (firstStudent > 0)
        window.findChild<QScrollBar*>(QStringLiteral("vsbS"))->setValue(firstStudent);

    QTimer::singleShot(seconds * 1000, &app, [&] {
        if (!file.isEmpty())
            window.grab().save(file);
        app.quit();
    });
    return app.exec();
}
