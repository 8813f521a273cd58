/*
 * Checks the password file itself: what the store reads from good, damaged and unusual files, and
 * what is on disk after a write that succeeds or fails. A good file is one record of 128 bytes: a
 * two-byte tag, a two-byte length with the low byte first, then the text and zeros. The tests
 * place bytes at the fixture's path or write through the store, then compare content, mode or kind
 * of file. Each call of store() makes a new store on the same path, so a read does not lean on the
 * object that wrote.
 */
#include "FileNodes.h"
#include "FileSizeLimit.h"
#include "PasswordFileFixture.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class PasswordStoreTest : public PasswordFileFixture
{
};

// The stored text of record 1, read straight from the bytes.
QByteArray recordText(const QByteArray& bytes)
{
    // Needs at least four bytes, so a caller checks the size first. The casts keep a byte above 7F
    // from turning negative where char is signed; the bytes 60 00 give 96.
    const int length = static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3])
                                                                  << 8;
    return bytes.mid(4, length);
}

unsigned fileMode(const QString& path)
{
    // A result of 0 stands for a file that cannot be examined, and equals no mode the tests
    // expect. The mask drops the file type, so that the rest can be compared with 0600.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

} // namespace

TEST_F(PasswordStoreTest, MissingEmptyOrUnreadableFileMeansNoPassword)
{
    EXPECT_EQ(store().readStoredPassword(), QString()) << "missing";

    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // The sizes are passed along because a zero byte would otherwise end the text early. The
    // length 7d 00 is 125, one more than the 124 bytes that follow the head of a 128-byte record;
    // 0a 00 promises ten bytes where three follow.
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"shorter than its tag", QByteArray("\x08\x00", 2)},
        {"a 16-bit integer, not a text", QByteArray("\x02\x00\x05\x00", 4)},
        {"length beyond the record", QByteArray("\x08\x00\x7d\x00", 4) + QByteArray(124, 'a')},
        {"length beyond the file", QByteArray("\x08\x00\x0a\x00"
                                              "abc",
                                              7)},
        {"empty text", QByteArray(128, '\0').replace(0, 1, "\x08")},
    };
    for (const Case& c : cases) {
        writeFileBytes(path(), c.bytes);
        EXPECT_EQ(store().readStoredPassword(), QString()) << c.what;
    }
}

