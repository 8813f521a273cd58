#include "GradeSheet.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A sheet whose students carry their name, alias and one score per
// assignment, so a test can see that they travel together.
struct Row
{
    const char16_t* name;
    const char16_t* alias;
    std::vector<ScoreCell> scores;
};

GradeSheet sheetOf(const std::vector<Row>& rows, int assignments)
{
    GradeSheet sheet;
    for (int a = 0; a < assignments; ++a)
        sheet.appendAssignment(QStringLiteral("A%1").arg(a + 1), 10);
    for (const Row& row : rows) {
        sheet.appendStudent(QString::fromUtf16(row.name), QString::fromUtf16(row.alias));
        for (int a = 0; a < assignments; ++a)
            sheet.setScore(a, sheet.studentCount() - 1, row.scores[a]);
    }
    return sheet;
}

QStringList aliases(const GradeSheet& sheet)
{
    QStringList result;
    for (int s = 0; s < sheet.studentCount(); ++s)
        result << sheet.studentAlias(s);
    return result;
}

void sortInEnglish(GradeSheet& sheet)
{
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    sheet.sortStudents(collator);
}

// Sorts students with the given names and expects the order that inserting
// each one before the first name not smaller gives, nameless ones last.
void expectInsertionOrder(const QStringList& names, const QLocale& locale)
{
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    GradeSheet sheet;
    for (int i = 0; i < names.size(); ++i)
        sheet.appendStudent(names[i], QString::number(i));

    QList<int> expected{0};
    for (int s = 1; s < names.size(); ++s) {
        int at = 0;
        while (at < expected.size() && collator.compare(names[expected[at]], names[s]) < 0)
            ++at;
        expected.insert(at, s);
    }
    QStringList expectedAliases, nameless;
    for (int s : expected)
        (names[s].isEmpty() ? nameless : expectedAliases) << QString::number(s);
    expectedAliases += nameless;

    const std::vector<int> order = sheet.sortStudents(collator);
    EXPECT_EQ(aliases(sheet), expectedAliases);
    // The order says where each student came from: its alias is its place.
    QStringList from;
    for (const int place : order)
        from << QString::number(place);
    EXPECT_EQ(from, expectedAliases);
}

const ScoreCell w5 = ScoreCell::whole(5), w7 = ScoreCell::whole(7), w9 = ScoreCell::whole(9);
const ScoreCell excused = ScoreCell::text(QStringLiteral("E"));

} // namespace

TEST(GradeSheet, SortsByNameIgnoringCase)
{
    GradeSheet sheet = sheetOf({{u"b", u"1", {}}, {u"A", u"2", {}}, {u"c", u"3", {}}}, 0);
    sortInEnglish(sheet);
    EXPECT_EQ(aliases(sheet), QStringList({"2", "1", "3"}));
}

TEST(GradeSheet, EqualNamesSwapAndKeepTheirAliasesAndScores)
{
    GradeSheet sheet = sheetOf({{u"Smith", u"K1", {w5, w7}}, {u"smith", u"K2", {w9, excused}}}, 2);
    sortInEnglish(sheet);
    EXPECT_EQ(aliases(sheet), QStringList({"K2", "K1"}));
    EXPECT_EQ(sheet.score(0, 0), w9);
    EXPECT_EQ(sheet.score(1, 0), excused);
    EXPECT_EQ(sheet.score(0, 1), w5);
    EXPECT_EQ(sheet.score(1, 1), w7);
}

TEST(GradeSheet, StudentsWithoutANameGoLast)
{
    GradeSheet sheet = sheetOf(
        {{u"", u"e1", {w5}}, {u"Zed", u"z", {w7}}, {u"", u"e2", {w9}}, {u"Amy", u"a", {excused}}},
        1);
    sortInEnglish(sheet);
    // The nameless ones come out of the name order in reverse, as equal names do.
    EXPECT_EQ(aliases(sheet), QStringList({"a", "z", "e2", "e1"}));
    EXPECT_EQ(sheet.score(0, 3), w5);
}

