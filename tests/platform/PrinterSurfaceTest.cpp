#include "DesktopPrintDestination.h"
#include "FileBytes.h"
#include "PaperSize.h"
#include "PdfPrinterSurface.h"
#include "PrintReport.h"
#include "ReportFile.h"
#include "ReportFixture.h"
#include "ReportText.h"
#include "ScriptedDialogService.h"
#include "SmallDisk.h"
#include "TextPrinterSurface.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// The reports of these tests are laid out on A4, whatever the machine's paper.
const QPageSize a4(QPageSize::A4);

// What pdftotext -layout reads from a PDF, pages separated by form feeds.
// `pitch` reads the text as fixed-pitch characters of that width in points.
QString pdfText(const QString& path, const QString& pitch = QString())
{
    QStringList arguments{QStringLiteral("-layout"), path, QStringLiteral("-")};
    if (!pitch.isEmpty())
        arguments << QStringLiteral("-fixed") << pitch;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList textLines(const TextPrinterSurface& surface)
{
    QStringList lines = surface.text().split(u'\n');
    lines.removeLast(); // after the final line break
    return lines;
}

} // namespace

// Items at their tab stops; an item past its stop goes to that column of the
// next line; number items keep their blanks; page and document ends.
TEST(TextPrinterSurface, PlacesItemsAtTheirStops)
{
    TextPrinterSurface surface(a4);
    surface.setFontName(QStringLiteral("Courier New"));
    surface.newPage(); // before anything printed: no empty page
    surface.printLine({{0, QStringLiteral("Name")}, {10, QStringLiteral("x")}});
    surface.printLine(
        {{0, QStringLiteral("A text longer than its stop")}, {5, QStringLiteral("y")}});
    surface.printLine(
        {ReportText::numberItem(3, 8), ReportText::numberItem(0, -3), {9, QString()}});
    surface.printEmptyLine();
    surface.newPage();
    surface.newPage(); // twice: one break
    surface.printLine(QStringLiteral("second page"));
    EXPECT_TRUE(surface.endDocument());
    surface.printLine(QStringLiteral("second document"));
    surface.endDocument();
    EXPECT_EQ(textLines(surface),
              (QStringList{"Name     x", "A text longer than its stop", "    y", "   8 -3 ", "",
                           "\f", "second page", "\f\f", "second document", "\f\f"}));
    EXPECT_EQ(surface.pageCount(), 3);
    EXPECT_EQ(surface.documentCount(), 2);
}

