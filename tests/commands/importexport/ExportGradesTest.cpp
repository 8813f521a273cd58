/*
 * Runs the grade export command against scripted dialogs and compares the file it leaves with
 * bytes built straight from the sheet. A test of the command queues the answers first, then runs
 * it, then looks up the dialogs by the order in which they appeared: options, save dialog and,
 * after a failure, a message. exportGrades is used in two forms: with a context it runs the whole
 * command, with a sheet, its figures and options it returns the table's bytes. The last test calls
 * the naming function alone, without dialogs.
 */
#include "ExportGrades.h"
#include "CommandHarness.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "GradeCalculation.h"
#include "GradeExport.h"
#include "ScopedLocale.h"

#include <QDir>
#include <QFile>

namespace {

class ExportGradesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.build({{QStringLiteral("Ann"), QStringLiteral("A")}}, {{QStringLiteral("Quiz 1"), 10}});
        h.sheet().setScore(0, 0, ScoreCell::real(7.5));
        h.sheet().setTitle(QStringLiteral("Math - 3"));
        // B starts at 80, which Ann just reaches: her 7.5 is rounded to 8, and 8 of 10 points is
        // 80 %.
        h.settings.gradingScale.thresholds = {90, 80, 70, 60, 50};
        // The exports go into this folder, so it has to exist: a missing folder makes the command
        // end with an error message.
        QDir(h.folder.path()).mkdir(QStringLiteral("Grades"));
    }

    CommandHarness h;
};

