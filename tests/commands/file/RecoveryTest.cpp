#include "FileCommandsFixture.h"
#include "NewSheet.h"
#include "OpenSheet.h"
#include "RecoveryFolder.h"
#include "RecoveryQuestion.h"
#include "SaveSheet.h"
#include "SheetRecovery.h"
#include "ShutDown.h"
#include "SideFilePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

const QString recoverTitle = QStringLiteral("Recover Unsaved Changes");
enum Button { Recover, Discard, Later };

class Recovery : public FileCommandsTest
{
protected:
    QString recoveryFolder() const { return TeacherFolders(appFolder()).recovery; }
    QStringList recoveryFiles() const
    {
        return QDir(recoveryFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    }

    // The grading policy each left recovery holds.
    static GradingPolicy leftPolicy()
    {
        return GradingPolicy{BlankCells::NotGraded, {{QStringLiteral("Quizzes"), 100, 1}}, {}};
    }

    // What a window that ended without saving left behind: `sheet` changed
    // at 10:42 on 19 December of this year, as the file at `file` (none for a
    // sheet never saved).
    QString leave(const GradeSheet& sheet, const QString& file = QString(),
                  QDateTime changedAt = QDateTime())
    {
        RecoveryData data;
        data.document.sheet = sheet;
        data.document.currentFile = file;
        data.document.fileTitle = fileTitleOf(file);
        data.document.saveMode = file.isEmpty() ? SaveMode::SaveAs : SaveMode::Save;
        data.document.roster = Roster({{sheet.studentCount() ? sheet.studentName(0) : QString(),
                                        QString(),
                                        {QStringLiteral("S001"), QString()}}});
        data.changedAt = changedAt.isValid()
                             ? changedAt
                             : QDateTime(QDate(QDate::currentDate().year(), 12, 19), QTime(10, 42));
        data.document.policy = leftPolicy();
        if (!file.isEmpty())
            data.stamps.take(file);
        QDir().mkpath(recoveryFolder());
        const QString path = newRecoveryFilePath(recoveryFolder());
        QString error;
        EXPECT_TRUE(writeRecoveryFile(path, data, &error)) << error.toStdString();
        return path;
    }

    // The window's own recovery file after a change of the open sheet.
    void changeAndKeep()
    {
        document.sheet.appendStudent(QStringLiteral("Typed"), QString());
        document.unsavedChanges = true;
        recovery.noteChange();
        recovery.flush();
        ASSERT_TRUE(QFileInfo::exists(recovery.filePath()));
    }

    void expectRecoveryQuestion(int index, const QString& prompt)
    {
        const ScriptedDialogService::Shown& shown = dialogs.shown(index);
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Ask);
        EXPECT_EQ(shown.prompt, prompt);
        EXPECT_EQ(shown.title, recoverTitle);
        EXPECT_EQ(shown.buttonTexts, QStringList({"Recover", "Discard", "Later"}));
        EXPECT_EQ(shown.defaultIndex, Recover);
        EXPECT_EQ(shown.escapeIndex, Later);
    }
};

