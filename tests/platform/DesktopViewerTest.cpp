#include "DesktopViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A PATH of stand-in desktop tools: xdg-mime answers `defaultApp` for any
// type, xdg-open writes what it was asked to open into a file.
class DesktopTools
{
public:
    DesktopTools(bool installed, const QByteArray& defaultApp) : m_path(qgetenv("PATH"))
    {
        if (installed) {
            write("xdg-mime", "#!/bin/sh\nprintf '%s' '" + defaultApp + "'\n");
            write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(opened()) +
                                  ".part' && /bin/mv '" + QFile::encodeName(opened()) + ".part' '" +
                                  QFile::encodeName(opened()) + "'\n");
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~DesktopTools() { qputenv("PATH", m_path); }

    QString opened() const { return m_folder.filePath(QStringLiteral("opened")); }

private:
    void write(const char* name, const QByteArray& script)
    {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_folder;
    QByteArray m_path;
};

} // namespace

// The viewer is used only when the desktop has one for the type; otherwise
// the caller is told, and nothing is started.
TEST(DesktopViewer, OpensOnlyWhenTheDesktopHasAViewerForTheType)
{
    const struct
    {
        const char* intent;
        bool installed;
        QByteArray defaultApp;
        bool opens;
    } cases[] = {
        {"no desktop tools", false, {}, false},
        {"no program set for text", true, {}, false},
        {"a text editor set for text", true, "org.example.Editor.desktop\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        DesktopTools tools(c.installed, c.defaultApp);
        const QString help = QStringLiteral("/usr/share/doc/quillery/HowToUseQLY.txt");
        EXPECT_EQ(openInDesktopViewer(help, QStringLiteral("text/plain")), c.opens);
        if (c.opens) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(tools.opened()); }, 5000));
            QFile opened(tools.opened());
            ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(opened.readAll()), help);
        } else {
            QTest::qWait(50);
            EXPECT_FALSE(QFile::exists(tools.opened()));
        }
    }
}