// A stored hash asking for more than 256 MiB or 10 passes is a damaged file:
// it reads as no password, and says why; the ceilings themselves are in
// range.
TEST_F(PasswordStoreTest, AStoredCostOutOfRangeIsADamagedFile)
{
    const QString damaged = QStringLiteral("The password file ") + path() +
                            QStringLiteral(" is damaged: its stored cost is out of range.");
    const struct
    {
        const char* cost;
        bool inRange;
    } cases[] = {
        {"m=262144,t=10", true},   {"m=262145,t=2", false},     {"m=65536,t=11", false},
        {"m=16777216,t=2", false}, {"m=8,t=4294967295", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        // The hash is made at the minimum cost and only its text is changed, so building these
        // cases takes neither the memory nor the time they name.
        const QString stored = hashCosting(QStringLiteral("Secret"), c.cost);
        writeStoredForm(stored.toLatin1());
        QString damage;
        EXPECT_EQ(store().readStoredPassword(&damage), c.inRange ? stored : QString());
        EXPECT_EQ(damage, c.inRange ? QString() : damaged);
    }
}

TEST_F(PasswordStoreTest, StoresOneRecordWithTheHashOwnerOnly)
{
    setPassword(QStringLiteral("Secret"));

    const QByteArray bytes = fileBytes(path());
    // This has to hold before recordText reads the length bytes, so the test stops here if it does
    // not.
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_EQ(bytes.left(2), QByteArray("\x08\x00", 2)) << "tagged text";
    const QByteArray text = recordText(bytes);
    EXPECT_TRUE(text.startsWith("$argon2id$")) << text.toStdString();
    EXPECT_FALSE(bytes.contains("Secret"));
    EXPECT_EQ(fileMode(path()), 0600);

    const QString stored = store().readStoredPassword();
    EXPECT_EQ(stored, QString::fromLatin1(text));
    EXPECT_TRUE(passwordMatches(QStringLiteral("Secret"), stored));
}

TEST_F(PasswordStoreTest, RewritingTightensAnOpenFileToOwnerOnly)
{
    writePlainPasswordFile("Apple");
    // The file starts at mode 0644, so the 0600 checked below must come from the rewrite and
    // cannot be carried over from the old file.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadOther | QFileDevice::ReadGroup);
    setPassword(QStringLiteral("Pear"));
    EXPECT_EQ(fileMode(path()), 0600);
}

TEST_F(PasswordStoreTest, EmptyPasswordStoresEmptyText)
{
    // A password is stored first, so the empty one has to replace something: the tag stays 08 00
    // and the length becomes 00 00.
    setPassword(QStringLiteral("Secret"));
    setPassword(QString());
    const QByteArray bytes = fileBytes(path());
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_EQ(bytes.left(4), QByteArray("\x08\x00\x00\x00", 4));
    EXPECT_EQ(store().readStoredPassword(), QString());
}

TEST_F(PasswordStoreTest, ReadsAPlainPasswordOfAnOlderFile)
{
    // The single byte E9 is é in the ANSI text of an older file. Read as UTF-8 it would be
    // malformed.
    writePlainPasswordFile("Apple\xe9");
    EXPECT_EQ(store().readStoredPassword(), QStringLiteral(u"Apple\u00e9"));
}

TEST_F(PasswordStoreTest, CreatesTheFolderOfTheFile)
{
    // Neither of the two folders exists yet, so the store has to make both levels.
    const PasswordStore nested(m_dir.filePath(QStringLiteral("config/quillery/bsesxve.ldl")),
                               PasswordHashLimits::minimum());
    QString error;
    ASSERT_TRUE(nested.setPassword(QStringLiteral("x"), &error)) << error.toStdString();
    EXPECT_TRUE(passwordMatches(QStringLiteral("x"), nested.readStoredPassword()));
}

TEST_F(PasswordStoreTest, FailedWriteSaysSoAndKeepsTheOldFile)
{
    QByteArray old(128, '\0');
    old.replace(0, 9,
                QByteArray("\x08\x00\x05\x00"
                           "Apple",
                           9));
    writeFileBytes(path(), old);

    QString error;
    {
        // Half a record fits: the rest of the write is refused.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(store().setPassword(QStringLiteral("Pear"), &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(fileBytes(path()), old);
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    // The count comes before "config" is written below, which would add a second file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file left";

    // A folder that cannot be made, because a file stands in its place.
    writeFileBytes(m_dir.filePath(QStringLiteral("config")), "x");
    const PasswordStore noFolder(m_dir.filePath(QStringLiteral("config/bsesxve.ldl")),
                                 PasswordHashLimits::minimum());
    EXPECT_FALSE(noFolder.setPassword(QStringLiteral("Pear"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A password file that is a FIFO or a folder reads at once as no password,
// as an unreadable file does, and a new password does not replace it.
TEST_F(PasswordStoreTest, APasswordFileThatIsNoRegularFileIsNeitherReadNorReplaced)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        // Clears the path of what the pass before left there: remove takes away the FIFO, rmdir a
        // folder.
        QFile::remove(path());
        QDir().rmdir(path());
        ASSERT_TRUE(fifo ? FileNodes::makeFifo(path()) : QDir().mkdir(path()));
        // Opening a FIFO to read normally waits for a writer, and there is none here, so a store
        // that simply opened the path would hang.
        EXPECT_EQ(store().readStoredPassword(), QString());
        QString error;
        EXPECT_FALSE(store().setPassword(QStringLiteral("x"), &error));
        EXPECT_EQ(error, QStringLiteral("it is not a regular file"));
        // The node must still be there in its own kind after the refused write.
        EXPECT_EQ(FileNodes::nodeAt(path()).kind, mode_t(fifo ? S_IFIFO : S_IFDIR));
    }
}

// A password file that is a link is replaced by the program's own file; the
// file it pointed to is never written.
TEST_F(PasswordStoreTest, APasswordFileThatIsALinkIsReplacedNotWrittenThrough)
{
    const QString other = m_dir.filePath(QStringLiteral("other.txt"));
    // The target holds no password record, so a write that went through the link would show in
    // these bytes.
    writeFileBytes(other, "the teacher's own file");
    ASSERT_TRUE(FileNodes::makeLink(other, path()));
    setPassword(QStringLiteral("Secret"));
    EXPECT_EQ(FileNodes::nodeAt(path()).kind, mode_t(S_IFREG));
    EXPECT_EQ(fileMode(path()), 0600u);
    EXPECT_EQ(fileBytes(other), "the teacher's own file");
    EXPECT_TRUE(passwordMatches(QStringLiteral("Secret"), store().readStoredPassword()));
}