// The question names the sheet by its file, else by its title, else as the
// one not saved yet, and the time of the last change.
TEST_F(Recovery, AsksAboutEachSheetByItsName)
{
    const int year = QDate::currentDate().year();
    GradeSheet titled = makeSheet(1, 1, QStringLiteral("Period 3"));
    const struct
    {
        GradeSheet sheet;
        QString file;
        QDateTime changedAt;
        QString prompt;
    } cases[] = {
        {makeSheet(1, 1), gradesFile(QStringLiteral("Math.qly")),
         QDateTime(QDate(year, 12, 19), QTime(10, 42, 59)),
         QStringLiteral("Quillery closed without saving the grade sheet Math.qly. Recover the "
                        "changes made on 19 December at 10:42?")},
        {titled, QString(), QDateTime(QDate(year, 3, 1), QTime(8, 5)),
         QStringLiteral("Quillery closed without saving the grade sheet Period 3. Recover the "
                        "changes made on 1 March at 08:05?")},
        {makeSheet(1, 1), QString(), QDateTime(QDate(year - 1, 6, 30), QTime(23, 59)),
         QStringLiteral("Quillery closed without saving the grade sheet you had not saved yet. "
                        "Recover the changes made on 30 June %1 at 23:59?")
             .arg(year - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        if (!c.file.isEmpty())
            writeSheet(c.file, c.sheet);
        const QString left = leave(c.sheet, c.file, c.changedAt);
        dialogs.expectAsk(Later);
        EXPECT_FALSE(offerLeftRecoveries(context));
        expectRecoveryQuestion(int(dialogs.shown().size()) - 1, c.prompt);
        removeRecoveryFile(left);
    }
}

// Recover puts the sheet, its roster and its ties to its file into the
// window with the changes unsaved; the window goes on with that file.
TEST_F(Recovery, RecoverOpensTheChangesUnsaved)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    writeSheet(math, makeSheet(2, 2));
    GradeSheet changed = makeSheet(3, 2);
    changed.setScore(1, 2, ScoreCell::text(QStringLiteral(u"9½")));
    const QString left = leave(changed, math);

    dialogs.expectAsk(Recover);
    EXPECT_TRUE(offerLeftRecoveries(context));

    EXPECT_EQ(document.sheet, changed);
    EXPECT_EQ(document.roster.entries().at(0).contact.id, QStringLiteral("S001"));
    EXPECT_EQ(document.currentFile, math);
    EXPECT_EQ(document.fileTitle, QStringLiteral("Math.qly"));
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_TRUE(document.unsavedChanges);
    EXPECT_EQ(view.calls(),
              QStringList({"setAssignmentScrollMaximum 2", "setStudentScrollMaximum 3",
                           "setCaption Math.qly", "resetHeadingToggles", "refreshSheet"}));
    EXPECT_EQ(readSheet(math), makeSheet(2, 2)) << "the file waits for Save";
    EXPECT_EQ(recovery.filePath(), left);
    EXPECT_TRUE(findLeftRecoveries(recoveryFolder()).empty()) << "the window holds it";

    // Save writes the recovered changes, and the recovery file goes.
    EXPECT_TRUE(saveSheet(context));
    recovery.flush();
    EXPECT_EQ(readSheet(math), changed);
    EXPECT_TRUE(recoveryFiles().isEmpty());
}

// Discard removes the file; Later, Escape among them, keeps it for next
// time. Several are asked one after another, the latest first, until one is
// recovered; a damaged one is told of first and kept aside.
TEST_F(Recovery, AsksAboutEachLeftFileInTurn)
{
    const int year = QDate::currentDate().year();
    auto at = [&](int hour) { return QDateTime(QDate(year, 12, 19), QTime(hour, 0)); };
    const QString discarded = leave(makeSheet(1, 1, QStringLiteral("Nine")), {}, at(9));
    const QString kept = leave(makeSheet(1, 1, QStringLiteral("Eleven")), {}, at(11));
    const QString escaped = leave(makeSheet(1, 1, QStringLiteral("Ten")), {}, at(10));
    const QString recovered = leave(makeSheet(2, 1, QStringLiteral("Eight")), {}, at(8));
    const QString unasked = leave(makeSheet(1, 1, QStringLiteral("Seven")), {}, at(7));
    const QString torn = recoveryFolder() + QStringLiteral("/torn.recovery");
    writeFileBytes(torn, existingFileBytes(kept).chopped(3));

    dialogs.expectMessage()
        .expectAsk(Later)
        .expectAsk(std::nullopt)
        .expectAsk(Discard)
        .expectAsk(Recover);
    EXPECT_TRUE(offerLeftRecoveries(context));

    expectShownMessage(0,
                       QStringLiteral("The recovery file %1 cannot be read: it was cut short.\n\n"
                                      "It is kept as %1.damaged, and Quillery goes on without it.")
                           .arg(torn),
                       recoverTitle, Buttons::Ok, Icon::Critical);
    QStringList titles;
    for (const QString& prompt : dialogs.prompts().mid(1))
        titles << prompt.section(u' ', 7, 7).chopped(1);
    EXPECT_EQ(titles, QStringList({"Eleven", "Ten", "Nine", "Eight"}));
    // A sheet never saved: the caption of a fresh start, and Save asks for
    // a name.
    EXPECT_EQ(document.sheet.title(), QStringLiteral("Eight"));
    EXPECT_EQ(document.sheet.studentCount(), 2);
    EXPECT_FALSE(view.caption());
    EXPECT_EQ(document.saveMode, SaveMode::SaveAs);
    EXPECT_TRUE(QFileInfo::exists(torn + ".damaged"));
    EXPECT_FALSE(QFileInfo::exists(torn));
    EXPECT_FALSE(QFileInfo::exists(discarded));
    for (const QString& path : {kept, escaped, recovered, unasked})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();

    // The next start asks about the ones that wait; the window's own is not
    // among them.
    std::vector<QString> waiting;
    for (const LeftRecovery& left : findLeftRecoveries(recoveryFolder()))
        waiting.push_back(left.path);
    EXPECT_EQ(waiting, (std::vector<QString>{kept, escaped, unasked}));

    const QString eight = gradesFile(QStringLiteral("Eight.qly"));
    dialogs.expectSaveFile(eight);
    EXPECT_TRUE(saveSheet(context));
    recovery.flush();
    EXPECT_EQ(readSheet(eight), makeSheet(2, 1, QStringLiteral("Eight")));
    EXPECT_FALSE(QFileInfo::exists(recovered));
}

// When the sheet's file changed on disk since the window read or wrote it,
// the teacher is told, and Save asks before replacing it.
TEST_F(Recovery, SaysWhenTheFileChangedSince)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString policyFile = sideFilePath(math, u".policy.json");
    enum Since { AsItWas, SheetChanged, SideFileAppeared };
    for (const Since since : {AsItWas, SheetChanged, SideFileAppeared}) {
        SCOPED_TRACE(since);
        const bool changedOnDisk = since != AsItWas;
        Run run(*this);
        QFile::remove(policyFile);
        writeSheet(math, makeSheet(2, 2));
        const QString left = leave(makeSheet(3, 2), math);
        if (since == SheetChanged)
            writeSheet(math, makeSheet(5, 5));
        if (since == SideFileAppeared)
            writeFileBytes(policyFile, R"({"blanks": "notGraded"})");
        run.dialogs.expectAsk(Recover);
        if (changedOnDisk)
            run.dialogs.expectMessage();
        EXPECT_TRUE(offerLeftRecoveries(run.context));

        EXPECT_EQ(document.sheet, makeSheet(3, 2));
        EXPECT_EQ(document.policy, leftPolicy());
        EXPECT_EQ(run.view.caption(), QStringLiteral("Math.qly"));
        EXPECT_EQ(document.saveMode, SaveMode::Save);
        EXPECT_TRUE(files.lock.holds(math));
        if (changedOnDisk) {
            const auto& told = run.dialogs.shown(1);
            EXPECT_EQ(told.title, recoverTitle);
            EXPECT_EQ(told.icon, Icon::Information);
            EXPECT_TRUE(told.prompt.startsWith(
                QStringLiteral("The file of the grade sheet Math.qly has changed since Quillery "
                               "last opened or saved it")))
                << told.prompt.toStdString();
            EXPECT_EQ(readSheet(math), (since == SheetChanged ? makeSheet(5, 5) : makeSheet(2, 2)));
            // Save's question about another program's change; Cancel keeps
            // both the file and the changes.
            run.dialogs.expectAsk(2);
            EXPECT_FALSE(saveSheet(run.context));
            EXPECT_EQ(run.dialogs.shown(2).title, QStringLiteral("Save Gradesheet"));
            EXPECT_EQ(readSheet(math), (since == SheetChanged ? makeSheet(5, 5) : makeSheet(2, 2)));
            recovery.flush();
            EXPECT_TRUE(QFileInfo::exists(left));
        }
        recovery.discard();
        recovery.flush();
        EXPECT_FALSE(QFileInfo::exists(left));
    }
}