// An item that overruns its stop by a hair (less than a tenth of a character
// width, as "Grade" does over six columns of DejaVu Sans) stays on its line;
// a clear overrun still starts a new line.
TEST(TextPrinterSurface, AHairsOverrunStaysOnItsLine)
{
    const struct
    {
        const char* face;
        float size;
        PrintLine line;
        QStringList lines;
    } cases[] = {
        {"DejaVu Sans",
         14,
         {{0, "Assignment Name"}, {30, "Grade"}, {36, " / "}, {39, "Value"}, {46, "Percent"}},
         {"Assignment Name              Grade  / Value  Percent"}},
        {"DejaVu Sans",
         10,
         {{30, "Grade"}, {36, " / "}},
         {"                             Grade  / "}},
        {"DejaVu Sans", 14, {{1, "Grades"}, {7, "x"}}, {"Grades", "      x"}},
        {"Courier New", 10, {{1, "abcdef"}, {6, "x"}}, {"abcdef", "     x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        TextPrinterSurface surface(a4);
        surface.setFontName(QString::fromLatin1(c.face));
        surface.setFontSize(c.size);
        surface.printLine(c.line);
        surface.endDocument();
        EXPECT_EQ(textLines(surface), c.lines + QStringList{"\f\f"});
    }
}

// The plain text breaks its pages where the PDF does.
TEST(TextPrinterSurface, BreaksPagesLikeThePdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pdf"));
    TextPrinterSurface text(a4);
    PdfPrinterSurface pdf(path, QStringLiteral("long"), reportFileSave(), a4);
    for (PrinterSurface* surface :
         {static_cast<PrinterSurface*>(&text), static_cast<PrinterSurface*>(&pdf)}) {
        surface->setFontSize(14);
        for (int i = 1; i <= 120; ++i)
            surface->printLine(QStringLiteral("line %1").arg(i));
        surface->setFontSize(9.75f);
        for (int i = 1; i <= 120; ++i)
            surface->printLine(QStringLiteral("small %1").arg(i));
        surface->endDocument();
    }
    ASSERT_TRUE(pdf.close());
    EXPECT_GT(text.pageCount(), 3);
    EXPECT_EQ(text.pageCount(), pdf.pageCount());
    const QStringList textPages = text.text().split(QStringLiteral("\f\n"));
    const QStringList pdfPages = pdfText(path).split(u'\f');
    ASSERT_GE(pdfPages.size(), text.pageCount());
    for (int p = 0; p < text.pageCount(); ++p) {
        const QStringList lines = textPages[p].split(u'\n', Qt::SkipEmptyParts);
        // The first and last line of each text page are on the same PDF page.
        EXPECT_TRUE(pdfPages[p].contains(lines.first() + u'\n')) << p;
        EXPECT_TRUE(pdfPages[p].contains(lines.last().trimmed() + u'\n')) << p;
    }
}

// One PDF per report, read back as text.
TEST(PdfPrinterSurface, WritesEachReport)
{
    ReportFixture fixture;
    QTemporaryDir folder;
    const struct
    {
        int report;
        QString option;
        int pages;
        QStringList expected; // each a line of the PDF's text, blanks squeezed
    } cases[] = {
        {1,
         {},
         2,
         {"***Student Report***", "School: Lincoln High", "Student: Baker, Ann",
          "Assignment Name Grade / Value Percent", "Quiz 8 / 10 80 %", "Lab 2 / 3 66.6 %",
          "Total: 32 / 38 84.2 % Grade: C", "Quiz E / 10 Excuse"}},
        {2,
         "Name",
         1,
         {"***Class Report***", "Class Report As of 18 Dec 2026 at 09:30:00",
          "Baker, Ann Total: 32 / 38 84.2 % Grade: C", "Cole, Bo Total: 20 / 28 71.4 % Grade: D"}},
        {3, "1", 1, {"Student: Baker, Ann", "Test 17 / 20", "Total: 32 / 38 84.2 % Grade: C"}},
        {4, {}, 1, {"***Assignment Report***", "# Assignment Name Value", "3. 5", "5. Bonus 0"}},
        {5,
         {},
         1,
         {"|Student Name | 1 | 2 | 3 | 4 | 5 |Total| PP | % |LG|",
          "|Baker, Ann | 8 |17 | 3 | 2 | 2 | 32| 38|84.2| C|",
          "#1-Quiz-PP:10-AS:7 #2-Test-PP:20-AS:11 #3--PP:5-AS:4"}},
        {6,
         {},
         1,
         {"***Student Grade Report***", "Baker, Ann, your grade is a(n) 'C' 84.2%.",
          "You have earned 20 points out of 28."}},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("report%1.pdf").arg(c.report));
        PdfPrinterSurface pdf(path, reportName(c.report), reportFileSave(), a4);
        printReport(pdf, fixture.input(), c.report, c.option);
        ASSERT_TRUE(pdf.close()) << c.report;
        EXPECT_EQ(pdf.pageCount(), c.pages) << c.report;
        QStringList lines;
        for (const QString& line : pdfText(path).split(u'\n'))
            lines << line.simplified();
        for (const QString& expected : c.expected) {
            EXPECT_TRUE(lines.contains(expected.simplified()))
                << "report " << c.report << ": " << expected.toStdString() << "\n"
                << lines.join(u'\n').toStdString();
        }
    }
}

// The printer does not say when the disk refuses its data; the surface
// checks the finished file. A PDF cut at its end or missing a piece before
// its cross-reference table is not complete.
TEST(PdfPrinterSurface, TellsAWholePdfFromACutOne)
{
    ReportFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("whole.pdf"));
    {
        PdfPrinterSurface pdf(path, reportName(1), reportFileSave(), a4);
        printReport(pdf, fixture.input(), 1, QString());
        ASSERT_TRUE(pdf.close());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool complete;
    } cases[] = {
        {"the whole file", whole, true},
        {"cut before its end marker", whole.chopped(8), false},
        {"4 KB lost in the middle", whole.left(4096) + whole.mid(8192), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfPrinterSurface::isCompletePdf(c.bytes), c.complete) << c.what;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("whole.pdf")});
}

