/*
 * Checks the path of CSV text in both directions: bytes are decoded, the delimiter is found,
 * records are split into a table, and rows are encoded back into bytes. Most tests run a list of
 * cases and compare whole records, so a change in quoting, line counting or blank handling shows
 * up as a differing field. Round trips tie the writer to the reader. The last test holds
 * Csv::readLayout against Csv::readTable, since both must agree on fields, line numbers,
 * delimiter, encoding and refusals.
 */
#include "CsvText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The records of a text as "line: field|field" strings, for short
// comparisons.
QStringList parsed(const QString& text, QChar delimiter = u',')
{
    std::vector<Csv::Record> records;
    QString error;
    // An EXPECT rather than an ASSERT, because gtest's ASSERT macros return without a value and
    // this function returns a list.
    EXPECT_TRUE(Csv::parse(text, delimiter, records, &error)) << error.toStdString();
    QStringList result;
    for (const Csv::Record& record : records)
        result.append(QString::number(record.line) + u": "_s + record.fields.join(u'|'));
    return result;
}

TEST(CsvTextTest, SplitsRecordsAndQuotedFields)
{
    struct Case
    {
        const char* intent;
        QString text;
        // Written as parsed() gives them, with the line a record starts on before its fields. A
        // bar stands between fields whatever the delimiter was.
        QStringList records;
    };
    const Case cases[] = {
        {"CR LF, LF and a lone CR all end a record; a last line needs no end",
         u"a,b\r\nc,d\ne,f\rg,h"_s,
         {u"1: a|b"_s, u"2: c|d"_s, u"3: e|f"_s, u"4: g|h"_s}},
        {"quotes hold the delimiter, line breaks and doubled quotes",
         u"\"Smith, John\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nx,y\r\n"_s,
         {u"1: Smith, John|say \"hi\"|two\r\nlines"_s, u"2: x|y"_s}},
        {"a record spanning lines keeps its number; the next counts on from it",
         u"h\r\n\"a\nb\"\r\nc"_s,
         {u"1: h"_s, u"2: a\nb"_s, u"3: c"_s}},
        {"empty records and records of blanks and delimiters are left out, but counted",
         u"h\r\n\r\n , ,\r\nz\r\n"_s,
         {u"1: h"_s, u"4: z"_s}},
        {"empty fields stay, a trailing delimiter gives one more", u"a,,c,\r\n"_s, {u"1: a||c|"_s}},
        {"a quote inside an unquoted field, and text after a closing quote, stand as written",
         u"ab\"c,\"d\"e\r\n"_s,
         {u"1: ab\"c|de"_s}},
        {"a quoted empty field and a quoted delimiter of another kind",
         u"\"\",\";\"\r\n"_s,
         {u"1: |;"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        EXPECT_EQ(parsed(c.text), c.records);
    }
    // The delimiter passed in is the only one that splits: the quoted semicolon stays in its field
    // here, and below the comma is plain text beside a tab.
    EXPECT_EQ(parsed(u"a;\"b;c\";d"_s, u';'), QStringList{u"1: a|b;c|d"_s});
    EXPECT_EQ(parsed(u"a\tb,c"_s, u'\t'), QStringList{u"1: a|b,c"_s});
}

TEST(CsvTextTest, AQuoteNeverClosedIsRefusedWithItsLine)
{
    std::vector<Csv::Record> records;
    QString error;
    EXPECT_FALSE(Csv::parse(u"h\r\nok\r\n\"open,\r\nmore"_s, u',', records, &error));
    EXPECT_TRUE(error.contains(u"starts on line 3")) << error.toStdString();
}

TEST(CsvTextTest, DecodesUtf8AndFallsBackToWindows1252)
{
    Csv::Encoding encoding{};
    EXPECT_EQ(Csv::decode("\xEF\xBB\xBFM\xC3\xBCller", &encoding), u"M\u00FCller"_s);
    EXPECT_EQ(encoding, Csv::Encoding::Utf8);
    EXPECT_EQ(Csv::decode("M\xC3\xBCller", &encoding), u"M\u00FCller"_s);
    // Only the first mark is skipped; a second is a character of the text.
    EXPECT_EQ(Csv::decode("\xEF\xBB\xBF\xEF\xBB\xBFx"), u"\uFEFFx"_s);
    // The call just above passes no encoding, so this still sees the value written for the text
    // without a mark: UTF-8 is recognised with or without one.
    EXPECT_EQ(encoding, Csv::Encoding::Utf8);
    // 0xFC alone is not UTF-8: the whole file is Windows-1252, the euro sign too.
    EXPECT_EQ(Csv::decode("M\xFCller \x80", &encoding), u"M\u00FCller \u20AC"_s);
    EXPECT_EQ(encoding, Csv::Encoding::Windows1252);
}

// Comma, semicolon and tab compete by the number of fields they make of one line. In the first
// case the comma makes 3 there; the semicolon would make 5 of the second line, which has no say.
TEST(CsvTextTest, DelimiterSplitsTheFirstLineIntoMostFields)
{
    struct Case
    {
        QString text;
        QChar delimiter;
    };
    const Case cases[] = {
        {u"Name,ID,Quiz\r\nA;B;C;D;E"_s, u','}, // only the first line counts
        {u"Name;ID;Quiz 1,5\r\n"_s, u';'},      // 3 fields against 2
        {u"Name\tID\tQuiz; 1\r\n"_s, u'\t'},    // 3 against 2
        {u"\"Last, First\";ID\r\n"_s, u';'},    // a quoted comma does not split
        {u"Name\r\n"_s, u','},                  // a tie goes to the comma
        {u"\r\n,,\r\nName;ID\r\n"_s, u';'},     // the first line that holds anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Csv::detectDelimiter(c.text), c.delimiter);
    }
}

TEST(CsvTextTest, FilesThatAreNotCsvAreRefused)
{
    struct Case
    {
        // Bytes that hold zeros are given with their length, since a QByteArray made from a plain
        // C string ends at the first zero.
        QByteArray bytes;
        const char* says;
    };
    const Case cases[] = {
        {QByteArray(), "empty"},
        {"\xEF\xBB\xBF\r\n \r\n", "empty"},
        {QByteArray("N\0a\0m\0e\0", 8), "zero bytes"},
        {"Name\r\n\"Ann", "never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Csv::Table table;
        QString error;
        EXPECT_FALSE(Csv::readTable(c.bytes, table, &error));
        EXPECT_TRUE(error.contains(QLatin1StringView(c.says))) << error.toStdString();
        // Besides the fault, each message tells the user what kind of file was expected.
        EXPECT_TRUE(error.contains(u"expected")) << error.toStdString();
    }
}

// A text that starts like a formula gets an apostrophe in front, so that a spreadsheet shows it
// instead of running it. Unguarding takes the apostrophe off only where such a start follows:
// '=1+1 becomes =1+1, while 'quoted and a lone apostrophe are left as they are.
TEST(CsvTextTest, FormulaGuard)
{
    for (const QString& text : {u"=1+1"_s, u"+3"_s, u"-3"_s, u"@SUM"_s, u"\tx"_s, u"\rx"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Csv::guardFormula(text), u'\'' + text);
        // Preset to the opposite of the expected answer, here and in the loop below, so the check
        // fails if the call leaves the flag unset.
        bool guarded = false;
        EXPECT_EQ(Csv::unguardFormula(Csv::guardFormula(text), &guarded), text);
        EXPECT_TRUE(guarded);
    }
    for (const QString& text : {u""_s, u"Ann"_s, u"'quoted"_s, u"'"_s, u" =x"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Csv::guardFormula(text), text);
        bool guarded = true;
        EXPECT_EQ(Csv::unguardFormula(text, &guarded), text);
        EXPECT_FALSE(guarded);
    }
}

TEST(CsvTextTest, WritesQuotedFieldsWithBomAndCrLf)
{
    // Holds one field for each reason to quote: the delimiter, a quote, a line feed and a carriage
    // return. x;y needs no quotes under a comma but does under a semicolon. The second row is
    // shorter and starts with a null string, which is written as an empty field.
    const std::vector<QStringList> rows = {
        {u"plain"_s, u"a,b"_s, u"say \"hi\""_s, u"two\nlines"_s, u"cr\r"_s, u"x;y"_s},
        {QString(), u"M\u00FCller"_s},
    };
    EXPECT_EQ(
        Csv::encode(rows, u','),
        QByteArray("\xEF\xBB\xBFplain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\",x;y\r\n"
                   ",M\xC3\xBCller\r\n"));
    EXPECT_EQ(Csv::quoteField(u"x;y"_s, u';'), u"\"x;y\""_s);
    EXPECT_EQ(Csv::quoteField(u"a\tb"_s, u'\t'), u"\"a\tb\""_s);

    // What is written reads back field for field, with every delimiter.
    for (const QChar delimiter : {u',', u';', u'\t'}) {
        Csv::Table table;
        QString error;
        // readTable is not told the delimiter; it has to find it in the bytes, as the next check
        // confirms.
        ASSERT_TRUE(Csv::readTable(Csv::encode(rows, delimiter), table, &error));
        EXPECT_EQ(table.delimiter, delimiter);
        ASSERT_EQ(table.size(), 2);
        EXPECT_EQ(table.fields(0), rows[0]);
        EXPECT_EQ(table.fields(1), rows[1]);
    }
}

// A table keeps its values in two bytes an end for records under 64 KiB and
// in four for longer ones; both kinds read back whole, side by side.
TEST(CsvTextTest, LongAndShortRecordsReadBackWhole)
{
    // 70015 characters but more bytes: the accented letter takes two in UTF-8 and the inner quotes
    // are doubled when written. Offsets counted in the wrong unit would cut the end of the field.
    const QString notes = QString(70000, u'x') + u"\u00E9 \"quoted\", end"_s;
    // Ann's, Cara's and Dee's records pass 64 KiB and the others are short. Cara's is only just
    // over: 4 + 1 + 65535 + 1 + 1 = 65542 bytes against 65536. Bob's short record between long
    // ones shows that each is read by its own width.
    const std::vector<QStringList> rows = {
        {u"Student"_s, u"Notes"_s, u"Quiz 1"_s}, {u"Ann"_s, notes, u"9"_s},
        {u"Bob"_s, u"short"_s, QString()},       {u"Cara"_s, notes.left(65535), u"7"_s},
        {u"Dee"_s, notes.left(65536), u"8"_s},
    };
    Csv::Table table;
    QString error;
    ASSERT_TRUE(Csv::readTable(Csv::encode(rows, u','), table, &error)) << error.toStdString();
    ASSERT_EQ(table.size(), qsizetype(rows.size()));
    for (qsizetype r = 0; r < table.size(); ++r) {
        SCOPED_TRACE(r);
        // No field here holds a line break, so record r starts on line r + 1.
        EXPECT_EQ(table.line(r), r + 1);
        EXPECT_EQ(table.fieldCount(r), rows[size_t(r)].size());
        EXPECT_EQ(table.fields(r), rows[size_t(r)]);
        EXPECT_EQ(table.field(r, 3), QString()); // past the last field
        EXPECT_TRUE(table.isBlank(r, 3));
    }
    // Bob's empty last field exists and is blank, unlike field 3, which is blank because it lies
    // past the end.
    EXPECT_TRUE(table.isBlank(2, 2));
    EXPECT_FALSE(table.isBlank(1, 1));
}

// A record of nothing but blanks is left out, whatever blanks they are: in
// UTF-8 and in Windows-1252 a no-break space is one.
TEST(CsvTextTest, RecordsOfBlanksAreLeftOutInEitherEncoding)
{
    for (const QByteArray& bytes : {QByteArray("Name,Alias\r\n\xC2\xA0,\t\r\nAnn,\xC2\xA0\r\n"),
                                    QByteArray("Name,Alias\r\n\xA0,\t\r\nAnn,\xA0\r\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        Csv::Table table;
        QString error;
        ASSERT_TRUE(Csv::readTable(bytes, table, &error)) << error.toStdString();
        ASSERT_EQ(table.size(), 2);
        EXPECT_EQ(table.line(1), 3);
        // Blank does not mean trimmed: the no-break space stays in the field as read.
        EXPECT_EQ(table.fields(1), (QStringList{u"Ann"_s, u"\u00A0"_s}));
        EXPECT_TRUE(table.isBlank(1, 1));
    }
}

} // namespace

// The layout reads what readTable reads, keeps every record, and knows
// where each field lies in the file's bytes: between two fields of a record
// stands one delimiter, and each field's bytes can be given way to another
// field's without touching the rest.
TEST(CsvTextTest, LayoutFindsEveryFieldInTheBytes)
{
    // Between them these files use each delimiter, each line ending, quoted and empty fields,
    // blank records, a mark at the start and inside a field, and characters of one to four bytes.
    // 0x81 and 0x9D have no character assigned in Windows-1252, yet must come back as the same
    // fields after rewriting.
    const QByteArray files[] = {
        "a,b\r\nc,d\ne,f\rg,h",
        "\"Smith, John\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\nx,y\r\n",
        "h\r\n\r\n , ,\r\nz\r\n",
        "ab\"c,\"d\"e,\"\",\r\n",
        "a;\"b;c\";d\n;;\n",
        "a\tb,c\t\"d\te\"",
        "\xEF\xBB\xBF\"\xC3\xA9\",\xC3\xBC\xF0\x9F\x98\x80\r\n\xE2\x82\xAC,\xEF\xBB\xBF",
        "Mu\xF1oz,Jos\xE9\r\n\x81,\x9D",
        "\xEF\xBB\xBFMu\xF1oz,\"\xE9\"",
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        Csv::Table table;
        Csv::Layout layout;
        QString error;
        ASSERT_TRUE(Csv::readTable(bytes, table, &error)) << error.toStdString();
        ASSERT_TRUE(Csv::readLayout(bytes, layout, &error)) << error.toStdString();
        EXPECT_EQ(layout.delimiter, table.delimiter);
        EXPECT_EQ(layout.encoding, table.encoding);

        // The layout keeps blank records and the table drops them, so the layout's are filtered
        // into this list before the two are compared.
        std::vector<Csv::Record> kept;
        QByteArray rewritten;
        // The place in the original bytes up to which everything has been copied or replaced.
        // Spans must come in rising order for this to work.
        qsizetype copied = 0;
        for (const Csv::LaidOutRecord& record : layout.records) {
            ASSERT_EQ(record.spans.size(), size_t(record.fields.size()));
            for (size_t f = 0; f < record.spans.size(); ++f) {
                const Csv::FieldSpan& span = record.spans[f];
                if (f > 0) {
                    // A span's end is the byte after the field, and its quotes belong to the span.
                    // With a delimiter of one byte, the next field begins at end + 1.
                    EXPECT_EQ(span.begin, record.spans[f - 1].end + 1);
                    EXPECT_EQ(bytes[span.begin - 1], char(layout.delimiter.unicode()));
                }
                QByteArray field;
                // The replacement is quoted and encoded as the file itself is; UTF-8 bytes put
                // into a Windows-1252 file would read back as other characters.
                ASSERT_TRUE(Csv::encodeText(
                    Csv::quoteField(record.fields[qsizetype(f)] + u"!"_s, layout.delimiter),
                    layout.encoding, &field));
                // Takes over the bytes between the last field and this one untouched: the mark, a
                // delimiter or a line break.
                rewritten += bytes.mid(copied, span.begin - copied) + field;
                copied = span.end;
            }
            // The same rule for a blank record as the table's: trimmed() removes no-break spaces
            // too.
            if (std::any_of(record.fields.begin(), record.fields.end(),
                            [](const QString& field) { return !field.trimmed().isEmpty(); }))
                kept.push_back({record.line, record.fields});
        }
        // What follows the last field, such as a final line break.
        rewritten += bytes.mid(copied);
        ASSERT_EQ(qsizetype(kept.size()), table.size());
        for (size_t r = 0; r < kept.size(); ++r) {
            EXPECT_EQ(kept[r].line, table.line(qsizetype(r)));
            EXPECT_EQ(kept[r].fields, table.fields(qsizetype(r)));
        }

        // Each field, given way to itself with a "!" after it, reads back so.
        Csv::Layout again;
        ASSERT_TRUE(Csv::readLayout(rewritten, again, &error)) << error.toStdString();
        // Blank records count here as well: the file with h and z gives four records, where the
        // table has two.
        ASSERT_EQ(again.records.size(), layout.records.size());
        for (size_t r = 0; r < again.records.size(); ++r) {
            QStringList marked;
            for (const QString& field : layout.records[r].fields)
                marked.append(field + u"!"_s);
            EXPECT_EQ(again.records[r].fields, marked);
        }
    }

    // The places are bytes, after the mark, however many bytes a
    // character takes.
    Csv::Layout layout;
    QString error;
    ASSERT_TRUE(Csv::readLayout("\xEF\xBB\xBF\"\xC3\xA9\",\xF0\x9F\x98\x80x\r\ny", layout, &error));
    ASSERT_EQ(layout.records.size(), 2u);
    // Counted in bytes: the mark takes 0 to 2, the quoted letter 3 to 6 with its quotes, the comma
    // 7, the four-byte character and x 8 to 12, CR LF 13 and 14. So y begins at 15.
    EXPECT_EQ(layout.records[0].spans[0].begin, 3);
    EXPECT_EQ(layout.records[0].spans[0].end, 7);
    EXPECT_EQ(layout.records[0].spans[1].begin, 8);
    EXPECT_EQ(layout.records[0].spans[1].end, 13);
    EXPECT_EQ(layout.records[1].spans[0].begin, 15);
    EXPECT_EQ(layout.records[1].fields, QStringList{u"y"_s});

    // What readTable refuses, the layout refuses for the same reason.
    for (const QByteArray& bad :
         {QByteArray(), QByteArray(" ,\r\n"), QByteArray("a\0b", 3), QByteArray("h\r\n\"open")}) {
        Csv::Table table;
        QString tableError;
        EXPECT_FALSE(Csv::readTable(bad, table, &tableError));
        // A file of nothing but blanks is refused here too, although the layout keeps blank
        // records in a file that holds something else.
        EXPECT_FALSE(Csv::readLayout(bad, layout, &error));
        EXPECT_EQ(error, tableError);
    }
}
