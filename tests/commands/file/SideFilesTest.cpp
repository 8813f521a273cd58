// The side files of a sheet (its grading policy and its roster of IDs and
// e-mails) through Open, Save, Save As, New and the backups.

#include "BackupCommands.h"
#include "FileCommandsFixture.h"
#include "OpenSheet.h"
#include "PolicyFile.h"
#include "RosterFile.h"
#include "SaveSheet.h"
#include "SheetSideFiles.h"
#include "SideFilePath.h"

#include "FileNodes.h"

#include <QFileInfo>

namespace {

const QByteArray policyJson = R"({"blanks": "notGraded",
    "categories": [{"name": "Quizzes", "weight": 1, "dropLowest": 1}],
    "assignments": [{"name": "Quiz 1", "category": "Quizzes"}]})";
const QByteArray rosterJson =
    R"({"students": [{"name": "Student 1", "alias": "S1", "id": "S001"}]})";

class SideFiles : public FileCommandsTest
{
protected:
    QString sheetPath(const char* name) const { return gradesFile(QString::fromUtf8(name)); }
    static QString policyOf(const QString& sheet) { return sideFilePath(sheet, policyFileEnding); }
    static QString rosterOf(const QString& sheet) { return sideFilePath(sheet, rosterFileEnding); }

    // A sheet file with the given side files on disk.
    void writeSheetWith(const QString& path, const QByteArray& policy, const QByteArray& roster)
    {
        writeSheet(path, makeSheet(2, 2));
        if (!policy.isNull())
            writeFileBytes(policyOf(path), policy);
        if (!roster.isNull())
            writeFileBytes(rosterOf(path), roster);
    }

    static GradingPolicy notGradedPolicy()
    {
        GradingPolicy policy;
        policy.blanks = BlankCells::NotGraded;
        return policy;
    }
    static Roster rosterWithId(const GradeSheet& sheet, const QString& id)
    {
        std::vector<StudentContact> contacts(size_t(sheet.studentCount()));
        contacts[0].id = id;
        return Roster().withContacts(sheet, contacts);
    }
};

TEST_F(SideFiles, OpenReadsThemWithTheSheet)
{
    const QString path = sheetPath("Math.qly");
    writeSheetWith(path, policyJson, rosterJson);

    dialogs.expectOpenFile(path);
    ASSERT_TRUE(openSheet(context));
    EXPECT_EQ(dialogs.shown().size(), 1u); // nothing to say
    ASSERT_TRUE(document.policy.has_value());
    EXPECT_EQ(document.policy->blanks, BlankCells::NotGraded);
    EXPECT_EQ(document.policyFile, SideFileState::Read);
    EXPECT_EQ(document.roster.contacts(document.sheet)[0].id, QStringLiteral("S001"));
    EXPECT_EQ(document.rosterFile, SideFileState::Read);

    // Another sheet without side files has none: nothing stays of the first.
    const QString other = sheetPath("Art.qly");
    writeSheet(other, makeSheet(2, 2));
    dialogs.expectOpenFile(other);
    ASSERT_TRUE(openSheet(context));
    EXPECT_FALSE(document.policy.has_value());
    EXPECT_TRUE(document.roster.isEmpty());
    EXPECT_EQ(document.policyFile, SideFileState::Absent);
    EXPECT_EQ(document.rosterFile, SideFileState::Absent);
}

