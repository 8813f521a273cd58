// A test helper that types scores into a sheet through the window, the way
// the teacher does, until it is killed. It opens SHEET.qly in a window whose
// settings live in FOLDER, then for each of COUNT changes clicks a cell,
// types a score and presses Enter, waits until the window's recovery file
// holds that change and prints
//
//     <change number> <SHA-256 of the sheet's compact form, in hex>
//
// (change 0: the sheet as opened). The changes are the same at every run,
// and each types what its cell does not hold.
//
//     quillery_recovery_editor FOLDER SHEET.qly COUNT

#include "CompactSheet.h"
#include "DialogService.h"
#include "MainWindow.h"
#include "MenuCommands.h"
#include "SheetRecovery.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The changes never ask anything: a dialog is a fault of the helper.
class NoDialogs : public DialogService
{
public:
    Reply message(const QString& prompt, Buttons, Icon, const QString&,
                  std::optional<Reply>) override
    {
        refuse(prompt);
    }
    int ask(const QString& prompt, const QString&, const QStringList&, int, int, Icon) override
    {
        refuse(prompt);
    }
    QString input(const QString& prompt, const QString&, const QString&) override
    {
        refuse(prompt);
    }
    std::optional<QString> inputOrCancel(const QString& prompt, const QString&,
                                         const QString&) override
    {
        refuse(prompt);
    }
    QString openFile(const QString& title, const QString&, const QString&) override
    {
        refuse(title);
    }
    QString saveFile(const QString& title, const QString&, const QString&) override
    {
        refuse(title);
    }
    QString chooseFolder(const QString& title, const QString&) override { refuse(title); }
    FontChoice chooseFont(const FontChoice&) override { refuse(QStringLiteral("font")); }
    bool confirmPlan(const QString& title, const QString&, const std::vector<PlanSection>&,
                     const QString&) override
    {
        refuse(title);
    }
    bool chooseOptions(const QString& title, const QString&, std::vector<Choice>&,
                       const QString&) override
    {
        refuse(title);
    }
    bool editPolicy(const QString& title, PolicyForm&, const PolicyReviewer&) override
    {
        refuse(title);
    }
    WaitEnd waitFor(const QString& title, const QString&, const std::function<bool()>&,
                    std::chrono::milliseconds, const std::function<int()>&) override
    {
        refuse(title);
    }
    void showText(const QString& title, const QString&) override { refuse(title); }

private:
    [[noreturn]] static void refuse(const QString& what)
    {
        std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(what));
        std::exit(3);
    }
};

void printState(int change, const GradeSheet& sheet)
{
    const QByteArray hash =
        QCryptographicHash::hash(encodeCompactSheet(sheet), QCryptographicHash::Sha256);
    std::printf("%d %s\n", change, hash.toHex().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: quillery_recovery_editor FOLDER SHEET.qly COUNT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString sheetPath = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);

    NoDialogs dialogs;
    MainWindow window(&dialogs);
    window.setApplicationFolder(folder);
    window.setScreenSize(QSize(1024, 768));
    window.load();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 4;
    openSheetFileCommand(window, sheetPath);
    const GradeSheet& sheet = window.document().sheet;
    printState(0, sheet);

    QWidget* surface = window.centralWidget();
    QWidget* entry = window.findChild<QWidget*>(QStringLiteral("txtEnter"));
    SheetRecovery& recovery = window.recovery();
    std::mt19937 random(30);
    for (int change = 1; change <= count; ++change) {
        // A shown cell (the grid shows 10 assignments and 20 students at
        // least) and a score within its point value, or "E".
        const int assignment = int(random() % std::min(10, sheet.assignmentCount())) + 1;
        const int student = int(random() % std::min(20, sheet.studentCount())) + 1;
        // Never what the cell holds, so that every change is one.
        const QString shown = sheet.score(assignment - 1, student - 1).displayText();
        int score = int(random() % 12);
        auto text = [](int score) {
            return score == 11 ? QStringLiteral("E") : QString::number(score);
        };
        if (text(score) == shown)
            score = (score + 1) % 12;
        const QString typed = text(score);
        QTest::mouseClick(surface, Qt::LeftButton, {},
                          QPoint(150 + 30 * (assignment - 1) + 10, 14 * student + 5));
        const quint64 before = recovery.changeCount();
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
        // The window notes the change once back in its loop, then writes it.
        while (recovery.changeCount() == before || recovery.writtenCount() < recovery.changeCount())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        printState(change, sheet);
    }
    return 0;
}