// The file holds what qlytool export writes: the same table, with the
// figures of the window's grading scale (80 % is a B on this one, a C by default).
TEST_F(ExportGradesTest, WritesTheGradeTableWhereTheTeacherSays)
{
    const QString grades = h.folder.path() + QStringLiteral("/Grades/");
    h.document.fileTitle = QStringLiteral("Math.qly");
    // Two runs use up this script in order. The first number is a place in the delimiter list, 0
    // for Comma; the second is the check box, 0 for not ticked.
    h.dialogs.expectOptions(std::vector{0, 0})
        .expectSaveFile(grades + QStringLiteral("Math.csv"))
        .expectOptions(std::vector{0, 0})
        .expectSaveFile(grades + QStringLiteral("typed"));
    exportGrades(h.context);
    exportGrades(h.context);

    const ScriptedDialogService::Shown& save = h.dialogs.shown(1);
    EXPECT_EQ(save.title, QStringLiteral("Export Grades"));
    EXPECT_EQ(save.filter, QStringLiteral("CSV file|*.csv"));
    EXPECT_EQ(save.folder, grades + QStringLiteral("Math.csv"));

    const QByteArray expected =
        exportGrades(h.sheet(), recalcSheet(h.sheet(), h.settings.gradingScale), ExportOptions());
    // Pins the rounding and the letter as plain text, because expected comes from the export code
    // itself and would share its mistakes.
    EXPECT_TRUE(expected.endsWith("Ann,A,7.5,8,10,80,B,1\r\n")) << expected.toStdString();
    EXPECT_EQ(fileBytes(grades + QStringLiteral("Math.csv")), expected);
    EXPECT_EQ(fileBytes(grades + QStringLiteral("typed.csv")), expected); // ".csv" added
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

TEST_F(ExportGradesTest, CancelWritesNothingAndAFailureIsTold)
{
    // nullopt cancels the options, so no save dialog follows. In the second run the empty file
    // name cancels the save dialog.
    h.dialogs.expectOptions(std::nullopt);
    exportGrades(h.context);
    h.dialogs.expectOptions(std::vector{0, 0}).expectSaveFile(QString());
    exportGrades(h.context);
    EXPECT_TRUE(QDir(h.folder.path() + QStringLiteral("/Grades")).isEmpty());

    const QString unwritable = h.folder.filePath(QStringLiteral("no-folder/Math.csv"));
    h.dialogs.expectOptions(std::vector{0, 0}).expectSaveFile(unwritable).expectMessage();
    exportGrades(h.context);
    // Dialogs are counted from 0 across all three runs: options at 0, options and save at 1 and 2,
    // then options, save and this message at 3 to 5.
    const ScriptedDialogService::Shown& shown = h.dialogs.shown(5);
    EXPECT_EQ(shown.title, QStringLiteral("Export Error"));
    EXPECT_EQ(shown.icon, DialogService::Icon::Critical);
    EXPECT_TRUE(shown.prompt.startsWith(
        QStringLiteral("The grades could not be exported to %1: ").arg(unwritable)))
        << shown.prompt.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

// The delimiter and the decimal comma are offered as qlytool export has
// them, semicolon and decimal comma preselected where the locale writes
// decimals with a comma; the file is written as picked.
TEST_F(ExportGradesTest, OffersTheDelimiterAndTheDecimalCommaByTheLocale)
{
    const QString path = h.folder.path() + QStringLiteral("/Grades/Math.csv");
    const struct
    {
        QLocale locale;
        // Offered is what the dialog preselects, picked what the script answers. The French case
        // picks Comma where Semicolon is offered, so the file must follow the pick.
        std::vector<int> offered;
        std::vector<int> picked;
        ExportOptions written;
    } cases[] = {
        {QLocale::c(), {0, 0}, {0, 0}, {u',', false}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {0, 0}, {2, 0}, {u'\t', false}},
        {QLocale(QLocale::German, QLocale::Germany), {1, 1}, {1, 1}, {u';', true}},
        {QLocale(QLocale::French, QLocale::France), {1, 1}, {0, 1}, {u',', true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const ScopedLocale locale(c.locale);
        CommandHarness run;
        run.build({{QStringLiteral("Ann"), QStringLiteral("A")}}, {{QStringLiteral("Quiz 1"), 10}});
        run.sheet().setScore(0, 0, ScoreCell::real(7.5));
        // Every case writes to the same path. Neighbouring cases differ in their delimiter, so
        // bytes left by the case before would not pass for this one's.
        run.dialogs.expectOptions(c.picked).expectSaveFile(path);
        exportGrades(run.context);

        const ScriptedDialogService::Shown& options = run.dialogs.shown(0);
        EXPECT_EQ(options.title, QStringLiteral("Export Grades"));
        ASSERT_EQ(options.choices.size(), 2u);
        EXPECT_EQ(options.choices[0].options,
                  (QStringList{QStringLiteral("Comma"), QStringLiteral("Semicolon"),
                               QStringLiteral("Tab")}));
        EXPECT_TRUE(options.choices[1].options.isEmpty()); // a check box
        EXPECT_EQ((std::vector{options.choices[0].picked, options.choices[1].picked}), c.offered);
        EXPECT_EQ(fileBytes(path),
                  exportGrades(run.sheet(), recalcSheet(run.sheet(), run.settings.gradingScale),
                               c.written));
    }
}

// A disk that takes only part of the table: the system's reason is given,
// and the older file stays.
TEST_F(ExportGradesTest, AWriteCutShortSaysTheSystemsReason)
{
    const QString path = h.folder.filePath(QStringLiteral("Grades/Math.csv"));
    writeFileBytes(path, "old");
    h.dialogs.expectOptions(std::vector{0, 0}).expectSaveFile(path).expectMessage();
    {
        // Ann's line alone takes 23 bytes, so the table cannot fit into 16. The block ends the
        // limit before the results are checked.
        const FileSizeLimit limit(16);
        exportGrades(h.context);
    }
    EXPECT_EQ(h.dialogs.shown(2).prompt,
              QStringLiteral("The grades could not be exported to %1: File too large").arg(path));
    EXPECT_EQ(fileBytes(path), "old");
}

// The name offered: the sheet file's, else its title, else "Grades".
TEST_F(ExportGradesTest, OffersTheNameOfTheSheet)
{
    struct Case
    {
        QString fileTitle;
        QString title;
        QString offered;
    };
    // The title counts only without a file title. Only the last ending is replaced, so "Period
    // 2.old.qly" keeps ".old"; a slash, which would name a folder, becomes "_"; a title of blanks
    // counts as none.
    const Case cases[] = {
        {QStringLiteral("Math.qly"), QStringLiteral("Math - 3"), QStringLiteral("Math.csv")},
        {QStringLiteral("Period 2.old.qly"), {}, QStringLiteral("Period 2.old.csv")},
        {{}, QStringLiteral("History - 3"), QStringLiteral("History - 3.csv")},
        {{}, QStringLiteral("Art/Music"), QStringLiteral("Art_Music.csv")},
        {{}, QStringLiteral("  "), QStringLiteral("Grades.csv")},
    };
    for (const Case& c : cases) {
        h.document.fileTitle = c.fileTitle;
        h.sheet().setTitle(c.title);
        EXPECT_EQ(exportFileName(h.context), c.offered) << c.title.toStdString();
    }
}

} // namespace
