#include "SavePicture.h"

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "ScriptedDialogService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Icon = DialogService::Icon;

namespace {

const QByteArray png("\x89PNG\r\n\x1a\n picture bytes");

} // namespace

// The save dialog opens in the given folder with the PNG filter; the picture
// lands under the name typed, ".png" added when it lacks it.
TEST(SavePicture, SavesUnderTheChosenName)
{
    const struct
    {
        QString typed;
        QString saved;
    } cases[] = {
        {"chart.png", "chart.png"},
        {"chart.PNG", "chart.PNG"},
        {"chart", "chart.png"},
        {"chart.txt", "chart.txt.png"},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ScriptedDialogService dialogs;
        dialogs.expectSaveFile(folder.filePath(c.typed));
        EXPECT_EQ(savePicture(dialogs, folder.path(), png), folder.filePath(c.saved));
        EXPECT_EQ(fileBytes(folder.filePath(c.saved)), png) << c.saved.toStdString();
        EXPECT_EQ(dialogs.shown(0).title, "Save Picture");
        EXPECT_EQ(dialogs.shown(0).filter, "PNG picture|*.png");
        EXPECT_EQ(dialogs.shown(0).folder, folder.path());
    }
}

TEST(SavePicture, CancelWritesNothing)
{
    QTemporaryDir folder;
    ScriptedDialogService dialogs;
    dialogs.expectSaveFile(QString());
    EXPECT_EQ(savePicture(dialogs, folder.path(), png), QString());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// A file that cannot be written is reported, and nothing is left behind.
// A disk that takes only part of the picture: the system's reason is given,
// never "Unknown error".
TEST(SavePicture, AWriteCutShortSaysTheSystemsReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("chart.png");
    ScriptedDialogService dialogs;
    dialogs.expectSaveFile(path).expectMessage();
    {
        const FileSizeLimit limit(8);
        EXPECT_EQ(savePicture(dialogs, folder.path(), png), QString());
    }
    EXPECT_EQ(dialogs.shown(1).prompt,
              "The picture could not be saved in " + path + ": File too large");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(SavePicture, AFailureSaysWhy)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("no/such/folder/chart.png");
    ScriptedDialogService dialogs;
    dialogs.expectSaveFile(missing).expectMessage();
    EXPECT_EQ(savePicture(dialogs, folder.path(), png), QString());
    EXPECT_TRUE(
        dialogs.shown(1).prompt.startsWith("The picture could not be saved in " + missing + ": "));
    EXPECT_EQ(dialogs.shown(1).icon, Icon::Critical);
    EXPECT_EQ(dialogs.shown(1).title, "Save Picture Error");
    EXPECT_FALSE(QFile::exists(missing));
}