// A full disk: the report is not saved, the older file of that name keeps
// its bytes, no temporary file stays, and the reason is the system's.
TEST(PdfPrinterSurface, AFullDiskLeavesTheOlderFile)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    ReportFixture fixture;
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older report");
    older.close();
    disk.fill();

    PdfPrinterSurface pdf(path, reportName(1), reportFileSave(), a4);
    printReport(pdf, fixture.input(), 1, QString());
    EXPECT_FALSE(pdf.close());
    EXPECT_FALSE(pdf.failureReason().isEmpty());
    EXPECT_TRUE(pdf.errorText().startsWith(path + QStringLiteral(":\n")))
        << pdf.errorText().toStdString();
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "an older report");
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("filler"), QStringLiteral("report.pdf")}));
}

// In the chart the bars of every row stand under those of the column head,
// also as the PDF's text.
TEST(PdfPrinterSurface, ChartBarsLineUp)
{
    ReportFixture fixture;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chart.pdf"));
    PdfPrinterSurface pdf(path, QStringLiteral("chart"), reportFileSave(), a4);
    printReport(pdf, fixture.input(), 5, QString());
    ASSERT_TRUE(pdf.close());
    // The chart's pages are landscape.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());

    // Courier New at 9.75 points is 5.85 points a character.
    const QStringList lines = pdfText(path, QStringLiteral("5.85")).split(u'\n');
    const auto head = std::find_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.contains("|Student Name"); });
    ASSERT_NE(head, lines.end());
    const auto bars = [](const QString& line) {
        QList<int> at;
        for (int i = 0; i < line.size(); ++i)
            if (line[i] == u'|')
                at << i;
        return at;
    };
    ASSERT_GE(lines.end() - head, 6);
    for (auto row = head + 1; row != head + 6; ++row)
        EXPECT_EQ(bars(*row), bars(*head)) << row->toStdString();
}

namespace {

// A print service that answers as it is told: names its paper, takes the
// jobs, or gives one of the print system's answers, or hangs until the test
// lets it go. It notes what it was sent and copies the file, which the
// destination may remove once printed.
class ScriptedPrintService : public PrintService
{
public:
    Result answer{Result::Kind::NoPrinter, {}, {}};
    std::optional<QString> media;
    bool hang = false;

    std::optional<QString> defaultMedia() override
    {
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return !hang; });
        return media;
    }

    Result print(const QString& pdfPath, const QString& title,
                 const std::vector<PageRange>& documents) override
    {
        std::unique_lock lock(m_mutex);
        m_calls.push_back({pdfPath, title, documents});
        QFile file(pdfPath);
        m_pdfs.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        m_released.wait(lock, [this] { return !hang; });
        return answer;
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        hang = false;
        m_released.notify_all();
    }
    ~ScriptedPrintService() override { release(); }

    struct Call
    {
        QString path;
        QString title;
        std::vector<PageRange> documents;
    };
    std::vector<Call> calls()
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    QByteArray pdf(std::size_t index)
    {
        const std::lock_guard lock(m_mutex);
        return index < m_pdfs.size() ? m_pdfs[index] : QByteArray();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<Call> m_calls;
    std::vector<QByteArray> m_pdfs;
};

