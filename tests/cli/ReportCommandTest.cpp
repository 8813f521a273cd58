/*
 * Runs qlytool's report command on small sheets in temporary folders and checks the exit code, the
 * JSON it prints, its error line and the text or PDF it writes. qlytool() fixes locale and paper
 * for most runs, and CliFixture supplies a sheet and a settings folder. The plain text serves as
 * the readable form of the pages: one form feed stands between two pages, two end a document, so
 * its pages can be counted and compared with the PDF's. Runs that fail exit with 1, wrong usage
 * with 2, and several tests first write "old" to the output file to see that it survives.
 */
#include "FileSizeLimit.h"
#include "PaperSize.h"
#include "QlytoolProcess.h"
#include "RegularFile.h"
#include "ReportFixture.h"
#include "SettingsFiles.h"
#include "SheetFile.h"
#include "SmallDisk.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ToolRun = QlytoolRun;

// Runs the real qlytool in the C locale, so that dates read "18 Dec 2026",
// or in another locale; with `fontconfig`, under that fontconfig
// configuration file. A report is laid out on A4 unless the arguments name
// the paper, so that its pages do not depend on the machine.
ToolRun qlytool(QStringList arguments, const QString& locale = QStringLiteral("C"),
                const QString& fontconfig = QString())
{
    // The list is passed by value, so the paper is added to this copy only. A test of another
    // paper names it itself and is left alone.
    if (arguments.value(0) == QStringLiteral("report") && !arguments.contains("--paper"))
        arguments << "--paper"
                  << "a4";
    // Starts from the test's own environment, since qlytool still needs the rest of it. LC_ALL
    // overrides LANG and the other LC_ variables, whatever the machine sets.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    if (!fontconfig.isEmpty())
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfig);
    // A platform chosen for the test run must not reach qlytool, which has to print reports for a
    // caller who sets none.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return runQlytool(arguments, environment);
}

// A file that cannot be read gives an empty text, so a report that was not written shows up as a
// failed comparison.
QString fileText(const QString& path)
{
    return QString::fromUtf8(fileBytes(path));
}

// A temporary folder with the sheet Math.qly and a settings folder holding school, teacher and
// print font. The settings affect only the runs that pass the folder with --settings.
struct CliFixture
{
    // Declared first because the two paths below are initialised from it; the folder and its files
    // go when the fixture does.
    QTemporaryDir folder;
    QString sheetPath = folder.filePath(QStringLiteral("Math.qly"));
    QString settingsFolder = folder.filePath(QStringLiteral("app"));

    CliFixture()
    {
        ReportFixture fixture;
        QString error;
        // EXPECT and not ASSERT, because gtest's ASSERT returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(writeSheetFile(sheetPath, fixture.sheet, &error)) << error.toStdString();
        // The folder must exist before the three settings are written into it.
        QDir().mkpath(settingsFolder);
        EXPECT_TRUE(writeSchoolName(settingsFolder, QStringLiteral("Lincoln High"), &error));
        EXPECT_TRUE(writeTeacherName(settingsFolder, QStringLiteral("Ms Gray"), &error));
        EXPECT_TRUE(writePrintFont(settingsFolder, {QStringLiteral("Courier New"), 10}, &error));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
};

// The time given to --at, so that headings read "18 Dec 2026 at 09:30:00" on any day the tests
// run.
const QString at = QStringLiteral("2026-12-18T09:30:00");

} // namespace

