#include "RecoveryFile.h"

#include "CompactSheet.h"
#include "FileBytes.h"
#include "FileNodes.h"
#include "QtPrinters.h"
#include "RecoveryFolder.h"
#include "RecoveryWriter.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// A document with every kind of cell and text, a roster and a stamp.
RecoveryData fullRecovery()
{
    RecoveryData data;
    SheetDocument& document = data.document;
    GradeSheet& sheet = document.sheet;
    sheet.setTitle(QStringLiteral(u"Período 3 – Ω"));
    sheet.appendAssignment(QStringLiteral("Quiz 1"), 10);
    sheet.appendAssignment(QString(300, u'q'), -7); // a name longer than a short prefix
    sheet.appendAssignment(QStringLiteral(u"\U0001F600"), 32767);
    sheet.appendStudent(QStringLiteral("Adams, Kim"), QStringLiteral("K1"));
    sheet.appendStudent(QStringLiteral(u"Lee, Zoë"), QString());
    sheet.setScore(0, 0, ScoreCell());
    sheet.setScore(0, 1, ScoreCell::whole(-32768));
    sheet.setScore(1, 0, ScoreCell::real(0.1));
    sheet.setScore(1, 1, ScoreCell::real(-0.0));
    sheet.setScore(2, 0, ScoreCell::text(QStringLiteral("E")));
    sheet.setScore(2, 1, ScoreCell::text(QStringLiteral(u"17,5 ∞")));
    document.roster = Roster({{QStringLiteral("Adams, Kim"),
                               QStringLiteral("K1"),
                               {QStringLiteral("S001"), QStringLiteral("kim@example.org")}},
                              {QStringLiteral("Nobody"), QString(), {QString(), QString()}}});
    document.rosterFile = RosterFileState::Refused;
    document.currentFile = QStringLiteral("/home/t/Grades/Math.qly");
    document.fileTitle = QStringLiteral("Math.qly");
    document.saveMode = SaveMode::Save;
    document.unsavedChanges = true;
    data.changedAt = QDateTime(QDate(2026, 12, 19), QTime(10, 42, 7, 5), Qt::UTC);
    // The stamps of a sheet file that is there, beside side files that are
    // not; taken once, so that every call holds the same.
    static const SheetStamps stamps = [] {
        static const QTemporaryDir folder;
        const QString sheetFile = folder.filePath(QStringLiteral("Math.qly"));
        QFile file(sheetFile);
        if (file.open(QIODevice::WriteOnly))
            file.write("sheet");
        file.close();
        SheetStamps taken;
        taken.take(sheetFile);
        return taken;
    }();
    data.stamps = stamps;
    document.policy =
        GradingPolicy{BlankCells::NotGraded,
                      {{QStringLiteral("Quizzes"), 30, 1}, {QStringLiteral("Tests"), 70, 0}},
                      {{QStringLiteral("Quiz 1"), QStringLiteral("quizzes")}}};
    document.policyFile = PolicyFileState::Read;
    document.sideFilesOf = document.currentFile;
    return data;
}

// A sheet never saved: no file, no stamp, nothing in it but a title kept
// over from the sheet before New.
RecoveryData neverSaved()
{
    RecoveryData data;
    data.document.currentFile = QStringLiteral("/home/t/Grades/Old.qly");
    data.document.fileTitle = QStringLiteral("Old.qly");
    data.document.saveMode = SaveMode::SaveAs;
    data.document.unsavedChanges = true;
    data.changedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC);
    return data;
}

void expectSame(const RecoveryData& read, const RecoveryData& written)
{
    EXPECT_EQ(read.document.sheet, written.document.sheet);
    EXPECT_EQ(read.document.roster, written.document.roster);
    EXPECT_EQ(read.document.rosterFile, written.document.rosterFile);
    EXPECT_EQ(read.document.currentFile, written.document.currentFile);
    EXPECT_EQ(read.document.fileTitle, written.document.fileTitle);
    EXPECT_EQ(read.document.saveMode, written.document.saveMode);
    EXPECT_TRUE(read.document.unsavedChanges);
    EXPECT_EQ(read.changedAt, written.changedAt);
    EXPECT_EQ(read.document.policy, written.document.policy);
    EXPECT_EQ(read.document.policyFile, written.document.policyFile);
    EXPECT_EQ(read.document.sideFilesOf, written.document.sideFilesOf);
    EXPECT_EQ(read.stamps, written.stamps);
    // Down to the bits of every number: the same bytes again.
    EXPECT_EQ(encodeRecovery(read), encodeRecovery(written));
}

