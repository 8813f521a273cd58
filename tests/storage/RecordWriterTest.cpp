#include "RecordWriter.h"

#include "ScoreCell.h"

#include <QBuffer>

#include <gtest/gtest.h>

// Letters outside ASCII are stored as their Windows-1252 bytes.
TEST(RecordWriter, StoresTextsInWindows1252)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    ASSERT_TRUE(writer.writeText(QStringLiteral("\u00e9\u20ac\u2019")));
    ASSERT_TRUE(writer.writeTaggedSingle(14.0f));
    ASSERT_TRUE(writer.finish());
    ASSERT_EQ(bytes.size(), 256);
    EXPECT_EQ(bytes.left(5).toHex(' '), QByteArray("03 00 e9 80 92"));
    EXPECT_EQ(bytes.mid(128, 6).toHex(' '), QByteArray("04 00 00 00 60 41"));
}

// After a refused value nothing more is written, so no later field can land
// in the wrong record.
TEST(RecordWriter, WritesNothingAfterARefusal)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RecordWriter writer(buffer);
    ASSERT_TRUE(writer.writeInt16(7));
    EXPECT_FALSE(writer.writeTaggedText(QString(125, QLatin1Char('x'))));
    EXPECT_EQ(writer.problem(), RecordWriter::Problem::TooLong);
    EXPECT_FALSE(writer.writeCell(ScoreCell::whole(1)));
    EXPECT_FALSE(writer.finish());
    EXPECT_TRUE(bytes.isEmpty());
}
