#include "AtomicSave.h"
#include "FailingDevice.h"
#include "FileBytes.h"
#include "FileNodes.h"
#include "FileSizeLimit.h"
#include "RegularFile.h"
#include "SettingsFiles.h"
#include "SheetFile.h"
#include "SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace FileNodes;

namespace {

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The names in a folder, hidden ones included: a temporary file left
// behind shows here.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A sheet of 246 students and one assignment: 743 records, 95,104 bytes.
GradeSheet sheetOf95104Bytes()
{
    GradeSheet sheet;
    for (int s = 0; s < 246; ++s)
        sheet.appendStudent(QStringLiteral("Student %1").arg(s), QString());
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    return sheet;
}

// A disk of `capacity` bytes behind a 16 KB write buffer, as a file is: a
// write is taken into the buffer, each full 16 KB of it is handed to the
// disk, and the last part of the data reaches the disk only when the buffer
// is flushed. A disk too small fails then, and only then.
class BufferedDisk : public QBuffer
{
public:
    explicit BufferedDisk(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

    bool flushTail()
    {
        if (!hand(m_tail))
            return false;
        m_tail.clear();
        return true;
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        m_tail.append(data, length);
        for (; m_tail.size() >= bufferSize; m_tail.remove(0, bufferSize)) {
            if (!hand(m_tail.left(bufferSize)))
                return -1;
        }
        return length;
    }

private:
    static constexpr qsizetype bufferSize = 16 * 1024;

    bool hand(const QByteArray& bytes)
    {
        if (size() + bytes.size() > m_capacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return false;
        }
        return QBuffer::writeData(bytes.constData(), bytes.size()) == bytes.size();
    }

    qint64 m_capacity;
    QByteArray m_tail;
};

enum class Step { None, Flush, Sync, Commit };

// The steps of a save on a BufferedDisk; `failing` fails where the disk
// does not already.
class BufferedSteps : public SaveSteps
{
public:
    BufferedSteps(qint64 capacity, Step failing) : m_disk(capacity), m_failing(failing) {}

    QIODevice& device() override { return m_disk; }
    bool flush() override
    {
        if (m_failing == Step::Flush || !m_disk.flushTail())
            return fail(Step::Flush);
        return true;
    }
    bool sync() override { return m_failing == Step::Sync ? fail(Step::Sync) : true; }
    bool commit() override
    {
        if (m_failing == Step::Commit)
            return fail(Step::Commit);
        committed = true;
        return true;
    }
    void discard() override { discarded = true; }
    QString errorString() const override { return m_reason; }

    bool committed = false;
    bool discarded = false;
    Step failedAt = Step::None;

private:
    bool fail(Step step)
    {
        failedAt = step;
        m_reason = step == Step::Flush && m_failing != Step::Flush
                       ? m_disk.errorString()
                       : QStringLiteral("Input/output error");
        return false;
    }

