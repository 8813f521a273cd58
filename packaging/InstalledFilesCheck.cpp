#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

// Looks up each file named on the command line with programFile(), as the
// window looks up its bitmaps and help text, and fails when one is missing
// or found anywhere but the installed data folder beside bin/.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dataFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/../share/quillery"));
    const QStringList names = QCoreApplication::arguments().mid(1);
    int failures = 0;
    for (const QString& name : names) {
        const QString found = programFile(name);
        const QString expected = QDir(dataFolder).filePath(name);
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