TEST(QlytoolReport, WritesPlainText)
{
    CliFixture f;
    ToolRun run = qlytool({"report", "4", f.sheetPath, "--out", f.path("a.txt"), "--settings",
                           f.settingsFolder, "--at", at});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.json().value("pages").toInt(), 1);
    EXPECT_EQ(run.json().value("documents").toInt(), 1);
    // The whole text is compared, so headings, column widths and trailing spaces all count. The
    // third assignment has no name and leaves its column blank, and the two form feeds at the end
    // close the only document.
    EXPECT_EQ(fileText(f.path("a.txt")), "***Assignment Report***\n"
                                         "School: Lincoln High\n"
                                         "Class: Math - 1\n"
                                         "18 Dec 2026 at 09:30:00\n"
                                         "Teacher: Ms Gray\n"
                                         "\n"
                                         "\n"
                                         "#     Assignment Name               Value\n"
                                         "1.    Quiz                           10 \n"
                                         "2.    Test                           20 \n"
                                         "3.                                   5 \n"
                                         "4.    Lab                            3 \n"
                                         "5.    Bonus                          0 \n"
                                         "\f\f\n");

    // Without settings: no school or teacher; the Full Report breaks its
    // page before the second student.
    run = qlytool({"report", "1", f.sheetPath, "--out", f.path("full.txt"), "--at", at});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString full = fileText(f.path("full.txt"));
    EXPECT_TRUE(full.startsWith("***Student Report***\nClass: Math - 1\n18 Dec 2026 at 09:30:00\n"
                                "Class Average: 63.3%\n"));
    // One form feed between line ends is a break inside the document. The pair that ends it does
    // not match this pattern, so a count of 1 means two pages.
    EXPECT_EQ(full.count("\n\f\n"), 1);
    EXPECT_TRUE(full.endsWith("\n\f\f\n"));

    run = qlytool({"report", "2", f.sheetPath, "--out", f.path("class.txt"), "--option", "Alias",
                   "--settings", f.settingsFolder, "--at", at});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(fileText(f.path("class.txt"))
                    .contains("\nAnn                     Total:   32    /  38    84.2 %   "
                              "Grade: C\n"));
}

// The same report as PDF and as text has the same pages.
TEST(QlytoolReport, PdfAndTextAgree)
{
    QTemporaryDir folder;
    const QString sheetPath = folder.filePath("Big.qly");
    QString error;
    // 90 students and 3 assignments, enough for each report below to take more than one page.
    ASSERT_TRUE(writeSheetFile(sheetPath, generatedSheet(90, 3), &error));
    for (const QString report : {"2", "5", "6"}) {
        const ToolRun text =
            qlytool({"report", report, sheetPath, "--out", folder.filePath("r.txt")});
        const ToolRun pdf =
            qlytool({"report", report, sheetPath, "--out", folder.filePath("r.pdf")});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
        // With a single page the comparison of the two formats would say little.
        EXPECT_GT(text.json().value("pages").toInt(), 1) << report.toStdString();
        EXPECT_EQ(text.json().value("pages"), pdf.json().value("pages")) << report.toStdString();
        EXPECT_EQ(text.json().value("documents"), pdf.json().value("documents"));
        const QString lines = fileText(folder.filePath("r.txt"));
        // Each page but a document's last ends in one form feed, the last in two. Neither pattern
        // matches inside the other, so the sum is the number of pages over all documents.
        EXPECT_EQ(lines.count("\n\f\n") + lines.count("\n\f\f\n"),
                  text.json().value("pages").toInt());
        QProcess info;
        // pdfinfo counts the pages in the file itself, independently of what qlytool says. If it
        // cannot be started its output is empty and the check below fails.
        info.start("pdfinfo", {folder.filePath("r.pdf")});
        info.waitForFinished();
        // The line end in the pattern keeps a count of 2 from matching 25.
        EXPECT_TRUE(
            QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(
                    QStringLiteral("Pages:\\s+%1\\n").arg(pdf.json().value("pages").toInt()))));
    }
    // 90 students: three chart documents.
    const ToolRun chart = qlytool({"report", "5", sheetPath, "--out", folder.filePath("c.txt")});
    // A chart takes 40 students, so 90 are split into 40, 40 and 10, and the third one begins with
    // Student 81.
    EXPECT_EQ(chart.json().value("documents").toInt(), 3);
    EXPECT_TRUE(fileText(folder.filePath("c.txt")).contains("\n|Student 81"));
}

