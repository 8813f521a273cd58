/*
 * Checks that reading an import file keeps to the size limit, reports its progress and can be
 * stopped by its caller. Each test builds its file in a temporary folder and passes a callback
 * that counts the reports, changes the file meanwhile or returns false to stop. The outcome is
 * then compared together with the error text: a refusal fills it, a stop by the caller leaves it
 * empty.
 */
#include "CsvFile.h"
#include "GradeImport.h"

#include "FileBytes.h"
#include "FileNodes.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr qint64 mebibyte = qint64(1) << 20;
const QString tooLarge = QStringLiteral(
    "the file is larger than 64 MiB, the most an import reads; split it into smaller files");

// A file of `size` zero bytes, made without writing them.
void makeSparse(const QString& path, qint64 size)
{
    // WriteOnly empties what an earlier case left at this path, so the resize grows the file from
    // nothing and it holds zeros throughout. A failed ASSERT ends only this helper; the test that
    // called it goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

TEST(CsvFile, AFileOverTheLimitIsRefusedNamingIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.csv"));
    const struct
    {
        const char* intent;
        qint64 size;
        bool read;
    } cases[] = {
        {"at the limit: read whole", Csv::maxFileBytes, true},
        {"one byte over: refused before it is read", Csv::maxFileBytes + 1, false},
        {"far over", 10 * Csv::maxFileBytes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        makeSparse(path, c.size);
        QString error;
        // Stays 0 for a refused file, which shows that the size was checked before the first block
        // was read.
        int reports = 0;
        const std::optional<QByteArray> bytes =
            Csv::readFile(path, &error, [&](qint64 done, qint64 total) {
                EXPECT_LE(done, total);
                EXPECT_EQ(total, c.size);
                ++reports;
                return true;
            });
        EXPECT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(bytes->size(), c.size);
            EXPECT_EQ(reports, 64); // one for each MiB
        } else {
            EXPECT_EQ(error, tooLarge);
            EXPECT_EQ(reports, 0);
        }
    }
}

// Another program keeps writing the file: reading stops at the limit.
TEST(CsvFile, AFileThatGrowsPastTheLimitWhileReadIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("growing.csv"));
    // The file starts at 63 MiB, so its size passes a check made before reading. The first report
    // adds 4 MiB, which makes 67, and the limit must then be noticed during the read.
    makeSparse(path, Csv::maxFileBytes - mebibyte);
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    QString error;
    const std::optional<QByteArray> bytes = Csv::readFile(path, &error, [&](qint64, qint64) {
        writer.write(QByteArray(4 * mebibyte, 'x'));
        // Hands over whatever QFile may still buffer, so that the reader can meet the new bytes.
        writer.flush();
        return true;
    });
    EXPECT_FALSE(bytes);
    EXPECT_EQ(error, tooLarge);
}

TEST(CsvFile, StoppedReadingOrPlanningGivesNothingAndNoReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grades.csv"));
    QByteArray csv = "Student,Quiz 1\r\nPoints Possible,10\r\n";
    for (int s = 0; s < 3000; ++s)
        csv += "Student " + QByteArray::number(s) + "," + QByteArray::number(s % 11) + "\r\n";
    writeFileBytes(path, csv);

    QString error;
    // The file is far smaller than a MiB and still gets a report; without one the callback could
    // not stop it.
    EXPECT_FALSE(Csv::readFile(path, &error, [](qint64, qint64) { return false; }));
    EXPECT_EQ(error, QString());

    // Stopped in each of its three steps: reading, the table, the plan.
    for (const qint64 step : {0, 1000, 2000}) {
        SCOPED_TRACE(step);
        ImportPlan plan;
        // A value no plan would count to: finding it again after the stop shows that the caller's
        // plan was not written to.
        plan.scoresSet = -1;
        error = QStringLiteral("untouched");
        qint64 last = -1;
        EXPECT_EQ(planImportFile(path, GradeSheet(), Roster(), plan, &error,
                                 [&](qint64 done, qint64 total) {
                                     // The total is the same from the first report on, 1000 for
                                     // each step, so a caller can show one bar for the whole
                                     // import.
                                     EXPECT_EQ(total, 3000);
                                     EXPECT_GE(done, last);
                                     last = done;
                                     // Goes on until the step is reached: with 1000, reports below
                                     // 1000 return true and the first at 1000 or more stops the
                                     // import.
                                     return done < step;
                                 }),
                  ImportFileOutcome::Stopped);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(plan.scoresSet, -1);
        EXPECT_GE(last, step);
    }
    ImportPlan plan;
    EXPECT_EQ(planImportFile(path, GradeSheet(), Roster(), plan, &error),
              ImportFileOutcome::Planned);
    // The Points Possible line is not counted as a student.
    EXPECT_EQ(plan.studentsAdded.size(), 3000);

    // A FIFO is refused at once, as every reader refuses it.
    const QString fifo = folder.filePath(QStringLiteral("fifo.csv"));
    // Opening a FIFO to read normally waits for a writer, so a reader that did not look at the
    // kind of file first could hang here.
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    EXPECT_EQ(planImportFile(fifo, GradeSheet(), Roster(), plan, &error),
              ImportFileOutcome::NotRead);
    EXPECT_EQ(error, QStringLiteral("it is not a regular file"));
}

} // namespace
