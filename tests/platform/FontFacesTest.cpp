#include "FontFaces.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

// Each design face, and the interface font of a desktop that sets none,
// comes out in its Liberation stand-in (the test main maps them as the
// program does). A face installed under its own name would be used as it is.
TEST(FontFaces, EachDesignFaceResolvesToItsStandIn)
{
    const std::pair<const char*, const char*> expected[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},         {"Courier New", "Liberation Mono"},
        {"Sans Serif", "Liberation Sans"},    {"sans-serif", "Liberation Sans"},
    };
    for (const auto& [face, family] : expected) {
        const QString resolved = QFontInfo(QFont(QString::fromLatin1(face))).family();
        if (resolved == QString::fromLatin1(face))
            continue; // the real face is installed
        EXPECT_EQ(resolved.toStdString(), family) << face;
    }
    EXPECT_EQ(std::size(expected) + 1, faceStandIns().size()); // and "Sans"
}

TEST(FontFaces, TheInterfaceFontIsProportional)
{
    const QFontInfo face(QGuiApplication::font());
    EXPECT_FALSE(face.fixedPitch()) << face.family().toStdString();
}