// A machine whose fontconfig sends the design's faces to other families (as
// one with few fonts sends "sans-serif" to a monospace face): the reports
// still come out in the Liberation stand-ins, with the same pages and line
// breaks as under the system's own configuration.
TEST(QlytoolReport, SamePagesAndLineBreaksWhateverFontconfigPrefers)
{
    QTemporaryDir folder;
    const QString sheetPath = folder.filePath("Big.qly");
    QString error;
    // Names whose widths differ most between faces: wide capitals and
    // narrow letters, so that items pass their tab stops in one face only.
    GradeSheet sheet = generatedSheet(40, 24);
    for (int s = 0; s < sheet.studentCount(); ++s)
        sheet.setStudentName(s, QStringLiteral("WOODWARD-MAXWELL, Millie %1").arg(s));
    for (int a = 0; a < sheet.assignmentCount(); ++a)
        sheet.setAssignmentName(a, QStringLiteral("MW Worksheet illicit %1").arg(a));
    ASSERT_TRUE(writeSheetFile(sheetPath, sheet, &error));
    const QString fontconfig = folder.filePath("fonts.conf");
    {
        // Closed, and so flushed, at the end of this block, before another program reads it.
        QFile file(fontconfig);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Its aliases come before the system's, so they win.
        QByteArray conf = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        // The strong binding makes the replacement count as if the program had asked for
        // Liberation Mono itself, so that it outranks the faces the system would choose.
        for (const char* face : {"Times New Roman", "Arial", "MS Sans Serif", "sans-serif"})
            conf += QByteArray("<alias binding=\"strong\"><family>") + face +
                    "</family><prefer><family>Liberation Mono</family></prefer></alias>\n";
        // The system's configuration is still needed, as it says where the fonts are.
        conf += "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
        ASSERT_EQ(file.write(conf), conf.size());
    }
    {
        // The configuration does bite: fontconfig itself now answers Mono.
        QProcess match;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfig);
        match.setProcessEnvironment(environment);
        match.start("fc-match", {"-f", "%{family}", "Times New Roman"});
        ASSERT_TRUE(match.waitForFinished(30000));
        // Without this check the test could pass merely because the file had no effect and both
        // runs used the same setup.
        ASSERT_EQ(QString::fromUtf8(match.readAllStandardOutput()), "Liberation Mono");
    }
    const struct
    {
        const char* face;
        const char* pdfFont; // the font the PDF embeds
    } faces[] = {{"Times New Roman", "LiberationSerif"}, {"Arial", "LiberationSans"}};
    for (const auto& face : faces) {
        // Each face gets a settings folder of its own, named after it.
        const QString settings = folder.filePath(face.face);
        QDir().mkpath(settings);
        ASSERT_TRUE(writePrintFont(settings, {face.face, 11}, &error));
        for (const QString report : {"1", "2", "6"}) {
            const QString text = folder.filePath("r.txt");
            const QString otherText = folder.filePath("other.txt");
            const QStringList common = {"--settings", settings, "--at", at};
            // The two runs differ only in the output file and the fontconfig file, so a difference
            // in pages or lines comes from the choice of fonts.
            const ToolRun here =
                qlytool(QStringList{"report", report, sheetPath, "--out", text} + common);
            const ToolRun other =
                qlytool(QStringList{"report", report, sheetPath, "--out", otherText} + common, "C",
                        fontconfig);
            ASSERT_EQ(here.exitCode, 0) << here.err.toStdString();
            ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
            const std::string what = std::string(face.face) + ", report " + report.toStdString();
            EXPECT_EQ(here.json().value("pages"), other.json().value("pages")) << what;
            // The text contains the line breaks of the layout, so a face with other widths would
            // show here even where the page count stays the same.
            EXPECT_EQ(fileText(text), fileText(otherText)) << what;

            // Equal text does not tell which font was drawn, so the PDF made under the changed
            // configuration is examined as well.
            const QString pdf = folder.filePath("other.pdf");
            ASSERT_EQ(qlytool(QStringList{"report", report, sheetPath, "--out", pdf} + common, "C",
                              fontconfig)
                          .exitCode,
                      0);
            QProcess fonts;
            fonts.start("pdffonts", {pdf});
            ASSERT_TRUE(fonts.waitForFinished(30000));
            const QStringList lines =
                QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            ASSERT_GT(lines.size(), 2) << what; // two heading lines, then the fonts
            for (const QString& line : lines.mid(2)) {
                // "ABCDEF+LiberationSerif-Bold  CID TrueType ..."
                const QString name = line.section(' ', 0, 0).section('+', -1);
                // Only the start is compared, which lets bold and other styles of the family
                // through but not LiberationMono.
                EXPECT_TRUE(name.startsWith(face.pdfFont)) << what << ": " << name.toStdString();
            }
        }
    }
}

