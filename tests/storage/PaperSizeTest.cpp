/*
 * Checks how A4 or Letter is settled on. The readers of a paper's name, of a papersize file's text
 * and of a locale's name are tested alone, then choosePaper, which ranks the three, then
 * systemPaper, which gets the file and the locale from the machine. A std::nullopt from one of the
 * first two lets the next source decide. The last part changes LC_ALL and LC_PAPER for the whole
 * process, so their old values are put back at its end.
 */
#include "PaperSize.h"

#include "FileBytes.h"
#include "FileNodes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
constexpr auto A4 = PaperSize::A4;
constexpr auto Letter = PaperSize::Letter;
} // namespace

// The names the print service, the printer drivers, libpaper and qlytool
// give the two papers; every other paper is neither.
TEST(PaperSize, ReadsTheNamesOfBothPapers)
{
    // Case and outer blanks do not count, nor does the ".Fullbleed" suffix, yet the dot in
    // "8.5x11in" must not spoil a name. "a4x" shows that a matching start is not enough.
    const struct
    {
        const char* name;
        std::optional<PaperSize> paper;
    } cases[] = {
        {"a4", A4},
        {"letter", Letter},
        {"A4", A4},
        {"Letter", Letter},
        {"iso_a4_210x297mm", A4},
        {"na_letter_8.5x11in", Letter},
        {"Letter.Fullbleed", Letter},
        {" a4 ", A4},
        {"na_legal_8.5x14in", std::nullopt},
        {"iso_a5_148x210mm", std::nullopt},
        {"a4x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paperSizeNamed(QString::fromLatin1(c.name)), c.paper) << c.name;
}

// libpaper's file: the first word outside the comments.
TEST(PaperSize, ReadsThePapersizeFile)
{
    EXPECT_EQ(papersizeFilePaper("letter\n"), Letter);
    EXPECT_EQ(papersizeFilePaper("# the system's paper\n\n  a4  \n"), A4);
    EXPECT_EQ(papersizeFilePaper("a4 # set by the installer\n"), A4);
    // The first word decides even when it names neither paper: "letter" on the next line is not
    // consulted.
    EXPECT_EQ(papersizeFilePaper("legal\nletter\n"), std::nullopt);
    EXPECT_EQ(papersizeFilePaper(""), std::nullopt);
}

// The territory decides, not the language: es_MX is Letter but es_ES is A4. An encoding or
// modifier after it changes nothing, and a name without a territory gives A4.
TEST(PaperSize, TheLocalesOfLetter)
{
    for (const char* locale :
         {"en_US", "en_US.UTF-8", "en_CA.UTF-8", "es_MX", "fr_CA@euro", "en_PH"})
        EXPECT_EQ(localePaper(QString::fromLatin1(locale)), Letter) << locale;
    for (const char* locale : {"en_GB.UTF-8", "de_DE", "fr_FR", "es_ES", "C", "POSIX", ""})
        EXPECT_EQ(localePaper(QString::fromLatin1(locale)), A4) << locale;
}

// The printer's paper first, then /etc/papersize, then the locale; a source
// that names neither paper passes to the next.
TEST(PaperSize, TheRuleTakesThePrinterThenTheFileThenTheLocale)
{
    // The sources disagree where it matters, so the result tells which one was used: with a legal
    // printer paper and an en_US locale, A4 can only come from the file.
    const struct
    {
        const char* what;
        std::optional<QString> media;
        std::optional<QByteArray> papersize;
        const char* locale;
        PaperSize paper;
    } cases[] = {
        {"the printer's paper over the rest", QStringLiteral("iso_a4_210x297mm"), "letter\n",
         "en_US.UTF-8", A4},
        {"a printer paper of neither size", QStringLiteral("na_legal_8.5x14in"), "a4\n",
         "en_US.UTF-8", A4},
        {"no printer: the file", std::nullopt, "letter\n", "de_DE.UTF-8", Letter},
        {"a file of neither size", std::nullopt, "legal\n", "en_CA.UTF-8", Letter},
        {"no file: the locale", std::nullopt, std::nullopt, "es_MX.UTF-8", Letter},
        {"nothing at all", std::nullopt, std::nullopt, "C.UTF-8", A4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choosePaper(c.media, c.papersize, QString::fromLatin1(c.locale)), c.paper)
            << c.what;
    }

    // The machine's file, read as a regular file only.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("papersize"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    writeFileBytes(file, "letter\n");
    ASSERT_TRUE(FileNodes::makeFifo(fifo));
    const QByteArray oldAll = qgetenv("LC_ALL");
    const QByteArray oldPaper = qgetenv("LC_PAPER");
    qputenv("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(systemPaper(std::nullopt, file), Letter);
    EXPECT_EQ(systemPaper(QStringLiteral("A4"), file), A4);
    // Opening a FIFO that has no writer would block; the A4 comes from the de_DE locale.
    EXPECT_EQ(systemPaper(std::nullopt, fifo), A4);
    // An empty LC_ALL counts as unset; otherwise it would override LC_PAPER.
    qputenv("LC_ALL", "");
    qputenv("LC_PAPER", "en_CA.UTF-8");
    EXPECT_EQ(paperLocale(), QStringLiteral("en_CA.UTF-8"));
    qputenv("LC_ALL", oldAll);
    qputenv("LC_PAPER", oldPaper);
}
