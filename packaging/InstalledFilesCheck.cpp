#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

// Looks up each file named on the command line with programFile(), as the
// window looks up its bitmaps and help text, and fails when one is missing
// or found anywhere but where the package puts it beside bin/: the bitmaps
// in the data folder, the help text (*.txt) in the documentation folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString share =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
    const QStringList names = QCoreApplication::arguments().mid(1);
    int failures = 0;
    for (const QString& name : names) {
        const QString found = programFile(name);
        const QString folder = name.endsWith(QStringLiteral(".txt"))
                                   ? QStringLiteral("doc/quillery")
                                   : QStringLiteral("quillery");
        const QString expected = QDir(share).filePath(folder + QLatin1Char('/') + name);
        if (found != expected) {
            std::fprintf(stderr, "%s: found at \"%s\", expected \"%s\"\n", qPrintable(name),
                         qPrintable(found), qPrintable(expected));
            ++failures;
        }
    }
    std::printf("%lld files looked up, %d not where they belong\n",
                static_cast<long long>(names.size()), failures);
    return failures == 0 && !names.isEmpty() ? 0 : 1;
}