// The Print command's refusals, with its texts; the output file is left as
// it was.
TEST(QlytoolReport, RefusesWhatThePrintCommandRefuses)
{
    CliFixture f;
    // A sheet with an assignment but no student, then one whose only student has no name: two
    // different refusals.
    GradeSheet empty;
    empty.appendAssignment("Quiz", 10);
    QString error;
    const QString emptyPath = f.path("Empty.qly");
    ASSERT_TRUE(writeSheetFile(emptyPath, empty, &error));
    GradeSheet nameless;
    nameless.appendStudent(QString(), "A");
    const QString namelessPath = f.path("Nameless.qly");
    ASSERT_TRUE(writeSheetFile(namelessPath, nameless, &error));

    // Each case writes to this same file, and one look after the loop shows whether any of them
    // touched it.
    const QString out = f.path("kept.txt");
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();

    // The sheet has three students, so 4 is just past the last one, and 0.5 is not a student's
    // number at all.
    const struct
    {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"report", "1", emptyPath}, "There are no students to print a report on."},
        {{"report", "5", emptyPath}, "There are no students to print a report on."},
        {{"report", "2", namelessPath}, "There are no students whose grades you can print."},
        {{"report", "3", f.sheetPath, "--option", "4"},
         "An invalid student number was given.  Click OK to try again or cancel to quit."},
        {{"report", "3", f.sheetPath, "--option", "0.5"},
         "An invalid student number was given.  Click OK to try again or cancel to quit."},
        {{"report", "1", f.path("missing.qly")}, ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = qlytool(c.arguments + QStringList{"--out", out});
        EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // The error line names the sheet, which therefore has to stand third in the arguments of
        // each case.
        EXPECT_TRUE(run.err.startsWith("qlytool: " + c.arguments[2] + ": " + c.message))
            << run.err.toStdString();
        // Exactly one line end: the refusal is one line, with no usage text after it.
        EXPECT_EQ(run.err.count('\n'), 1);
    }
    EXPECT_EQ(fileText(out), "old");
    // The Assignment Report prints without students.
    EXPECT_EQ(qlytool({"report", "4", emptyPath, "--out", out}).exitCode, 0);
}