// Opening a sheet whose changes wait asks first: Recover opens the changes,
// Later and Discard the file (Discard removing the recovery file).
TEST_F(Recovery, OpeningASheetWithWaitingChangesAsksFirst)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    writeSheet(math, makeSheet(2, 2));
    writeSheet(other, makeSheet(1, 1));
    const QString ofOther = leave(makeSheet(4, 1), other);
    const QString left = leave(makeSheet(3, 2), math);
    const QString prompt = QStringLiteral(
        "Quillery closed without saving the grade sheet Math.qly. Recover the changes made on 19 "
        "December at 10:42?");

    for (const Button answer : {Later, Discard}) {
        Run run(*this);
        run.dialogs.expectOpenFile(math).expectAsk(answer);
        EXPECT_TRUE(openSheet(run.context));
        EXPECT_EQ(run.dialogs.shown(1).prompt, prompt);
        EXPECT_EQ(document.sheet, makeSheet(2, 2));
        EXPECT_FALSE(document.unsavedChanges);
        EXPECT_EQ(QFileInfo::exists(left), answer == Later);
    }

    const QString again = leave(makeSheet(3, 2), math);
    Run run(*this);
    // Through a link to the sheet, too.
    const QString link = appFolder() + QStringLiteral("/Link.qly");
    ASSERT_TRUE(QFile::link(math, link));
    run.dialogs.expectOpenFile(link).expectAsk(Recover);
    EXPECT_TRUE(openSheet(run.context));
    EXPECT_EQ(document.sheet, makeSheet(3, 2));
    EXPECT_TRUE(document.unsavedChanges);
    EXPECT_EQ(document.currentFile, link);
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_EQ(settings.recentFiles[0], link);
    EXPECT_EQ(run.view.caption(), QStringLiteral("Link.qly"));
    EXPECT_EQ(recovery.filePath(), again);
    EXPECT_TRUE(QFileInfo::exists(ofOther)) << "another sheet's changes wait on";
}