struct DestinationFixture
{
    QTemporaryDir folder;
    QStringList opened;
    ScriptedDialogService dialogs;
    std::shared_ptr<ScriptedPrintService> service = std::make_shared<ScriptedPrintService>();
    std::vector<std::optional<QString>> mediaAsked; // what the paper rule was given
    DesktopPrintDestination destination{
        folder.filePath(QStringLiteral("Reports")),
        reportFileSave(),
        dialogs,
        [this](const std::optional<QString>& media) {
            mediaAsked.push_back(media);
            return reportPage(choosePaper(media, std::nullopt, u"C"));
        },
        service,
        [this](const QString& path) { opened << path; },
        [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 30, 5)); },
        std::chrono::milliseconds(500)};
    ~DestinationFixture() { service->release(); }

    // Prints the Full Report of sheet "Math", the "Printing..." window left
    // to the print service's answer.
    PrintDestination::Outcome printFullReport(ReportFixture& report)
    {
        dialogs.expectWait();
        printReport(destination.open(QStringLiteral("Full Report"), QStringLiteral("Math")),
                    report.input(), 1, QString());
        return destination.close();
    }
};

} // namespace

TEST(DesktopPrintDestination, WithoutAPrinterSavesAndOpensAPdf)
{
    ReportFixture fixture;
    DestinationFixture f;
    for (int round = 0; round < 2; ++round) {
        f.dialogs.expectWait();
        printReport(f.destination.open(QStringLiteral("Full Report"), QStringLiteral("Math/1")),
                    fixture.input(), 1, QString());
        const PrintDestination::Outcome outcome = f.destination.close();
        EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::SavedAsPdf);
        const QString name = round == 0 ? "Full Report - Math_1 - 2026-12-18 09.30.05.pdf"
                                        : "Full Report - Math_1 - 2026-12-18 09.30.05 (2).pdf";
        EXPECT_EQ(outcome.path, f.folder.filePath("Reports/" + name));
        EXPECT_EQ(outcome.message,
                  "No printer is set up, so the report was saved as a PDF file:\n" + outcome.path);
        EXPECT_TRUE(QFile::exists(outcome.path));
        EXPECT_EQ(f.opened.value(round), outcome.path);
    }
}

TEST(DesktopPrintDestination, AReportThatPrintsNothingLeavesNoFile)
{
    ReportFixture fixture;
    DestinationFixture f;
    printReport(f.destination.open(QStringLiteral("Individual Student Report"), QString()),
                fixture.input(), 3, QStringLiteral("3")); // the student without a name
    EXPECT_EQ(f.destination.close().kind, PrintDestination::Outcome::Kind::NothingPrinted);
    EXPECT_TRUE(QDir(f.folder.filePath("Reports")).isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(DesktopPrintDestination, FailuresSayWhatWentWrong)
{
    ReportFixture fixture;
    {
        // The reports folder cannot be made: a file stands in its place.
        DestinationFixture f;
        QFile blocker(f.folder.filePath(QStringLiteral("Reports")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        printReport(f.destination.open(QStringLiteral("Full Report"), QStringLiteral("Math")),
                    fixture.input(), 1, QString());
        const PrintDestination::Outcome outcome = f.destination.close();
        EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::Failed);
        EXPECT_TRUE(outcome.message.contains("nothing was printed or saved"))
            << outcome.message.toStdString();
        EXPECT_TRUE(f.opened.isEmpty());
        EXPECT_TRUE(f.service->calls().empty());
    }
}

// What the print system says decides where the report goes: a printed
// report leaves no file behind; every other answer keeps the PDF, opens it
// and says what was found, with the print system's own reason.
TEST(DesktopPrintDestination, EveryAnswerOfThePrintSystemIsReported)
{
    using Kind = PrintService::Result::Kind;
    const struct
    {
        const char* intent;
        PrintService::Result answer;
        const char* says; // the start of the message; empty when none
    } cases[] = {
        {"printed", {Kind::Printed, "Office", {}}, ""},
        {"no printer", {Kind::NoPrinter, {}, {}}, "No printer is set up, so"},
        {"no print service",
         {Kind::NotRunning, {}, "No such file or directory"},
         "The print service is not running, so"},
        {"a printer that refuses jobs",
         {Kind::Refusing, "Office", "server-error-not-accepting-jobs"},
         "The printer Office is refusing jobs (server-error-not-accepting-jobs), so"},
        {"a job the service fails",
         {Kind::Failed, "Office", "client-error-document-format-not-supported"},
         "The printer Office did not take the report (client-error-document-format-not-supported), "
         "so"},
        {"a service that fails before any printer is known",
         {Kind::Failed, {}, "server-error-internal-error"},
         "The print service did not take the report (server-error-internal-error), so"},
    };
    ReportFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        DestinationFixture f;
        f.service->answer = c.answer;
        const PrintDestination::Outcome outcome = f.printFullReport(fixture);
        const std::vector<ScriptedPrintService::Call> calls = f.service->calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].title, QStringLiteral("Full Report"));
        EXPECT_TRUE(PdfPrinterSurface::isCompletePdf(f.service->pdf(0)));
        const QString pdf =
            f.folder.filePath("Reports/Full Report - Math - 2026-12-18 09.30.05.pdf");
        EXPECT_EQ(calls[0].path, pdf);
        if (QString::fromLatin1(c.says).isEmpty()) {
            EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::Printed);
            EXPECT_TRUE(outcome.message.isEmpty());
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_TRUE(f.opened.isEmpty());
        } else {
            EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::SavedAsPdf);
            EXPECT_EQ(outcome.message,
                      QString::fromLatin1(c.says) + " the report was saved as a PDF file:\n" + pdf);
            EXPECT_TRUE(QFile::exists(pdf));
            EXPECT_EQ(f.opened, QStringList{pdf});
        }
    }
}