// The records of the full recovery with record `tag` taken out (`replace`)
// and, when given, a record `tag` of `body` put at the end.
QByteArray recordsWith(quint16 tag, std::optional<QByteArray> body, bool replace = true)
{
    const QByteArray records = encodeRecoveryRecords(fullRecovery());
    QByteArray out;
    CompactWriter writer(out);
    CompactReader in(records);
    while (!in.atEnd()) {
        const quint16 t = in.take<quint16>();
        const quint64 length = in.take<quint64>();
        const QByteArrayView bytes = in.takeBytes(qsizetype(length));
        if (t == tag && replace)
            continue;
        writer.put(t);
        writer.put(length);
        writer.putBytes(bytes);
    }
    if (body) {
        writer.put(tag);
        writer.put(quint64(body->size()));
        writer.putBytes(*body);
    }
    writer.finish();
    return out;
}

template <typename Fill> QByteArray bytesOf(Fill fill)
{
    QByteArray bytes;
    CompactWriter out(bytes);
    fill(out);
    out.finish();
    return bytes;
}

} // namespace

// What is written reads back as the same document, every part of it.
TEST(RecoveryFileTest, ReadsBackWhatWasWritten)
{
    for (const RecoveryData& data : {fullRecovery(), neverSaved()}) {
        SCOPED_TRACE(data.document.fileTitle.toStdString());
        RecoveryData read;
        QString error;
        ASSERT_TRUE(decodeRecovery(encodeRecovery(data), read, &error)) << error.toStdString();
        expectSame(read, data);
    }

    // Through the file, which is the owner's alone.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.recovery"));
    QString error;
    ASSERT_TRUE(writeRecoveryFile(path, fullRecovery(), &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    RecoveryData read;
    ASSERT_TRUE(readRecoveryFile(path, read, &error)) << error.toStdString();
    expectSame(read, fullRecovery());
}

// A file cut anywhere, with any one byte changed or with more after its end
// is refused whole: a torn write never passes for changes.
TEST(RecoveryFileTest, RefusesEveryTornOrChangedFile)
{
    const QByteArray whole = encodeRecovery(fullRecovery());
    auto changedAt = [&](qsizetype at, char bits) {
        QByteArray changed = whole;
        changed[at] = char(changed[at] ^ bits);
        return changed;
    };
    RecoveryData read;
    QString error;
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(decodeRecovery(whole.first(cut), read, &error)) << "cut at " << cut;
    for (qsizetype at = 0; at < whole.size(); ++at)
        EXPECT_FALSE(decodeRecovery(changedAt(at, 0x20), read, &error)) << "byte " << at;
    EXPECT_FALSE(decodeRecovery(whole + '\n', read, &error));

    // Each says what it found.
    const struct
    {
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {QByteArray(), "it is not a recovery file of Quillery"},
        {QByteArray("{\"students\": []}"), "it is not a recovery file of Quillery"},
        {whole.first(whole.size() - 1), "it was cut short"},
        {whole + "x", "it goes on after its end"},
        {changedAt(whole.size() - 5, 0x01), "its checksum does not match its content"},
        {changedAt(100, 0x01), "its checksum does not match its content"},
        {changedAt(8, 0x03), "it is of version 2"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decodeRecovery(c.bytes, read, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.says)))
            << c.says << " / " << error.toStdString();
    }
}

// Records whose checksum holds (a file written by hand with its checksum
// made anew, or by another build) are still read with every value checked.
TEST(RecoveryFileTest, RefusesRecordsThatCannotBe)
{
    constexpr quint16 document = 1, changedAt = 2, stamps = 3, sheet = 4, roster = 5, policy = 6;
    const QByteArray impossibleSheet = bytesOf([](CompactWriter& out) {
        out.put(qint32(32767));
        out.put(qint32(32767));
    });
    const QByteArray badKind = bytesOf([](CompactWriter& out) {
        out.put(qint32(1));
        out.put(qint32(1));
        out.putText(QString());
        out.putText(QStringLiteral("A"));
        out.putText(QString());
        out.putText(QStringLiteral("Quiz"));
        out.put(qint16(10));
        out.put(quint8(9));
    });
    const QByteArray badFlag = bytesOf([](CompactWriter& out) {
        out.putText(QString());
        out.putText(QString());
        out.put(quint8(2));
    });
    const QByteArray hugeRoster = bytesOf([](CompactWriter& out) {
        out.put(quint8(1));
        out.put(quint64(1) << 60);
    });
    const QByteArray badStamp = bytesOf([](CompactWriter& out) {
        out.putText(QStringLiteral("/t/Math.qly"));
        out.put(quint32(1));
        out.putText(QStringLiteral("/t/Math.qly"));
        out.put(quint8(7));
        out.putBytes(QByteArray(44, '\0'));
    });
    const QByteArray badPolicy = bytesOf([](CompactWriter& out) {
        const QByteArray json = R"({"categories": [{"name": "Quizzes", "weight": -1}]})";
        out.put(quint8(1));
        out.put(quint8(1));
        out.put(quint64(json.size()));
        out.putBytes(json);
    });
    const struct
    {
        QByteArray records;
        const char* says;
    } cases[] = {
        {recordsWith(sheet, std::nullopt), "it lacks the sheet"},
        {recordsWith(roster, std::nullopt), "it lacks the roster"},
        {recordsWith(changedAt, QByteArray(8, '\0'), false), "it holds the time of the last "
                                                             "change twice"},
        {recordsWith(9, QByteArray(1, 'x'), false), "it holds a record of kind 9"},
        {recordsWith(sheet, impossibleSheet), "the sheet cannot be read: it ends before its "
                                              "32767 students and 32767 assignments"},
        {recordsWith(sheet, badKind), "the sheet cannot be read: the cell of student 1 in "
                                      "assignment 1 is of kind 9"},
        {recordsWith(document, badFlag), "the sheet's file name cannot be read: its save mode "
                                         "is 2"},
        {recordsWith(roster, hugeRoster), "the roster cannot be read: its roster counts"},
        {recordsWith(stamps, QByteArray(3, '\0')), "the stamps of the sheet's files cannot be "
                                                   "read: it ends in the middle"},
        {recordsWith(stamps, badStamp), "the stamps of the sheet's files cannot be read: a "
                                        "file's stamp has the state 7"},
        {recordsWith(policy, std::nullopt), "it lacks the grading policy"},
        {recordsWith(policy, badPolicy), "the grading policy cannot be read: its policy is "
                                         "refused: "},
        {recordsWith(changedAt, QByteArray(9, '\0')), "the time of the last change cannot be "
                                                      "read: it goes on after its end"},
    };
    for (const auto& c : cases) {
        RecoveryData read;
        QString error;
        EXPECT_FALSE(decodeRecovery(frameRecoveryRecords(c.records), read, &error)) << c.says;
        EXPECT_TRUE(error.startsWith(QLatin1String(c.says)))
            << c.says << " / " << error.toStdString();
    }
}

// Not a regular file: refused at once, never waited on.
TEST(RecoveryFileTest, ReadsRegularFilesOnly)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("f.recovery"));
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    RecoveryData read;
    QString error;
    EXPECT_FALSE(readRecoveryFile(fifo, read, &error));
    EXPECT_EQ(error, notRegularFileReason);

    // A link in the recovery file's place is replaced, what it points to
    // never written.
    const QString target = folder.filePath(QStringLiteral("elsewhere"));
    writeFileBytes(target, "mine");
    const QString link = folder.filePath(QStringLiteral("l.recovery"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeRecoveryFile(link, neverSaved(), &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(target), "mine");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// The files of a folder that no live window holds: damaged ones first, then
// the latest change first; locks without their file are cleared away.
TEST(RecoveryFolderTest, FindsWhatWindowsLeftBehind)
{
    QTemporaryDir folder;
    auto path = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    RecoveryData older = neverSaved();
    RecoveryData newer = fullRecovery();
    QString error;
    ASSERT_TRUE(writeRecoveryFile(path("a.recovery"), older, &error));
    ASSERT_TRUE(writeRecoveryFile(path("b.recovery"), newer, &error));
    ASSERT_TRUE(writeRecoveryFile(path("live.recovery"), newer, &error));
    writeFileBytes(path("c.recovery"), "torn");
    ASSERT_TRUE(FileNodes::makeFifo(path("d.recovery")));
    writeFileBytes(path("note.txt"), "not one");
    // A window of this process holds its file.
    std::unique_ptr<QLockFile> live = recoveryLockOf(path("live.recovery"));
    ASSERT_TRUE(live->tryLock(0));
    // A window that was killed left its lock, naming a process that is gone.
    writeFileBytes(path("a.recovery.lock"), "2147480000\nquillery\n\n");
    // One that was killed before its first write left its lock alone.
    writeFileBytes(path("gone.recovery.lock"), "2147480001\nquillery\n\n");

    std::vector<LeftRecovery> left = findLeftRecoveries(folder.path());
    std::vector<QString> names;
    for (const LeftRecovery& one : left)
        names.push_back(QFileInfo(one.path).fileName());
    EXPECT_EQ(names,
              (std::vector<QString>{"c.recovery", "d.recovery", "b.recovery", "a.recovery"}));
    ASSERT_EQ(left.size(), 4u);
    EXPECT_FALSE(left[0].data);
    EXPECT_EQ(left[0].error, QStringLiteral("it is not a recovery file of Quillery"));
    EXPECT_EQ(left[1].error, notRegularFileReason);
    ASSERT_TRUE(left[2].data);
    EXPECT_EQ(left[2].data->document.sheet, newer.document.sheet);
    EXPECT_FALSE(QFileInfo::exists(path("gone.recovery.lock")));

    // While the finder holds them, nobody else takes them.
    EXPECT_TRUE(findLeftRecoveries(folder.path()).empty());
    left.clear();
    EXPECT_EQ(findLeftRecoveries(folder.path()).size(), 4u);

    EXPECT_TRUE(recoveryIsFor(newer, QStringLiteral("/home/t/Grades/../Grades/Math.qly")));
    EXPECT_FALSE(recoveryIsFor(newer, QStringLiteral("/home/t/Grades/Math2.qly")));
    EXPECT_FALSE(recoveryIsFor(older, QStringLiteral("/home/t/Grades/Old.qly")));
}

// A damaged file is renamed, never deleted: a FIFO too, without opening it.
TEST(RecoveryFolderTest, KeepsDamagedFilesAside)
{
    QTemporaryDir folder;
    const QString torn = folder.filePath(QStringLiteral("t.recovery"));
    writeFileBytes(torn, "torn");
    writeFileBytes(torn + ".damaged", "kept before");
    QString keptAs;
    QString error;
    ASSERT_TRUE(keepAside(torn, &keptAs, &error)) << error.toStdString();
    EXPECT_EQ(keptAs, torn + ".damaged-2");
    EXPECT_EQ(fileBytes(keptAs), "torn");
    EXPECT_EQ(fileBytes(torn + ".damaged"), "kept before");

    const QString fifo = folder.filePath(QStringLiteral("f.recovery"));
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    ASSERT_TRUE(keepAside(fifo, &keptAs, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fifo));
    EXPECT_TRUE(findLeftRecoveries(folder.path()).empty());
}

// The writer takes its jobs in order on its own thread: the last write
// handed over is what the file holds, and a removal after it removes it and
// lets the lock go.
TEST(RecoveryWriterTest, WritesInOrderAndRemoves)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Recovery/w.recovery"));
    std::vector<quint64> written;
    RecoveryWriter writer;
    // Told on this thread, as the window is.
    QObject here;
    QObject::connect(&writer, &RecoveryWriter::written, &here,
                     [&](quint64 change) { written.push_back(change); });
    RecoveryData data = fullRecovery();
    for (quint64 change = 1; change <= 20; ++change) {
        data.document.sheet.setScore(0, 0, ScoreCell::whole(qint16(change)));
        writer.write(path, data, change);
    }
    writer.waitUntilDone();
    QCoreApplication::processEvents();
    ASSERT_EQ(written.size(), 20u);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    RecoveryData read;
    QString error;
    ASSERT_TRUE(readRecoveryFile(path, read, &error)) << error.toStdString();
    EXPECT_EQ(read.document.sheet, data.document.sheet);
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                  QFile::WriteUser | QFile::ExeUser);

    std::unique_ptr<QLockFile> lock = recoveryLockOf(path);
    ASSERT_TRUE(lock->tryLock(0));
    writer.write(path, data, 21);
    writer.remove(path, std::move(lock));
    writer.waitUntilDone();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}