    BufferedDisk m_disk;
    Step m_failing;
    QString m_reason;
};

WriteFunction sheetWriter(const GradeSheet& sheet)
{
    return [&sheet](QIODevice& device, QString* error) { return writeSheet(device, sheet, error); };
}

} // namespace

// The disk that fills up while the last 16 KB wait in the buffer: every
// write succeeds, and only the flush before the commit sees the failure.
TEST(AtomicSave, ADiskRefusingTheBufferedTailIsAFailureAndNothingIsCommitted)
{
    const GradeSheet sheet = sheetOf95104Bytes();
    struct Case
    {
        const char* what;
        qint64 capacity;
        Step failing;
        Step failedAt;
    };
    const Case cases[] = {
        {"the data fits", 95104, Step::None, Step::None},
        {"90,112 bytes free: the tail does not fit", 90112, Step::None, Step::Flush},
        {"the sync fails", 95104, Step::Sync, Step::Sync},
        {"the rename fails", 95104, Step::Commit, Step::Commit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BufferedSteps steps(c.capacity, c.failing);
        QString error;
        const bool saved = runSaveSteps(steps, sheetWriter(sheet), &error);
        EXPECT_EQ(saved, c.failedAt == Step::None);
        EXPECT_EQ(steps.failedAt, c.failedAt);
        EXPECT_EQ(steps.committed, saved);
        EXPECT_EQ(steps.discarded, !saved);
        const QString reason = c.failedAt == Step::Flush ? QStringLiteral("No space left on device")
                                                         : QStringLiteral("Input/output error");
        if (!saved) {
            EXPECT_EQ(error, reason);
        }
    }
}

// A real full file system: the sheet and a settings file keep their old
// bytes, the error gives the system's reason, and no temporary file stays.
// The settings file is small enough to sit wholly in the write buffer, so on
// the full disk its failure shows only when the buffer is flushed.
TEST(AtomicSave, AFullOrNearlyFullDiskLeavesTheOldFile)
{
    struct Case
    {
        const char* what;
        qint64 leftFree;
    };
    const Case cases[] = {{"full", 0}, {"90,112 bytes free for 95,104", 90112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << disk.skipReason().toStdString();
        const QString sheetPath = disk.filePath(QStringLiteral("Math.qly"));
        GradeSheet old;
        old.appendStudent(QStringLiteral("Ann"), QStringLiteral("A"));
        ASSERT_TRUE(writeSheetFile(sheetPath, old, nullptr));
        ASSERT_TRUE(writeTeacherName(disk.path(), QStringLiteral("Ms Old"), nullptr));
        const QByteArray oldSheet = existingFileBytes(sheetPath);
        const QByteArray oldTeacher = existingFileBytes(disk.filePath(SettingsFiles::teacherName));
        disk.fill(c.leftFree);
        const QStringList before = namesIn(disk.path());

        QString error;
        EXPECT_FALSE(writeSheetFile(sheetPath, sheetOf95104Bytes(), &error));
        EXPECT_EQ(error, QStringLiteral("No space left on device"));
        EXPECT_EQ(existingFileBytes(sheetPath), oldSheet);
        if (c.leftFree == 0) {
            EXPECT_FALSE(writeTeacherName(disk.path(), QStringLiteral("Mr New"), &error));
            EXPECT_EQ(existingFileBytes(disk.filePath(SettingsFiles::teacherName)), oldTeacher);
        }
        EXPECT_EQ(namesIn(disk.path()), before);
    }
}

// A target that is not a regular file is refused and stays what it was.
TEST(AtomicSave, NeverReplacesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* what;
        std::function<bool(const QString&)> make;
        LinkRule links;
    };
    const Case cases[] = {
        {"a FIFO", makeFifo, LinkRule::ReplaceTarget},
        {"a FIFO in a folder where links are replaced", makeFifo, LinkRule::ReplaceLink},
        {"a socket", makeSocket, LinkRule::ReplaceTarget},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); },
         LinkRule::ReplaceTarget},
        {"a link to a device",
         [](const QString& path) { return makeLink(QStringLiteral("/dev/null"), path); },
         LinkRule::ReplaceTarget},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("node%1.qly").arg(n++));
        ASSERT_TRUE(c.make(path));
        const Node node = nodeAt(path);
        const QStringList before = namesIn(dir.path());
        QString error;
        EXPECT_FALSE(saveBytesAtomically(path, "new", &error, {c.links}));
        EXPECT_EQ(error, notRegularFileReason);
        EXPECT_EQ(nodeAt(path), node);
        EXPECT_EQ(namesIn(dir.path()), before);
    }
    EXPECT_EQ(nodeAt(QStringLiteral("/dev/null")).kind, mode_t(S_IFCHR));
}