TEST(GradeSheet, SortMatchesInsertionIntoTheOrderedList)
{
    // Many repeated names in mixed case, accents, a character beyond U+FFFF
    // and two below it that fold, long names alike in their first letters,
    // and a class whose names all begin alike: the sort must give exactly
    // the order of inserting each student before the first name not smaller,
    // in the user's language and in the C locale alike (where Qt's own sort
    // keys would tell letter case apart).
    const QStringList classes = {
        QStringLiteral("b|A|a|c|B||a|C||b|A|école|ÉCOLE|Ecole|smith|Smith|\U0001D49C|\uFF21|"
                       "Zoë|zoe|ZOË|ﬁsh|FISH|Ärger|JOHNSON, ALEX|Johnson, Alexandra|"
                       "johnson, alexander|Johnson, Alexander"),
        QStringLiteral("Student12, Pat|student12, pat|Student1, Pat|Student123, Pat||"
                       "Student12, Pam|STUDENT12, PAT|Student1")};
    for (const QString& names : classes) {
        for (const QLocale& locale :
             {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
            SCOPED_TRACE(locale.name().toStdString());
            expectInsertionOrder(names.split(u'|'), locale);
        }
    }
}

TEST(GradeSheet, ACopySharesNoChange)
{
    GradeSheet sheet = sheetOf({{u"Amy", u"a", {w5, w7}}, {u"Bo", u"b", {w9, excused}}}, 2);
    const GradeSheet before = sheet;
    GradeSheet copy = sheet;
    copy.setScore(0, 0, w9);
    copy.appendAssignment(QStringLiteral("Quiz"), 10);
    copy.sortStudents(QCollator(QLocale::c()));
    EXPECT_EQ(sheet, before);
    EXPECT_EQ(copy.score(0, 0), w9);
    EXPECT_EQ(copy.studentScores(1).size(), 3);
}

TEST(GradeSheet, SortInTheCLocaleIgnoresLetterCase)
{
    GradeSheet sheet = sheetOf({{u"smith", u"1", {}},
                                {u"Apple", u"2", {}},
                                {u"Smith", u"3", {}},
                                {u"banana", u"4", {}},
                                {u"", u"5", {}}},
                               0);
    QCollator collator{QLocale::c()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    sheet.sortStudents(collator);
    EXPECT_EQ(aliases(sheet), QStringList({"2", "4", "3", "1", "5"}));
}

TEST(GradeSheet, NewRowsAndColumnsStartWithWholeZero)
{
    GradeSheet sheet = sheetOf({{u"a", u"a", {}}, {u"b", u"b", {}}, {u"c", u"c", {}}}, 0);
    sheet.appendAssignment(QStringLiteral("Quiz"), 10);
    sheet.appendStudent(QStringLiteral("d"), QStringLiteral("d"));
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(sheet.score(0, s), ScoreCell::whole(0));
}

TEST(GradeSheet, RemovingShiftsTheLaterEntries)
{
    GradeSheet sheet =
        sheetOf({{u"a", u"1", {w5, w7}}, {u"b", u"2", {w7, w9}}, {u"c", u"3", {w9, excused}}}, 2);
    sheet.removeStudent(0);
    EXPECT_EQ(aliases(sheet), QStringList({"2", "3"}));
    EXPECT_EQ(sheet.score(1, 1), excused);

    sheet.removeAssignment(0);
    EXPECT_EQ(sheet.assignmentCount(), 1);
    EXPECT_EQ(sheet.assignmentName(0), QStringLiteral("A2"));
    EXPECT_EQ(sheet.score(0, 0), w9);
}

TEST(GradeSheet, TakingStudentsKeepsAssignmentsAndEmptiesCells)
{
    GradeSheet other = sheetOf({{u"x", u"x", {w5}}, {u"y", u"y", {w7}}}, 1);
    other.setTitle(QStringLiteral("Other"));
    GradeSheet sheet = sheetOf({{u"a", u"a", {w5, w5, w5}}}, 3);
    sheet.takeStudentsFrom(other);
    EXPECT_EQ(sheet.title(), QStringLiteral("Other"));
    EXPECT_EQ(sheet.studentCount(), 2);
    EXPECT_EQ(sheet.assignmentCount(), 3);
    for (int a = 0; a < 3; ++a)
        for (int s = 0; s < 2; ++s)
            EXPECT_TRUE(sheet.score(a, s).isEmpty());
}

// What is worked out from a sheet is kept while its stamp stays: every change
// must give a new stamp, and a copy must keep the stamp of what it copied.
TEST(GradeSheet, EveryChangeGivesANewContentStamp)
{
    struct Case
    {
        const char* intent;
        std::function<void(GradeSheet&)> change;
    };
    const Case cases[] = {
        {"title", [](GradeSheet& g) { g.setTitle(QStringLiteral("T")); }},
        {"student name", [](GradeSheet& g) { g.setStudentName(0, QStringLiteral("n")); }},
        {"student alias", [](GradeSheet& g) { g.setStudentAlias(0, QStringLiteral("n")); }},
        {"assignment name", [](GradeSheet& g) { g.setAssignmentName(0, QStringLiteral("n")); }},
        {"point value", [](GradeSheet& g) { g.setAssignmentValue(0, 3); }},
        {"score", [](GradeSheet& g) { g.setScore(1, 1, ScoreCell::whole(2)); }},
        {"student added",
         [](GradeSheet& g) { g.appendStudent(QStringLiteral("c"), QStringLiteral("c")); }},
        {"student removed", [](GradeSheet& g) { g.removeStudent(0); }},
        {"assignment added", [](GradeSheet& g) { g.appendAssignment(QStringLiteral("x"), 1); }},
        {"assignment removed", [](GradeSheet& g) { g.removeAssignment(0); }},
        {"cleared", [](GradeSheet& g) { g.clear(); }},
        {"resized", [](GradeSheet& g) { g.resize(2, 3); }},
        {"students taken", [](GradeSheet& g) { g.takeStudentsFrom(GradeSheet()); }},
        {"sorted", [](GradeSheet& g) { g.sortStudents(QCollator(QLocale::c())); }},
        {"another sheet assigned", [](GradeSheet& g) { g = GradeSheet(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        GradeSheet sheet = sheetOf({{u"b", u"b", {w5, w7}}, {u"a", u"a", {w7, w9}}}, 2);
        const quint64 before = sheet.contentStamp();
        const GradeSheet copy = sheet;
        EXPECT_EQ(copy.contentStamp(), before);

        c.change(sheet);

        EXPECT_NE(sheet.contentStamp(), before);
        EXPECT_NE(sheet.contentStamp(), 0u);
        EXPECT_EQ(copy.contentStamp(), before) << "a change of the original leaves the copy";
    }
}

TEST(GradeSheet, StampsPlayNoPartInComparing)
{
    GradeSheet sheet = sheetOf({{u"a", u"a", {w5}}}, 1);
    GradeSheet same = sheetOf({{u"a", u"a", {w5}}}, 1);
    EXPECT_NE(sheet.contentStamp(), same.contentStamp());
    EXPECT_EQ(sheet, same);

    // Moving takes the stamp along; what is left behind is not that content.
    const quint64 stamp = sheet.contentStamp();
    const GradeSheet moved = std::move(sheet);
    EXPECT_EQ(moved.contentStamp(), stamp);
    EXPECT_NE(sheet.contentStamp(), stamp); // NOLINT(bugprone-use-after-move)
}

// What was worked out from a content may be brought up to date for the cells
// set since, so the list must hold every such cell with what it held then,
// and nothing may pass for such a list after any other change.
TEST(GradeSheet, TellsTheCellsSetSinceAStampWhileOnlyCellsChanged)
{
    using Position = GradeSheet::CellPosition;
    const auto positions = [](const std::optional<GradeSheet::ChangedCells>& cells) {
        std::vector<Position> list;
        for (const GradeSheet::ChangedCell& cell : cells.value_or(GradeSheet::ChangedCells()))
            list.push_back(cell.position);
        return list;
    };
    GradeSheet sheet = sheetOf({{u"b", u"b", {w5, w7}}, {u"a", u"a", {w7, w9}}}, 2);
    EXPECT_FALSE(sheet.cellsChangedSince(sheet.contentStamp() + 1)) << "another content";
    EXPECT_FALSE(sheet.cellsChangedSince(0));

    const quint64 first = sheet.contentStamp();
    EXPECT_TRUE(sheet.cellsChangedSince(first)->empty());
    sheet.setScore(1, 0, ScoreCell::whole(1));
    sheet.setScore(0, 1, ScoreCell::whole(1));
    sheet.setScore(1, 0, ScoreCell::whole(2)); // named once, with what it held first
    const std::vector<Position> two{{1, 0}, {0, 1}};
    EXPECT_EQ(positions(sheet.cellsChangedSince(first)), two);
    EXPECT_EQ(sheet.cellsChangedSince(first)->front().before, w7);
    EXPECT_EQ(sheet.cellsChangedSince(first)->back().before, w7);
    const GradeSheet copy = sheet;
    EXPECT_EQ(positions(copy.cellsChangedSince(first)), two) << "a copy holds the same content";

    // A new stamp: its content is the first one with those cells, and the
    // next cell counts from the new stamp.
    const quint64 second = sheet.contentStamp();
    EXPECT_EQ(positions(sheet.cellsChangedSince(first)), two);
    sheet.setScore(0, 0, ScoreCell::whole(3));
    EXPECT_EQ(positions(sheet.cellsChangedSince(second)), (std::vector<Position>{{0, 0}}));
    EXPECT_FALSE(sheet.cellsChangedSince(first));

    GradeSheet moved = std::move(sheet);
    EXPECT_EQ(positions(moved.cellsChangedSince(second)), (std::vector<Position>{{0, 0}}));
    EXPECT_FALSE(sheet.cellsChangedSince(second)); // NOLINT(bugprone-use-after-move)

    const quint64 third = moved.contentStamp();
    moved.setScore(0, 0, ScoreCell::whole(4));
    moved.setStudentAlias(0, QStringLiteral("x"));
    moved.setScore(1, 1, ScoreCell::whole(4));
    EXPECT_FALSE(moved.cellsChangedSince(third)) << "an alias changed among the cells";

    GradeSheet many;
    many.resize(GradeSheet::trackedCells + 1, 1);
    const quint64 before = many.contentStamp();
    for (int s = 0; s < GradeSheet::trackedCells; ++s)
        many.setScore(0, s, ScoreCell::whole(1));
    EXPECT_EQ(many.cellsChangedSince(before)->size(), size_t(GradeSheet::trackedCells));
    many.setScore(0, GradeSheet::trackedCells, ScoreCell::whole(1));
    EXPECT_FALSE(many.cellsChangedSince(before)) << "more cells than are told apart";
}

TEST(ScoreCell, OnlyUpperCaseEIsExcused)
{
    EXPECT_TRUE(ScoreCell::text(QStringLiteral("E")).isExcused());
    EXPECT_FALSE(ScoreCell::text(QStringLiteral("e")).isExcused());
    EXPECT_FALSE(ScoreCell::text(QStringLiteral("E ")).isExcused());
    EXPECT_FALSE(ScoreCell::whole(0).isExcused());
}
