/*
 * Checks what opening, saving and reloading do when another program has written a sheet's files or
 * another window holds its lock. The change tests call openedAndChanged, which writes a sheet,
 * takes its stamps and then alters the document in memory; a later write to the disk makes the
 * difference that saveSheet or offerReload must notice. The lock tests go through openSheet, with
 * a second SheetLock object acting as the other window. Dialog answers are scripted before the
 * call that shows them. Rows of a table share one document and one set of files, so a row resets
 * what an earlier one left behind.
 */
#include "ChangedOnDisk.h"
#include "FileCommandsFixture.h"
#include "OpenSheet.h"
#include "SaveSheet.h"

#include "SideFilePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include <functional>
#include <optional>

namespace {

using ChangedOnDisk = FileCommandsTest;

const QString replaceQuestion =
    QStringLiteral("The grade sheet %1 was changed by another program since you opened it. "
                   "Replace it with your version?");

// Another program writes the sheet between the window's open and its save.
TEST_F(ChangedOnDisk, SaveAsksBeforeReplacingAChangedSheet)
{
    const QString path = gradesFile(QStringLiteral("Shared.qly"));
    const QString other = gradesFile(QStringLiteral("Mine.qly"));
    // The sizes keep the versions apart: the file is opened with 25 students, the document gets a
    // 26th from openedAndChanged, and the other program writes 200.
    const GradeSheet theirs = makeSheet(200, 2);
    const struct
    {
        const char* intent;
        // The index counts in the order of buttonTexts checked below: 0 is Replace, 1 is Save As,
        // 2 is Cancel.
        std::optional<int> button; // none: closed with Escape
        bool saved;
        const char* onDisk; // "mine" or "theirs" at `path`
    } cases[] = {
        {"Replace writes this window's version", 0, true, "mine"},
        {"Save As... writes it elsewhere", 1, true, "theirs"},
        {"Cancel changes nothing", 2, false, "theirs"},
        {"Escape changes nothing", std::nullopt, false, "theirs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        // The Save As row leaves this file behind, and the Cancel row after it expects it not to
        // exist.
        QFile::remove(other);
        openedAndChanged(path, makeSheet(25, 2));
        // This has to follow openedAndChanged, which writes the same path and takes the stamps;
        // the other way round the foreign version would be overwritten and there would be nothing
        // to ask about.
        writeSheet(path, theirs);
        const GradeSheet mine = document.sheet;

        run.dialogs.expectAsk(c.button);
        // Save As brings up a second dialog, the file dialog, so its answer is queued after the
        // question's.
        if (c.button == 1)
            run.dialogs.expectSaveFile(other);
        EXPECT_EQ(saveSheet(run.context), c.saved);

        const ScriptedDialogService::Shown& shown = run.dialogs.shown(0);
        EXPECT_EQ(shown.prompt, replaceQuestion.arg(path));
        EXPECT_EQ(shown.title, QStringLiteral("Save Gradesheet"));
        EXPECT_EQ(shown.buttonTexts,
                  (QStringList{QStringLiteral("&Replace"), QStringLiteral("&Save As..."),
                               QStringLiteral("Cancel")}));
        // Enter and Escape both land on Cancel, so a key pressed in haste replaces nothing.
        EXPECT_EQ(shown.defaultIndex, 2);
        EXPECT_EQ(shown.escapeIndex, 2);
        // After Save As the original path still holds the other program's 200 students; this
        // window's 26 are in the other file.
        EXPECT_EQ(readSheet(path), QLatin1String(c.onDisk) == "mine" ? mine : theirs);
        EXPECT_EQ(document.unsavedChanges, !c.saved);
        EXPECT_EQ(document.currentFile, c.button == 1 ? other : path);
        EXPECT_EQ(document.saveMode, SaveMode::Save);
        if (c.button == 1)
            EXPECT_EQ(readSheet(other), mine);
        else
            EXPECT_FALSE(QFileInfo::exists(other));
    }
}

// The question comes only when the bytes differ, for the sheet or a side
// file, and once this window has saved, its own version is what it knows.
TEST_F(ChangedOnDisk, OnlyAChangeOfTheSheetsFilesIsAskedAbout)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    const GradeSheet opened = makeSheet(3, 2);
    const struct
    {
        const char* intent;
        // Runs after the stamps are taken and before the save. The lambdas capture by reference,
        // so they use the path and sheet declared above.
        std::function<void()> meanwhile;
        bool asks;
    } cases[] = {
        {"nothing happened", [] {}, false},
        {"saved again with the same bytes", [&] { writeSheet(path, opened); }, false},
        {"a roster appeared beside it",
         [&] { writeFileBytes(sideFilePath(path, rosterFileEnding), "{}"); }, true},
        {"its policy changed",
         [&] { writeFileBytes(sideFilePath(path, policyFileEnding), R"({"other": 1})"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        // Both side files are put in a known state before openedAndChanged takes the stamps: a
        // policy of "{}" and no roster. Otherwise the roster written by the third row would
        // already be there when the fourth row opens its sheet.
        writeFileBytes(sideFilePath(path, policyFileEnding), "{}");
        QFile::remove(sideFilePath(path, rosterFileEnding));
        openedAndChanged(path, opened);
        c.meanwhile();
        // Button 0 is Replace, so the save succeeds in the asking rows too.
        if (c.asks)
            run.dialogs.expectAsk(0);
        EXPECT_TRUE(saveSheet(run.context));
        // Saved, the files are this window's version: the next save asks nothing.
        EXPECT_TRUE(saveSheet(run.context));
        // The count covers both saves. In an asking row it is 1, which shows that the second save
        // was silent.
        EXPECT_EQ(run.dialogs.shown().size(), c.asks ? 1u : 0u);
    }
}

TEST_F(ChangedOnDisk, AChangedSheetWithoutUnsavedChangesIsOfferedAgain)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    const QString reloadQuestion =
        QStringLiteral("The grade sheet %1 was changed by another program since you opened it. "
                       "Open the changed version?")
            .arg(path);
    // openedAndChanged leaves an extra student and the unsaved flag; the next two lines take both
    // back, so the document again equals the 3 students on disk.
    openedAndChanged(path, makeSheet(3, 2));
    document.sheet = makeSheet(3, 2);
    document.unsavedChanges = false;

    // Unchanged: nothing to offer.
    EXPECT_FALSE(offerReload(context));

    // Declined: that version is not offered again, a newer one is.
    writeSheet(path, makeSheet(4, 2));
    dialogs.expectMessage(Reply::No);
    EXPECT_FALSE(offerReload(context));
    expectShownMessage(0, reloadQuestion, QStringLiteral("Load File"), Buttons::YesNo);
    EXPECT_EQ(dialogs.shown(0).defaultButton, Reply::Yes);
    // No answer is scripted here: the version with 4 students was declined just above and must not
    // bring up the question again.
    EXPECT_FALSE(offerReload(context));
    // Declining keeps the 3 students in memory although the file now has 4.
    EXPECT_EQ(document.sheet.studentCount(), 3);

    const GradeSheet newer = makeSheet(5, 2);
    writeSheet(path, newer);
    dialogs.expectMessage(Reply::Yes);
    EXPECT_TRUE(offerReload(context));
    // Accepting replaces the whole sheet with the 5 students on disk, leaves no unsaved changes
    // and ends with a redraw of the view.
    EXPECT_EQ(document.sheet, newer);
    EXPECT_FALSE(document.unsavedChanges);
    EXPECT_EQ(view.calls().last(), QStringLiteral("refreshSheet"));
    // Read again, the sheet is what the window knows: Save asks nothing.
    EXPECT_FALSE(offerReload(context));
    EXPECT_TRUE(saveSheet(context));

    // With unsaved changes here, Save's question decides instead.
    writeSheet(path, makeSheet(6, 2));
    document.unsavedChanges = true;
    EXPECT_FALSE(offerReload(context));
    // Two questions in all, one declined and one accepted. The save and the other four offers
    // showed nothing.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// A sheet open in another window: read-only, anyway or not at all.
TEST_F(ChangedOnDisk, ASheetOpenElsewhereIsOpenedAsTheTeacherChooses)
{
    const QString path = gradesFile(QStringLiteral("Math.qly"));
    const GradeSheet onDisk = makeSheet(3, 2);
    writeSheet(path, onDisk);
    // The lock is taken in this same process, so the question must name the test program itself,
    // its process number and this host.
    SheetLock otherWindow;
    ASSERT_EQ(otherWindow.take(path), SheetLock::Outcome::Taken);
    const QString question =
        QStringLiteral("The grade sheet %1 is open in another window (%2, process %3 on %4).\n\n"
                       "Open it read-only here (Save then asks for a new name), or open it "
                       "anyway?")
            .arg(path, QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                 QString::number(QCoreApplication::applicationPid()), QSysInfo::machineHostName());

    const struct
    {
        const char* intent;
        std::optional<int> button;
        bool opened;
        const char* caption;
    } cases[] = {
        {"read-only", 0, true, "Math.qly (read-only)"},
        {"anyway", 1, true, "Math.qly"},
        {"Cancel", 2, false, nullptr},
        {"Escape", std::nullopt, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        Run run(*this);
        // Starts the row with no sheet open and with fresh file state, so neither the copy saved
        // by the read-only row nor its lock carries over.
        document = {};
        files = {};
        // The file dialog comes first and the question second, which is why the question is read
        // from shown(1).
        run.dialogs.expectOpenFile(path).expectAsk(c.button);
        EXPECT_EQ(openSheet(run.context), c.opened);
        const ScriptedDialogService::Shown& shown = run.dialogs.shown(1);
        EXPECT_EQ(shown.prompt, question);
        EXPECT_EQ(shown.title, QStringLiteral("Grade Sheet In Use"));
        EXPECT_EQ(shown.buttonTexts,
                  (QStringList{QStringLiteral("Open &Read-Only"), QStringLiteral("Open &Anyway"),
                               QStringLiteral("Cancel")}));
        EXPECT_EQ(shown.defaultIndex, 0);
        EXPECT_EQ(shown.escapeIndex, 2);
        // The other window keeps the lock in every row; even opening anyway does not take it over.
        EXPECT_FALSE(files.lock.holds(path));
        if (!c.opened) {
            // A refused open leaves the document as the row cleared it, with no sheet and no file
            // name.
            EXPECT_EQ(document.sheet, GradeSheet());
            EXPECT_EQ(document.currentFile, QString());
            continue;
        }
        EXPECT_EQ(document.sheet, onDisk);
        EXPECT_EQ(run.view.caption(), QString::fromUtf8(c.caption));
        if (c.button == 0) {
            // Save goes to Save As; saved elsewhere, the sheet is that file's.
            const QString copy = gradesFile(QStringLiteral("Math copy.qly"));
            run.dialogs.expectSaveFile(copy);
            EXPECT_TRUE(saveSheet(run.context));
            EXPECT_EQ(readSheet(copy), onDisk);
            // Saving under a new name moves this window to a file nobody else holds: it takes that
            // lock, and the read-only mark goes from both the state and the caption.
            EXPECT_TRUE(files.lock.holds(copy));
            EXPECT_FALSE(files.readOnly);
            EXPECT_EQ(run.view.caption(), QStringLiteral("Math copy.qly"));
        } else {
            // Opened anyway, the sheet saves to its own path; no file dialog is scripted because
            // none should come.
            EXPECT_TRUE(saveSheet(run.context));
        }
    }
}

TEST_F(ChangedOnDisk, AnOpenedSheetIsLockedUntilAnotherIsOpened)
{
    const QString math = gradesFile(QStringLiteral("Math.qly"));
    const QString art = gradesFile(QStringLiteral("Art.qly"));
    writeSheet(math, makeSheet(1, 1));
    writeSheet(art, makeSheet(2, 1));
    // A window that crashed left its lock: it is taken over without a word.
    writeFileBytes(SheetLock::lockFilePath(math),
                   "999999999\nquillery\n" + QSysInfo::machineHostName().toUtf8() + "\n");

    // Only the file dialog is scripted, so a question about the leftover lock would be an extra
    // dialog and break the count at the end.
    dialogs.expectOpenFile(math);
    ASSERT_TRUE(openSheet(context));
    EXPECT_TRUE(files.lock.holds(math));
    // Opened again here, the sheet is this window's own: nothing is asked.
    EXPECT_TRUE(openSheet(context, math));
    SheetLock otherWindow;
    // Opening the same sheet a second time must not let go of its lock, so another taker is still
    // turned away.
    EXPECT_EQ(otherWindow.take(math), SheetLock::Outcome::HeldElsewhere);

    EXPECT_TRUE(openSheet(context, art));
    EXPECT_TRUE(files.lock.holds(art));
    // Opening Art gave up the lock on Math, and the taker refused above now succeeds.
    EXPECT_EQ(otherWindow.take(math), SheetLock::Outcome::Taken);
    // The one dialog is the first file dialog; the opens given a path show none.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

} // namespace