// A side file that cannot be read is named once the sheet is shown; the
// sheet goes without it, and Save leaves the file exactly as it is, also
// after a cancelled Open took the sheet's path and the same name is chosen
// again.
TEST_F(SideFiles, AnUnreadableOneIsNamedAndNeverOverwritten)
{
    const QString path = sheetPath("Math.qly");
    const QByteArray damaged = R"({"blanks": 0})";
    writeSheetWith(path, damaged, "[]");

    dialogs.expectOpenFile(path)
        .expectMessage(Reply::Ok)
        .whileShown([&] { EXPECT_EQ(view.refreshCount(), 1); })
        .expectMessage(Reply::Ok);
    ASSERT_TRUE(openSheet(context));
    expectShownMessage(1,
                       QStringLiteral("The grading policy %1 could not be read: “blanks” is "
                                      "neither “zero” nor “notGraded”. The grade sheet is shown "
                                      "with its points only.")
                           .arg(policyOf(path)),
                       QStringLiteral("Load File"), Buttons::Ok, Icon::Critical);
    EXPECT_TRUE(dialogs.shown(2).prompt.startsWith(
        QStringLiteral("The roster of school IDs and e-mails %1 could not be read: it does not "
                       "hold a JSON object; expected")
            .arg(rosterOf(path))));
    EXPECT_TRUE(dialogs.shown(2).prompt.endsWith(
        QStringLiteral(". The grade sheet is shown without its students' IDs and e-mails.")));
    EXPECT_EQ(document.sheet, readSheet(path));
    EXPECT_FALSE(document.policy.has_value());
    EXPECT_EQ(document.policyFile, SideFileState::Refused);
    EXPECT_EQ(document.rosterFile, SideFileState::Refused);

    dialogs.verify();
    EXPECT_TRUE(saveSheet(context));
    dialogs.expectOpenFile(QString());
    EXPECT_FALSE(openSheet(context));
    dialogs.expectSaveFile(path);
    EXPECT_TRUE(saveSheet(context));
    EXPECT_EQ(fileBytes(policyOf(path)), damaged);
    EXPECT_EQ(fileBytes(rosterOf(path)), "[]");

    // IDs imported meanwhile cannot go into the file left as it is: the save
    // says so and the changes count as not all saved.
    dialogs.verify();
    const int before = int(dialogs.shown().size());
    document.roster = rosterWithId(document.sheet, QStringLiteral("S9"));
    document.unsavedChanges = true;
    dialogs.expectMessage(Reply::Ok);
    EXPECT_FALSE(saveSheet(context));
    expectShownMessage(
        before,
        QStringLiteral("The grade sheet was saved as %1, but:\nThe roster of school IDs and "
                       "e-mails %2 was left as it is: it could not be read when the grade sheet "
                       "was opened, so what the grade sheet holds for it is not saved. Move or "
                       "mend that file, then save again.\n\nYour changes are not all saved yet.")
            .arg(path, rosterOf(path)),
        QStringLiteral("Save Gradesheet"), Buttons::Ok, Icon::Critical);
    EXPECT_TRUE(document.unsavedChanges);
    EXPECT_EQ(fileBytes(rosterOf(path)), "[]");

    // What that save wrote is this window's own: saving again does not ask
    // whether to replace another program's change.
    dialogs.verify();
    dialogs.expectMessage(Reply::Ok);
    EXPECT_FALSE(saveSheet(context));
    dialogs.verify();
    EXPECT_TRUE(dialogs.shown().back().prompt.startsWith(
        QStringLiteral("The grade sheet was saved as %1, but:").arg(path)));
}

// Save writes the side files beside the sheet; a policy that no longer
// applies removes its file, and an empty roster empties its file (a sheet
// that never had IDs gets none).
TEST_F(SideFiles, SaveWritesThemBesideTheSheet)
{
    const QString path = sheetPath("Math.qly");
    document.sheet = makeSheet(2, 2);
    document.policy = notGradedPolicy();
    document.roster = rosterWithId(document.sheet, QStringLiteral("S001"));
    dialogs.expectSaveFile(path);
    ASSERT_TRUE(saveSheet(context));
    EXPECT_EQ(readSheet(path), document.sheet);
    EXPECT_EQ(readPolicyFile(policyOf(path)).policy, notGradedPolicy());
    Roster roster;
    QString error;
    EXPECT_EQ(readRosterFile(rosterOf(path), roster, &error), SideFileState::Read);
    EXPECT_EQ(roster, document.roster);
    EXPECT_EQ(document.policyFile, SideFileState::Read);

    document.policy = GradingPolicy(); // changes no figure
    document.roster = Roster();
    EXPECT_TRUE(saveSheet(context));
    EXPECT_FALSE(QFileInfo::exists(policyOf(path)));
    EXPECT_EQ(readRosterFile(rosterOf(path), roster, &error), SideFileState::Read);
    EXPECT_TRUE(roster.isEmpty());

    const QString plain = sheetPath("Plain.qly");
    document.policy.reset();
    dialogs.expectSaveFile(plain);
    EXPECT_TRUE(saveSheetAs(context));
    EXPECT_EQ(QDir(grades()).entryList(QDir::Files),
              (QStringList{"Math.qly", "Math.roster.json", "Plain.qly"}));
}

// Save As to another name writes what the document holds there, in place of
// an older sheet's side files; a file refused beside the first name stays as
// it is.
TEST_F(SideFiles, SaveAsElsewhereReplacesTheOlderSheetsFiles)
{
    const QString path = sheetPath("Math.qly");
    writeSheetWith(path, "not json", QByteArray());
    const QString other = sheetPath("Old.qly");
    writeSheetWith(other, policyJson, rosterJson);

    dialogs.expectOpenFile(path).expectMessage(Reply::Ok);
    ASSERT_TRUE(openSheet(context));
    dialogs.expectSaveFile(other);
    EXPECT_TRUE(saveSheetAs(context));
    EXPECT_EQ(fileBytes(policyOf(path)), "not json");
    EXPECT_FALSE(QFileInfo::exists(policyOf(other)));
    EXPECT_EQ(fileBytes(rosterOf(other)).simplified(), "{ \"students\": [ ] }");
    EXPECT_EQ(document.policyFile, SideFileState::Absent);
    EXPECT_EQ(document.sideFilesOf, other);
}

