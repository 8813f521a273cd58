/*
 * Decides between A4 and Letter from up to three sources, each turned into an optional size.
 * choosePaper holds the order of the sources and works on values passed in, while systemPaper
 * fetches the file and the environment for it. A source that names neither size counts as absent,
 * and localePaper ends the chain because it has an answer for any input.
 */
#include "PaperSize.h"

#include "RegularFile.h"

#include <QList>
#include <QtGlobal>

namespace {

// /etc/papersize holds one name; anything much longer is not that file.
constexpr qint64 maxPapersizeBytes = 4096;

} // namespace

std::optional<PaperSize> paperSizeNamed(QStringView name)
{
    const QString lower = name.trimmed().toString().toLower();
    // The print service's self-describing names: class, name, dimensions.
    if (lower.startsWith(u"na_letter_"))
        return PaperSize::Letter;
    if (lower.startsWith(u"iso_a4_"))
        return PaperSize::A4;
    // A driver's name may carry a variant after a point ("A4.Borderless").
    const QString plain = lower.section(u'.', 0, 0);
    // Compared as a whole word, so "a4small" is not A4.
    if (plain == u"letter")
        return PaperSize::Letter;
    if (plain == u"a4")
        return PaperSize::A4;
    return std::nullopt;
}

std::optional<PaperSize> papersizeFilePaper(QByteArrayView contents)
{
    for (const QByteArray& line : contents.toByteArray().split('\n')) {
        const QByteArray text = line.split('#').front().simplified();
        if (text.isEmpty())
            continue;
        // The first word settles it, even when it is no known size: "legal" followed by a line
        // "a4" gives nothing.
        return paperSizeNamed(QString::fromLatin1(text.split(' ').front()));
    }
    return std::nullopt;
}

PaperSize localePaper(QStringView locale)
{
    // "en_CA.UTF-8@euro": the language and territory only.
    QStringView name = locale;
    for (const QChar end : {u'.', u'@'}) {
        const qsizetype at = name.indexOf(end);
        if (at >= 0)
            name = name.left(at);
    }
    // Matched exactly, letter case included. An empty locale or "C" falls to A4.
    for (const char16_t* letter : {u"en_US", u"en_CA", u"es_MX", u"fr_CA", u"en_PH"}) {
        if (name == QStringView(letter))
            return PaperSize::Letter;
    }
    return PaperSize::A4;
}

QString paperLocale()
{
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        // A variable set to an empty text counts as unset, and the next one is asked.
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

PaperSize choosePaper(const std::optional<QString>& printerMedia,
                      const std::optional<QByteArray>& papersizeFile, QStringView locale)
{
    if (printerMedia) {
        if (const std::optional<PaperSize> paper = paperSizeNamed(*printerMedia))
            return *paper;
    }
    if (papersizeFile) {
        if (const std::optional<PaperSize> paper = papersizeFilePaper(*papersizeFile))
            return *paper;
    }
    return localePaper(locale);
}

PaperSize systemPaper(const std::optional<QString>& printerMedia, const QString& papersizePath)
{
    // No reason is asked for: a file that cannot be read just passes the choice on to the locale.
    return choosePaper(printerMedia, readRegularFile(papersizePath, maxPapersizeBytes, nullptr),
                       paperLocale());
}
