#include "WindowIcon.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

// The window's icon is the 32 x 32, 256-colour one of the desktop's icon set.
TEST(WindowIcon, IsThe32By32PaletteIcon)
{
    const QIcon icon = windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});

    QImageReader reader(QStringLiteral(":/icons/org.quillery.Quillery-32.png"));
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 256);
}