// A link the teacher made to a sheet is followed: the sheet it leads to is
// replaced. Where the program keeps the folder, the link itself is replaced
// and what it pointed to (a file or a device) is never written.
TEST(AtomicSave, FollowsOrReplacesALinkByItsRule)
{
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/Math.qly"));
    const QString link = dir.filePath(QStringLiteral("Math.qly"));

    writeFileBytes(target, "old");
    ASSERT_TRUE(makeLink(QStringLiteral("elsewhere/Math.qly"), link)); // a relative link
    QString error;
    ASSERT_TRUE(saveBytesAtomically(link, "new", &error)) << error.toStdString();
    EXPECT_EQ(nodeAt(link).kind, mode_t(S_IFLNK));
    EXPECT_EQ(existingFileBytes(target), "new");
    EXPECT_EQ(namesIn(dir.filePath(QStringLiteral("elsewhere"))), QStringList{"Math.qly"});

    ASSERT_TRUE(saveBytesAtomically(link, "copy", &error, {LinkRule::ReplaceLink}));
    EXPECT_EQ(nodeAt(link).kind, mode_t(S_IFREG));
    EXPECT_EQ(existingFileBytes(link), "copy");
    EXPECT_EQ(existingFileBytes(target), "new");

    const QString toDevice = dir.filePath(QStringLiteral("TN.qly"));
    ASSERT_TRUE(makeLink(QStringLiteral("/dev/zero"), toDevice));
    ASSERT_TRUE(saveBytesAtomically(toDevice, "name", &error, {LinkRule::ReplaceLink}));
    EXPECT_EQ(existingFileBytes(toDevice), "name");
    EXPECT_EQ(nodeAt(QStringLiteral("/dev/zero")).kind, mode_t(S_IFCHR));
}

// A new file is the owner's alone, whatever the umask; an existing one keeps
// its bits, unless the save is owner-only (the password file).
TEST(AtomicSave, ANewFileIsTheOwnersAloneAndAnOldOneKeepsItsBits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Math.qly"));
    const mode_t oldMask = ::umask(0);
    ASSERT_TRUE(saveBytesAtomically(path, "new", nullptr));
    ::umask(oldMask);
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(saveBytesAtomically(path, "newer", nullptr));
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0640u);
    ASSERT_TRUE(saveBytesAtomically(path, "newest", nullptr, {LinkRule::ReplaceLink, true}));
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0600u);
}