// Each document of a report goes as a job of its own: 90 students make three
// chart documents, sent as three page ranges of the one file.
TEST(DesktopPrintDestination, EachDocumentIsOneJob)
{
    DestinationFixture f;
    f.service->answer = {PrintService::Result::Kind::Printed, "Office", {}};
    f.dialogs.expectWait();
    const GradeSheet sheet = generatedSheet(90, 3);
    ReportFixture fixture;
    fixture.sheet = sheet;
    fixture.recalc();
    printReport(f.destination.open(QStringLiteral("Teacher Report"), QStringLiteral("Big")),
                fixture.input(), 5, QString());
    EXPECT_EQ(f.destination.close().kind, PrintDestination::Outcome::Kind::Printed);
    const std::vector<ScriptedPrintService::Call> calls = f.service->calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].documents.size(), 3u);
    EXPECT_EQ(calls[0].documents[0].first, 1);
    for (std::size_t d = 1; d < 3; ++d)
        EXPECT_EQ(calls[0].documents[d].first, calls[0].documents[d - 1].last + 1);
    EXPECT_GE(calls[0].documents[2].last, calls[0].documents[2].first);
}

// A print service that does not answer: after the time limit the report is
// saved as a PDF and the teacher told so; meanwhile the window's event loop
// kept running (its timers fired), so the window went on painting.
TEST(DesktopPrintDestination, APrintServiceThatHangsIsReportedInTime)
{
    DestinationFixture f;
    f.service->hang = true;
    f.dialogs.expectWait();
    ReportFixture fixture;
    printReport(f.destination.open(QStringLiteral("Full Report"), QStringLiteral("Math")),
                fixture.input(), 1, QString());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    const PrintDestination::Outcome outcome = f.destination.close();
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::SavedAsPdf);
    EXPECT_TRUE(outcome.message.startsWith(
        "The print service did not answer within 0.5 seconds, so the report was saved as a PDF "
        "file:\n"))
        << outcome.message.toStdString();
    EXPECT_TRUE(QFile::exists(outcome.path));
    EXPECT_EQ(f.opened, QStringList{outcome.path});
    // The paper it did not name either: the rule went on without it.
    EXPECT_EQ(f.mediaAsked, std::vector<std::optional<QString>>{std::nullopt});
}

