// The streaming writer against Qt's own JSON document, whose indented text
// qlytool printed before it streamed: the same values give the same bytes.
#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Joins the pieces handed to the sink into one array. The sink accepts each of them, so finish()
// has to report success, and the text is returned only after finish(), because the writer may hold
// its last piece back until then.
QByteArray written(const std::function<void(JsonWriter&)>& write)
{
    QByteArray text;
    JsonWriter out([&](const char* data, qsizetype size) {
        text.append(data, size);
        return true;
    });
    write(out);
    EXPECT_TRUE(out.finish());
    return text;
}

// The expected bytes: Qt's indented form, with four spaces a level and a line end after the
// closing brace.
QByteArray qtText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

TEST(JsonWriter, NumbersAsQtWritesThem)
{
    // Values at which a number's form may change. Above 2^53 = 9007199254740992 a double no longer
    // holds each whole number: the next one is 9007199254740994. 9223372036854775808 is 2^63, one
    // more than a qint64 can hold, while its negative still fits. JSON has no infinity or NaN, and
    // Qt writes null for them.
    const double numbers[] = {
        0,
        -0.0,
        7.5,
        -1.234e-6,
        0.1,
        1e15,
        123456.789,
        1e300,
        5e-324,
        1e19,
        -9.4952995309711980e19,
        1e21,
        9007199254740991.0,
        9007199254740992.0,
        -9007199254740992.0,
        1e16,
        9007199254740994.0,
        4611686018427387904.0,
        9223372036854775808.0,
        -9223372036854775808.0,
        -18446744073709551616.0,
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // One number as the only value of an object, by both writers.
    const auto bothWriters = [](auto number) {
        // The generic parameter keeps the number's own type, so an int reaches both writers as an
        // int; a double parameter would turn the second loop into a repeat of the first.
        return std::pair{written([&](JsonWriter& out) {
                             out.beginObject();
                             out.key(u"n");
                             out.value(number);
                             out.endObject();
                         }),
                         qtText(QJsonObject{{QStringLiteral("n"), number}})};
    };
    for (double number : numbers) {
        SCOPED_TRACE(number);
        const auto [ours, qts] = bothWriters(number);
        EXPECT_EQ(ours, qts);
    }
    for (int number : {0, -1, 32767, -32768, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(number);
        const auto [ours, qts] = bothWriters(number);
        EXPECT_EQ(ours, qts);
    }
}

// Every character below U+0800 (the controls, the quote and the backslash
// escaped), some above, a pair of surrogates and surrogates that stand alone.
TEST(JsonWriter, TextsAsQtWritesThem)
{
    QString all;
    // Starts at 1 because U+0000 has an entry of its own below, and stops before U+0800, the first
    // character that needs three bytes in UTF-8.
    for (char16_t unit = 1; unit < 0x800; ++unit)
        all.append(QChar(unit));
    // The lone surrogates stand before an ordinary character, in the wrong order (low, then high)
    // and at the very end, where no unit follows that could complete the pair.
    const QString texts[] = {
        all,
        QString(),
        QStringLiteral(u"\u20ac \ufffd \uffff \U0001F600"),
        QString(QChar(0xd800)) + QLatin1Char('x'),
        QString(QChar(0xdc00)) + QChar(0xd800),
        QLatin1String("end") + QChar(0xdbff),
        QString(QChar(0)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The same text is both key and value, so the escaping is compared in both places.
        EXPECT_EQ(written([&](JsonWriter& out) {
                      out.beginObject();
                      out.key(text);
                      out.value(text);
                      out.endObject();
                  }),
                  qtText(QJsonObject{{text, text}}));
    }
}

TEST(JsonWriter, NestingAsQtWritesIt)
{
    // QJsonObject keeps its keys sorted while the writer streams members as they are called, so
    // the calls below must name a, b, c and d in this order.
    const QJsonObject expected{
        {QStringLiteral("a"), QJsonArray{}},
        {QStringLiteral("b"), QJsonArray{QJsonObject{}, QJsonArray{1, QJsonArray{}},
                                         QJsonObject{{QStringLiteral("x"), QJsonValue::Null}}}},
        {QStringLiteral("c"), QJsonObject{}},
        {QStringLiteral("d"), QStringLiteral("last")},
    };
    EXPECT_EQ(written([](JsonWriter& out) {
                  out.beginObject();
                  out.key(u"a");
                  out.beginArray();
                  out.endArray();
                  out.key(u"b");
                  out.beginArray();
                  out.beginObject();
                  out.endObject();
                  out.beginArray();
                  out.value(1);
                  out.beginArray();
                  out.endArray();
                  out.endArray();
                  out.beginObject();
                  out.key(u"x");
                  out.nullValue();
                  out.endObject();
                  out.endArray();
                  out.key(u"c");
                  out.beginObject();
                  out.endObject();
                  out.key(u"d");
                  out.value(u"last");
                  out.endObject();
              }),
              qtText(expected));
}

// A long document reaches the sink in pieces; once the sink refuses one,
// nothing more is handed on and finish() says so.
TEST(JsonWriter, HandsOnPiecesAndStopsAtARefusal)
{
    int pieces = 0;
    int refusedAfter = -1;
    // pieces counts from 1, so -1 refuses nothing and 1 refuses the very first piece.
    for (int refuseAt : {-1, 1}) {
        pieces = 0;
        refusedAfter = -1;
        QByteArray text;
        JsonWriter out([&](const char* data, qsizetype size) {
            ++pieces;
            if (pieces == refuseAt) {
                refusedAfter = pieces;
                return false;
            }
            text.append(data, size);
            return true;
        });
        out.beginArray();
        // About 1.09 million bytes: 488,890 digits, and six more bytes a value for indent, comma
        // and line end.
        for (int i = 0; i < 100000; ++i)
            out.value(i);
        out.endArray();
        const bool finished = out.finish();
        if (refuseAt < 0) {
            EXPECT_TRUE(finished);
            EXPECT_GT(pieces, 2);
            // The last value without a comma, the bracket and the line end show that the tail
            // arrived too.
            EXPECT_TRUE(text.endsWith("    99999\n]\n"));
        } else {
            EXPECT_FALSE(finished);
            // A call after the refusal would raise pieces to 2 while refusedAfter stays 1.
            EXPECT_EQ(pieces, refusedAfter);
            EXPECT_TRUE(text.isEmpty());
        }
    }
}

} // namespace