// A side file that cannot be written is named; the sheet is on disk and
// takes the new path, but the changes count as not all saved.
TEST_F(SideFiles, AFailedSideFileIsNamedAndTheChangesStay)
{
    const QString path = sheetPath("Math.qly");
    ASSERT_TRUE(QDir().mkdir(policyOf(path)));
    document.sheet = makeSheet(1, 1);
    document.policy = notGradedPolicy();
    document.unsavedChanges = true;

    dialogs.expectSaveFile(path).expectMessage(Reply::Ok);
    EXPECT_FALSE(saveSheet(context));
    expectShownMessage(1,
                       QStringLiteral("The grade sheet was saved as %1, but:\nThe grading policy "
                                      "could not be saved as %2: it is not a regular file\n\nYour "
                                      "changes are not all saved yet.")
                           .arg(path, policyOf(path)),
                       QStringLiteral("Save Gradesheet"), Buttons::Ok, Icon::Critical);
    EXPECT_EQ(readSheet(path), document.sheet);
    EXPECT_EQ(document.currentFile, path);
    EXPECT_EQ(document.saveMode, SaveMode::Save);
    EXPECT_TRUE(document.unsavedChanges);
}

// New keeps the old sheet's file name and title, not its side files: saved
// under the old name, the new sheet removes the old policy.
TEST_F(SideFiles, ANewSheetHasNone)
{
    const QString path = sheetPath("Math.qly");
    writeSheetWith(path, policyJson, rosterJson);
    dialogs.expectOpenFile(path);
    ASSERT_TRUE(openSheet(context));

    forgetSideFiles(document);
    EXPECT_FALSE(document.policy.has_value());
    EXPECT_TRUE(document.roster.isEmpty());
    EXPECT_TRUE(document.sideFilesOf.isEmpty());
    EXPECT_EQ(document.currentFile, path);
    document.saveMode = SaveMode::SaveAs;
    dialogs.expectSaveFile(path);
    EXPECT_TRUE(saveSheet(context));
    EXPECT_FALSE(QFileInfo::exists(policyOf(path)));
}

class SideFilesBackup : public SideFiles
{
protected:
    SideFilesBackup() { QDir().mkpath(disk()); }
    QString disk() const { return QDir(appFolder()).filePath(QStringLiteral("disk")); }
    QString onDisk(const QString& name) const { return QDir(disk()).filePath(name); }
};

// Backup This File copies the sheet's side files as they are on disk, and
// nothing else beside it; a side file the sheet no longer has goes from the
// backup folder, where it would belong to an older copy.
TEST_F(SideFilesBackup, ThisFileCopiesItsSideFiles)
{
    const QString path = sheetPath("Math.qly");
    writeSheetWith(path, "not json", QByteArray());
    writeFileBytes(path + QStringLiteral(".saving-4242-a8Xk2Q"), "half a save");
    writeFileBytes(policyOf(path) + QStringLiteral(".saving-4242-b9Yl3R"), "half a save");
    writeFileBytes(onDisk(QStringLiteral("Math.roster.json")), rosterJson);
    openedAndChanged(path, makeSheet(2, 2));

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk());
    backupThisFile(context);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(QDir(disk()).entryList(QDir::Files), (QStringList{"Math.policy.json", "Math.qly"}));
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Math.policy.json"))), "not json");
}

// Backup All Files copies each sheet with its own side files, and leaves
// out those of the sheets it leaves out; a side file that cannot be read is
// named with the reason.
TEST_F(SideFilesBackup, AllFilesCopiesEachSheetsSideFiles)
{
    writeSheetWith(sheetPath("Algebra.qly"), policyJson, rosterJson);
    writeSheetWith(sheetPath("Biology.QLY"), QByteArray(), rosterJson);
    writeSheetWith(sheetPath("Numbers.qly"), policyJson, QByteArray());
    ASSERT_TRUE(FileNodes::makeFifo(sheetPath("Chemistry.policy.json")));
    writeSheet(sheetPath("Chemistry.qly"), makeSheet(1, 1));

    dialogs.expectMessage(Reply::Ok).expectChooseFolder(disk()).expectMessage(Reply::Ok);
    backupAllFiles(context);
    EXPECT_EQ(dialogs.shown(2).prompt,
              QStringLiteral("These files were not backed up to %1:\n"
                             "Chemistry.policy.json: it cannot be read (it is not a regular file)")
                  .arg(disk()));
    EXPECT_EQ(QDir(disk()).entryList(QDir::Files),
              (QStringList{"Algebra.policy.json", "Algebra.qly", "Algebra.roster.json",
                           "Biology.QLY", "Biology.roster.json", "Chemistry.qly"}));
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Algebra.policy.json"))), policyJson);
    EXPECT_EQ(fileBytes(onDisk(QStringLiteral("Biology.roster.json"))), rosterJson);
}

} // namespace