// The superuser saving a teacher's file leaves it the teacher's, with its
// bits. (A second hard link keeps the old content: the new file is a new
// inode, as the rename that makes the save whole needs.)
TEST(AtomicSave, KeepsTheOwnerOfAFileTheSuperuserSaves)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user takes the superuser";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Math.qly"));
    const QString link = dir.filePath(QStringLiteral("Linked.qly"));
    writeFileBytes(path, "old");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chown(native.constData(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    ASSERT_EQ(::link(native.constData(), QFile::encodeName(link).constData()), 0);

    ASSERT_TRUE(saveBytesAtomically(path, "new", nullptr));
    const struct stat status = statusOf(path);
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(existingFileBytes(path), "new");
    EXPECT_EQ(existingFileBytes(link), "old");
}

// A save that was killed left its temporary file; the next save of that
// file removes it, and only it: the temporary files of a writer still at
// work (its process alive, or its lock held from another machine), of
// another file, and names of other patterns stay.
TEST(AtomicSave, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Math.qly"));
    writeFileBytes(path, "old");

    // A save killed half-way, in a process of its own.
    const auto killedSave = [&](QIODevice&, QString*) {
        ::raise(SIGKILL);
        return false;
    };
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        saveAtomically(path, killedSave, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QString left = QStringLiteral("Math.qly.saving-%1-").arg(killed);
    const QStringList afterKill = namesIn(dir.path());
    ASSERT_EQ(afterKill.size(), 2);
    EXPECT_TRUE(afterKill[1].startsWith(left)) << afterKill[1].toStdString();

    // Others that must stay: a live writer's (this process), one whose lock
    // is held, another file's, and names the save never makes.
    const QString gone = QString::number(killed);
    const QStringList kept = {
        QStringLiteral("Math.qly.saving-%1-Ab12Cd").arg(::getpid()),
        QStringLiteral("Math.qly.saving-%1-locked").arg(gone),
        QStringLiteral("Art.qly.saving-%1-Ab12Cd").arg(gone),
        QStringLiteral("Math.qly.Ab12Cd"),
        QStringLiteral("Math.qly.saving-%1-Ab12Cd.old").arg(gone),
        QStringLiteral("Math.qly.saving-x%1-Ab12Cd").arg(gone),
    };
    for (const QString& name : kept)
        writeFileBytes(dir.filePath(name), "keep");
    const int lockHolder =
        ::open(QFile::encodeName(dir.filePath(kept[1])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockHolder, 0);
    ASSERT_EQ(::flock(lockHolder, LOCK_EX), 0);

    ASSERT_TRUE(saveBytesAtomically(path, "new", nullptr));
    ::close(lockHolder);
    QStringList expected = kept + QStringList{QStringLiteral("Math.qly")};
    expected.sort();
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(existingFileBytes(path), "new");
}

// A write that a device takes only part of is handed the rest, so that the
// device's own reason comes out, never "Unknown error"; the same on a real
// file that may not grow past its limit, where the system cuts the write.
TEST(AtomicSave, AShortWriteEndsWithTheSystemsReason)
{
    const QByteArray bytes(1000, 'x');
    {
        ShortWritingDevice device(600);
        QString error;
        EXPECT_FALSE(writeAllBytes(device, bytes, &error));
        EXPECT_EQ(error, QStringLiteral("No space left on device"));
        EXPECT_EQ(device.writes, 2);
        EXPECT_EQ(device.data(), bytes.left(600));
    }
    {
        ShortWritingDevice device(1000);
        EXPECT_TRUE(writeAllBytes(device, bytes, nullptr));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grades.csv"));
    writeFileBytes(path, "old");
    QString error;
    {
        const FileSizeLimit limit(600);
        EXPECT_FALSE(saveBytesAtomically(path, bytes, &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(existingFileBytes(path), "old");
    EXPECT_EQ(namesIn(dir.path()), QStringList{QStringLiteral("grades.csv")});
}

// Nothing that is not a regular file is read, and nothing waits: a FIFO
// without a writer would block an ordinary open for ever.
TEST(RegularFile, RefusesAtOnceWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.qly"));
    const QString socket = dir.filePath(QStringLiteral("socket.qly"));
    const QString linkToFifo = dir.filePath(QStringLiteral("link.qly"));
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(makeSocket(socket));
    ASSERT_TRUE(makeLink(fifo, linkToFifo));
    for (const QString& path :
         {fifo, socket, linkToFifo, dir.path(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(readRegularFile(path, -1, &error));
        EXPECT_EQ(error, notRegularFileReason);
        GradeSheet sheet;
        EXPECT_FALSE(readSheetFile(path, sheet, &error));
        EXPECT_EQ(error, notRegularFileReason);
    }

    const QString sheet = dir.filePath(QStringLiteral("sheet.qly"));
    const QString linkToSheet = dir.filePath(QStringLiteral("linked.qly"));
    writeFileBytes(sheet, "bytes");
    ASSERT_TRUE(makeLink(sheet, linkToSheet));
    EXPECT_EQ(readRegularFile(linkToSheet, -1, nullptr), QByteArray("bytes"));
    EXPECT_EQ(readRegularFile(linkToSheet, 2, nullptr), QByteArray("by"));
}

// Start-up reads such settings files as unreadable and goes on.
TEST(RegularFile, SettingsThatAreNoRegularFilesReadAsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(makeFifo(dir.filePath(SettingsFiles::teacherName)));
    ASSERT_TRUE(
        makeLink(QStringLiteral("/dev/zero"), dir.filePath(SettingsFiles::defaultPrintFont)));
    ASSERT_TRUE(QDir().mkdir(dir.filePath(SettingsFiles::recentFiles)));
    ASSERT_TRUE(writeSchoolName(dir.path(), QStringLiteral("Hill School"), nullptr));
    const AppSettings settings = readSettings(dir.path());
    EXPECT_EQ(settings.schoolName, QStringLiteral("Hill School"));
    EXPECT_EQ(settings.teacherName, QString());
    EXPECT_FALSE(settings.printFont.has_value());
    EXPECT_EQ(settings.recentFiles[0], QString());
}