// The recovery file goes when the teacher saves or discards the changes,
// never when a question is cancelled or the window keeps the sheet.
TEST_F(Recovery, GoesOnlyWhenTheChangesAreSavedOrDiscarded)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString other = gradesFile(QStringLiteral("Other.qly"));
    writeSheet(other, makeSheet(1, 1));
    writeFileBytes(gradesFile(QStringLiteral("Bad.qly")), "x");
    struct Case
    {
        const char* what;
        std::function<void(Run&)> script;
        std::function<void(CommandContext&)> command;
        bool goes;
    };
    const Case cases[] = {
        {"Save", [](Run&) {}, [](CommandContext& c) { saveSheet(c); }, true},
        {"Save As cancelled", [](Run& r) { r.dialogs.expectSaveFile(QString()); },
         [](CommandContext& c) { saveSheetAs(c); }, false},
        {"No at the save question", [](Run& r) { r.dialogs.expectMessage(Reply::No); },
         [](CommandContext& c) { offerToSave(c); }, true},
        {"the save question escaped", [](Run& r) { r.dialogs.expectMessage(Reply::Cancel); },
         [](CommandContext& c) { offerToSave(c); }, false},
        {"New, No at the save question",
         [](Run& r) { r.dialogs.expectMessage(Reply::Yes).expectMessage(Reply::No); },
         [](CommandContext& c) { newSheet(c); }, true},
        {"Yes at Open's question, then a sheet opened",
         [&](Run& r) { r.dialogs.expectMessage(Reply::Yes).expectOpenFile(other); },
         [](CommandContext& c) { openSheet(c); }, true},
        {"Yes at Open's question, then the dialog cancelled",
         [](Run& r) { r.dialogs.expectMessage(Reply::Yes).expectOpenFile(QString()); },
         [](CommandContext& c) { openSheet(c); }, false},
        {"Yes at Open's question, then a damaged file",
         [&](Run& r) {
             r.dialogs.expectMessage(Reply::Yes)
                 .expectOpenFile(gradesFile(QStringLiteral("Bad.qly")))
                 .expectMessage();
         },
         [](CommandContext& c) { openSheet(c); }, false},
        {"No at Open's question",
         [](Run& r) { r.dialogs.expectMessage(Reply::No).expectMessage(); },
         [](CommandContext& c) { openSheet(c); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run run(*this);
        openedAndChanged(math, makeSheet(2, 2));
        changeAndKeep();
        const QString path = recovery.filePath();
        c.script(run);
        c.command(run.context);
        recovery.flush();
        EXPECT_EQ(QFileInfo::exists(path), !c.goes);
        EXPECT_EQ(QFileInfo::exists(path + ".lock"), !c.goes);
        recovery.discard();
        recovery.flush();
    }
}

// The window's file follows every change; one that cannot be kept is said
// once, and nothing else changes.
TEST_F(Recovery, KeepsEveryChangeAndSaysWhenItCannot)
{
    document.unsavedChanges = true;
    for (int s = 1; s <= 5; ++s) {
        document.sheet.appendStudent(QStringLiteral("Student %1").arg(s), QString());
        recovery.noteChange();
        QCoreApplication::processEvents();
    }
    // A change of the roster alone (an import's IDs), and one noted twice
    // before the window's thread is back in its loop: one change each.
    document.roster =
        Roster({{QStringLiteral("Student 1"), QString(), {QStringLiteral("S1"), QString()}}});
    recovery.noteChange();
    recovery.noteChange();
    recovery.flush();
    EXPECT_EQ(recovery.changeCount(), 6u);
    EXPECT_EQ(recovery.writtenCount(), 6u);
    RecoveryData read;
    QString error;
    ASSERT_TRUE(readRecoveryFile(recovery.filePath(), read, &error)) << error.toStdString();
    EXPECT_EQ(read.document.sheet, document.sheet);
    EXPECT_EQ(read.document.roster, document.roster);
    // Noted again without a change: nothing more is written.
    recovery.noteChange();
    recovery.flush();
    EXPECT_EQ(recovery.changeCount(), 6u);
    recovery.discard();
    recovery.flush();

    // The folder's place is taken by a file.
    QDir(recoveryFolder()).removeRecursively();
    writeFileBytes(recoveryFolder(), "in the way");
    dialogs.expectMessage();
    for (int s = 6; s <= 8; ++s) {
        document.sheet.appendStudent(QStringLiteral("Student %1").arg(s), QString());
        recovery.noteChange();
        recovery.flush();
    }
    const auto& told = dialogs.shown(0);
    EXPECT_EQ(told.title, recoverTitle);
    EXPECT_EQ(told.icon, Icon::Critical);
    EXPECT_TRUE(told.prompt.startsWith(
        QStringLiteral("Quillery cannot keep a copy of your unsaved changes in %1:")
            .arg(recoveryFolder())))
        << told.prompt.toStdString();
    EXPECT_EQ(fileBytes(recoveryFolder()), "in the way");
    EXPECT_EQ(document.sheet.studentCount(), 8);
}

} // namespace