// The report is laid out on the default printer's paper when the print
// service names it, and on the rule's other sources when it names none or
// one of neither size.
TEST(DesktopPrintDestination, LaysTheReportOutOnThePrintersPaper)
{
    const struct
    {
        std::optional<QString> media;
        const char* mediaBox; // portrait
    } cases[] = {
        {QStringLiteral("na_letter_8.5x11in"), "/MediaBox [0 0 612"},
        {QStringLiteral("iso_a4_210x297mm"), "/MediaBox [0 0 595"},
        {QStringLiteral("na_legal_8.5x14in"), "/MediaBox [0 0 595"},
        {std::nullopt, "/MediaBox [0 0 595"},
    };
    ReportFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.media.value_or(QStringLiteral("none")).toStdString());
        DestinationFixture f;
        f.service->media = c.media;
        const PrintDestination::Outcome outcome = f.printFullReport(fixture);
        EXPECT_EQ(f.mediaAsked, std::vector<std::optional<QString>>{c.media});
        EXPECT_TRUE(fileBytes(outcome.path).contains(c.mediaBox));
    }
}

// While the print service is asked, the "Printing..." window shows; its
// Cancel keeps the PDF, opens it and says so, whatever the service does
// after.
TEST(DesktopPrintDestination, CancelWhileWaitingKeepsThePdf)
{
    DestinationFixture f;
    f.service->hang = true;
    f.dialogs.expectWaitCancelled();
    ReportFixture fixture;
    printReport(f.destination.open(QStringLiteral("Full Report"), QStringLiteral("Math")),
                fixture.input(), 1, QString());
    const PrintDestination::Outcome outcome = f.destination.close();
    EXPECT_EQ(f.dialogs.shown(0).title, QStringLiteral("Printing..."));
    EXPECT_EQ(outcome.kind, PrintDestination::Outcome::Kind::SavedAsPdf);
    EXPECT_EQ(outcome.message,
              "Printing was cancelled, so the report was saved as a PDF file:\n" + outcome.path);
    EXPECT_TRUE(PdfPrinterSurface::isCompletePdf(fileBytes(outcome.path)));
    EXPECT_EQ(f.opened, QStringList{outcome.path});
}

// A picture goes below the lines at the left margin, made smaller to fit the
// page; one that does not fit on the rest of a page starts the next, in the
// PDF and in the text alike, where its text lines stand for it.
TEST(PrinterSurface, PlacesPictures)
{
    QTemporaryDir folder;
    TextPrinterSurface text(a4);
    PdfPrinterSurface pdf(folder.filePath(QStringLiteral("pictures.pdf")), QStringLiteral("p"),
                          reportFileSave(), a4);
    std::vector<QRectF> drawn;
    const auto picture = [&](QSizeF size, const QString& line) {
        return PrintPicture{
            size, [&](QPainter&, const QRectF& rect) { drawn.push_back(rect); }, {line}};
    };
    for (PrinterSurface* surface :
         {static_cast<PrinterSurface*>(&text), static_cast<PrinterSurface*>(&pdf)}) {
        drawn.clear();
        surface->printLine(QStringLiteral("above"));
        surface->printPicture(picture(QSizeF(2000, 200), QStringLiteral("wide")));
        surface->printPicture(picture(QSizeF(100, 5000), QStringLiteral("tall")));
        surface->printLine(QStringLiteral("below"));
        surface->endDocument();
    }
    ASSERT_TRUE(pdf.close());
    EXPECT_EQ(text.text(), QStringLiteral("above\nwide\n\f\ntall\n\f\nbelow\n\f\f\n"));
    EXPECT_EQ(text.pageCount(), 3);
    EXPECT_EQ(pdf.pageCount(), 3);

    // Only the PDF draws: the wide picture as wide as the page below the
    // first line, the tall one as tall as the page at the top of the next.
    ASSERT_EQ(drawn.size(), 2u);
    QBuffer nowhere;
    QPdfWriter printer(&nowhere);
    printer.setResolution(PdfPrinterSurface::resolution);
    PagedPrinterSurface::setUpPage(printer, a4);
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    EXPECT_NEAR(drawn[0].width(), page.width(), 1);
    EXPECT_NEAR(drawn[0].height(), page.width() / 10, 1);
    EXPECT_GT(drawn[0].top(), 0);
    EXPECT_EQ(drawn[0].left(), 0);
    EXPECT_NEAR(drawn[1].height(), page.height(), 1);
    EXPECT_NEAR(drawn[1].width(), page.height() / 50, 1);
    EXPECT_EQ(drawn[1].top(), 0);
}