// A full block of the chart, 40 students and 20 assignments, fits one page
// on Letter and on A4 paper.
TEST(QlytoolReport, AFullChartBlockFitsOnePage)
{
    CliFixture f;
    GradeSheet sheet;
    for (int a = 0; a < 20; ++a)
        sheet.appendAssignment(QStringLiteral("Assignment %1").arg(a + 1), 100);
    for (int s = 0; s < 40; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s + 1), QString());
    // Fills every cell, with 100 for the first student down to 61 for the fortieth, so that no
    // column or row of the block is empty.
    for (int a = 0; a < 20; ++a)
        for (int s = 0; s < 40; ++s)
            sheet.setScore(a, s, ScoreCell::whole(qint16(100 - s)));
    QString error;
    const QString path = f.path("Full.qly");
    ASSERT_TRUE(writeSheetFile(path, sheet, &error));
    // Each paper with the start of its MediaBox, whose third number is the width in points, 72 to
    // the inch. Lying on its long side, Letter is 11 inches or 792 points wide and A4 297 mm or
    // 842.
    const std::pair<QString, QString> papers[] = {
        {"letter", "/MediaBox [0 0 792"}, // landscape
        {"a4", "/MediaBox [0 0 842"},
    };
    for (const auto& [paper, mediaBox] : papers) {
        SCOPED_TRACE(paper.toStdString());
        // Both formats are written before either is read, and the next paper replaces both files.
        for (const QString& out : {f.path("chart.txt"), f.path("chart.pdf")}) {
            const ToolRun run = qlytool({"report", "5", path, "--out", out, "--paper", paper});
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(run.json().value("pages").toInt(), 1) << out.toStdString();
        }
        QFile pdf(f.path("chart.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Searches the file's raw bytes, so it relies on the page size standing there
        // uncompressed.
        EXPECT_TRUE(pdf.readAll().contains(mediaBox.toLatin1()));
        const QString text = fileText(f.path("chart.txt"));
        EXPECT_EQ(text.count("Page: "), 1);
        // The key to the assignments has to be on that one page too, not only the grid.
        EXPECT_TRUE(text.contains("#19-Assignment 19-PP:100-AS:"));
        EXPECT_FALSE(text.contains("\n\f\n"));
    }
}

// Without --paper the report is laid out on the machine's paper, by the
// rule the window follows without a printer: /etc/papersize when it names
// Letter or A4, else the locale's.
TEST(QlytoolReport, WithoutPaperFollowsTheMachine)
{
    CliFixture f;
    // Read here as the machine has it, because the file may name a paper and then decides for both
    // locales.
    const std::optional<QByteArray> papersize =
        readRegularFile(QStringLiteral("/etc/papersize"), 4096, nullptr);
    for (const QString locale : {"en_CA.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale.toStdString());
        // The expected paper comes from the rule itself instead of being written down for each
        // locale, so the test holds whatever /etc/papersize says.
        const bool letter = choosePaper(std::nullopt, papersize, locale) == PaperSize::Letter;
        const QString out = f.path("full.pdf");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        // Called directly, because qlytool() would add --paper a4 and hide the choice under test.
        const QlytoolRun run = runQlytool({"report", "1", f.sheetPath, "--out", out}, environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Upright pages: Letter is 8.5 inches or 612 points wide, A4 210 mm or 595.
        EXPECT_TRUE(fileBytes(out).contains(letter ? "/MediaBox [0 0 612" : "/MediaBox [0 0 595"));
    }
}

// A report that is not refused but prints no page: the text holds only its
// document end, no PDF is written (an old file stays), the JSON names no
// output.
TEST(QlytoolReport, AReportWithoutPagesWritesNoPdf)
{
    CliFixture f;
    // Ann has a name and the second student has none. Report 3 for student 2 is accepted but has
    // nothing to print.
    GradeSheet sheet;
    sheet.appendAssignment("Quiz", 10);
    sheet.appendStudent("Ann", "A");
    sheet.appendStudent(QString(), "B");
    QString error;
    const QString partly = f.path("Partly.qly");
    ASSERT_TRUE(writeSheetFile(partly, sheet, &error));
    // Report 2 refuses a sheet without any names; reports 1 and 3 accept it and come out with no
    // pages.
    GradeSheet nameless;
    nameless.appendStudent(QString(), "A");
    nameless.appendStudent(QString(), "B");
    const QString namelessPath = f.path("Nameless.qly");
    ASSERT_TRUE(writeSheetFile(namelessPath, nameless, &error));

    const QStringList cases[] = {
        {"report", "3", partly, "--option", "2"},
        {"report", "1", namelessPath},
        {"report", "3", namelessPath, "--option", "1"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const QString pdf = f.path("old.pdf");
        // Written anew for each case, so that one case cannot hide behind the file of the one
        // before.
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        ToolRun run = qlytool(arguments + QStringList{"--out", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        // The default of -1 keeps a missing "pages" from passing as 0.
        EXPECT_EQ(run.json().value("pages").toInt(-1), 0);
        // True only for an explicit null: a key that is not there gives an undefined value, for
        // which isNull() is false.
        EXPECT_TRUE(run.json().value("out").isNull());
        EXPECT_EQ(fileText(pdf), "old");
        // The pattern and the Hidden flag also find a temporary file whose name was made from the
        // output's.
        EXPECT_EQ(QDir(f.folder.path()).entryList({"*old.pdf*"}, QDir::Files | QDir::Hidden),
                  QStringList{"old.pdf"}); // no temporary file left behind

        const QString text = f.path("empty.txt");
        run = qlytool(arguments + QStringList{"--out", text});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.json().value("pages").toInt(-1), 0);
        EXPECT_TRUE(run.json().value("out").isNull());
        // The end of a document without anything before it.
        EXPECT_EQ(fileText(text), "\f\f\n");
    }
}

// On a full disk neither a PDF nor a text report is written: exit 1, one
// line, the older file of that name as it was.
TEST(QlytoolReport, AFullDiskLeavesTheOlderFile)
{
    CliFixture f;
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString pdf = disk.filePath(QStringLiteral("full.pdf"));
    const QString text = disk.filePath(QStringLiteral("full.txt"));
    // Written while there is still room; each file is closed at the end of its turn, so its bytes
    // are stored before the disk is filled.
    for (const QString& out : {pdf, text}) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    disk.fill();
    for (const QString& out : {pdf, text}) {
        SCOPED_TRACE(out.toStdString());
        const ToolRun run = qlytool({"report", "1", f.sheetPath, "--out", out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        // A failed write names the output file, where a refused report names the sheet.
        EXPECT_TRUE(run.err.startsWith("qlytool: " + out + ": ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_EQ(fileText(out), "old");
    }
    // The list must match in full, hidden files included, so a half-written temporary file would
    // show. "filler" is not written by this test but belongs to the filled disk.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("filler"), QStringLiteral("full.pdf"),
                           QStringLiteral("full.txt")}));
}

// A text report cut short by the disk gives the system's reason.
TEST(QlytoolReport, AWriteCutShortSaysTheSystemsReason)
{
    CliFixture f;
    const QString out = f.path("full.txt");
    ToolRun run;
    {
        // Lives only in this block, so the limit is lifted before the test continues. The report
        // is longer than 100 bytes, so writing it breaks off partway.
        const FileSizeLimit limit(100);
        run = qlytool({"report", "1", f.sheetPath, "--out", out});
    }
    EXPECT_EQ(run.exitCode, 1);
    // The reason is the system's own text, in English because qlytool() sets the C locale.
    EXPECT_EQ(run.err, "qlytool: " + out + ": File too large\n");
    EXPECT_FALSE(QFile::exists(out));
}

TEST(QlytoolReport, RefusesWrongUsage)
{
    CliFixture f;
    // One mistake in each: a missing --out, an unknown file ending, a wrong report number, an
    // --option that the report does not take or lacks, a time that is no time, an unknown switch,
    // and papers other than the two accepted names, which are matched by case, so "A4" is refused.
    const QStringList cases[] = {
        {"report", "1", f.sheetPath},
        {"report", "1", f.sheetPath, "--out", f.path("r.doc")},
        {"report", "7", f.sheetPath, "--out", f.path("r.txt")},
        {"report", "x", f.sheetPath, "--out", f.path("r.txt")},
        {"report", "1", f.sheetPath, "--out", f.path("r.txt"), "--option", "Name"},
        {"report", "2", f.sheetPath, "--out", f.path("r.txt"), "--option", "Nick"},
        {"report", "3", f.sheetPath, "--out", f.path("r.txt")},
        {"report", "1", f.sheetPath, "--out", f.path("r.txt"), "--at", "yesterday"},
        {"report", "1", f.sheetPath, "--out", f.path("r.txt"), "--colour", "red"},
        {"report", "1", f.sheetPath, "--out", f.path("r.txt"), "--paper", "legal"},
        {"report", "1", f.sheetPath, "--out", f.path("r.txt"), "--paper", "A4"},
    };
    for (const QStringList& arguments : cases) {
        // qlytool() adds its own paper only where none is named, so the two wrong ones arrive
        // unchanged.
        const ToolRun run = qlytool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Usage:"));
    }
    // Wrong usage has to be found before the output file is created.
    EXPECT_FALSE(QFile::exists(f.path("r.txt")));
}

// The statistics pages: the class named by the sheet's name rule (its file
// name before its title), the class figures, the charts' and box plots'
// text in the plain text, one row per assignment; the PDF has the text's
// pages.
TEST(QlytoolReport, WritesTheStatistics)
{
    CliFixture f;
    const ToolRun run = qlytool({"report", "stats", f.sheetPath, "--out", f.path("s.txt"),
                                 "--settings", f.settingsFolder, "--at", at});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.json().value("report").toString(), "stats");
    EXPECT_EQ(run.json().value("name").toString(), "Class Statistics");
    // Quiz has the scores 5 and 8 of 10: mean 6.5, deviation 1.5 (divided by the count), and
    // quartiles interpolated between 50 and 80 %, the lower one at 50 + 30 / 4 = 57.5. Bonus is
    // worth 0 points, so it has no percentages and its box plot is given in points.
    const QString text = fileText(f.path("s.txt"));
    // 84.2, 71.4 and 34.2 %: the mean 63.27 shows as 63.3.
    for (const char* line :
         {"***Class Statistics***\nSchool: Lincoln High\nClass: Math\n"
          "Class Statistics As of 18 Dec 2026 at 09:30:00\nTeacher: Ms Gray\n",
          "\nStudents:              3\nMean:                  63.3%\n"
          "Median:                71.4%\n",
          "\nLetter grades: A 0, B 0, C 1, D 1, E 0, F 1\n",
          "\nPercentages: 0-9.9: 0, 10-19.9: 0, 20-29.9: 0, 30-39.9: 1, 40-49.9: 0, "
          "50-59.9: 0, 60-69.9: 0, 70-79.9: 1, 80-89.9: 1, 90-99.9: 0, 100+: 0\n",
          "\n1   Quiz                           10     2       1       0      0      6.5     "
          "6.5     1.5    5       8       65%\n",
          "\nBonus: least 0 points, lower quartile 0 points, median 0 points, upper quartile "
          "1 points, greatest 2 points\n",
          "\nQuiz: least 50%, lower quartile 57.5%, median 65%, upper quartile 72.5%, "
          "greatest 80%\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    QTemporaryDir folder;
    const QString bigPath = folder.filePath("Big.qly");
    QString error;
    // 60 assignments make the table run over several pages, which the single page of a small sheet
    // would not test.
    ASSERT_TRUE(writeSheetFile(bigPath, generatedSheet(30, 60), &error));
    const ToolRun bigText =
        qlytool({"report", "stats", bigPath, "--out", folder.filePath("b.txt")});
    const ToolRun bigPdf = qlytool({"report", "stats", bigPath, "--out", folder.filePath("b.pdf")});
    ASSERT_EQ(bigPdf.exitCode, 0) << bigPdf.err.toStdString();
    EXPECT_GT(bigText.json().value("pages").toInt(), 2);
    EXPECT_EQ(bigText.json().value("pages"), bigPdf.json().value("pages"));
    // However many pages there are, the statistics are one document, unlike the chart, which
    // starts a new one for each block of students.
    EXPECT_EQ(bigPdf.json().value("documents").toInt(), 1);

    // Without students the figures are dashes; --option is refused.
    GradeSheet empty;
    empty.appendAssignment("Quiz", 10);
    ASSERT_TRUE(writeSheetFile(f.path("Empty.qly"), empty, &error));
    // Succeeds on a sheet that reports 1 and 5 refuse for having no students.
    EXPECT_EQ(qlytool({"report", "stats", f.path("Empty.qly"), "--out", f.path("e.txt")}).exitCode,
              0);
    EXPECT_TRUE(fileText(f.path("e.txt")).contains("\nMean:                  -\n"));
    EXPECT_EQ(qlytool({"report", "stats", f.sheetPath, "--out", f.path("o.txt"), "--option", "1"})
                  .exitCode,
              2);
}
