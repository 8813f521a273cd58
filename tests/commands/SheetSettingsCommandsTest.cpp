/*
 * Runs the commands that edit the sheet title, the school and teacher names, the grading scale and
 * the default print font against scripted dialogs. A test queues replies on the harness in the
 * order the command will ask, runs the command on its context, then reads the dialogs back by a
 * zero-based index that counts inputs, messages and font choosers together. Results are checked in
 * memory and, for settings, by reading the folder again through stored(). The title belongs to the
 * document and sets unsavedChanges, while names and grading scale go to the settings folder and
 * leave that flag alone.
 */
#include "SheetSettingsCommands.h"

#include "CommandHarness.h"
#include "SettingsFiles.h"
#include "TextRefusal.h"

#include <QDir>
#include <QFile>

namespace {

using Reply = DialogService::Reply;
using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;

// What the application folder holds now, as the next start would read it.
AppSettings stored(const CommandHarness& h)
{
    // Reading the folder again instead of h.settings means a match shows that the command wrote
    // the value. This stays on h.folder even after makeFolderUnwritable has pointed
    // h.context.folders elsewhere.
    return readSettings(h.folder.path());
}

bool fileExists(const CommandHarness& h, const QString& name)
{
    return QFile::exists(QDir(h.folder.path()).filePath(name));
}

// Points the harness at a folder that cannot be written: a path below a file.
void makeFolderUnwritable(CommandHarness& h)
{
    // A regular file cannot contain a directory, so writing below it fails whatever permissions
    // the test runs with.
    const QString blocker = QDir(h.folder.path()).filePath("blocker");
    QFile file(blocker);
    // ASSERT_TRUE needs a function returning void, and a failure here leaves this helper but not
    // the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    h.context.folders = TeacherFolders(blocker + "/inside");
}

// -------------------------------------------------------------------- title

TEST(EditSheetTitle, StoresTheReplyWholeOrKeepsTheTitleOnCancel)
{
    // At 59 characters this is far longer than the 20 kept of a teacher's name, so it shows that
    // titles are not shortened.
    const QString title = "Biology - Period 3, the long form of the name of this class";
    CommandHarness h;
    h.sheet().setTitle("Old");
    h.dialogs.expectInput(title);
    editSheetTitle(h.context);
    h.expectShownInput(0,
                       "What is the grade sheet's [class's] name? (recommended format: Class "
                       "- Period)",
                       "Edit Grade Sheet [Class] Name", "Old");
    EXPECT_EQ(h.sheet().title(), title);
    EXPECT_TRUE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());

    CommandHarness c;
    c.sheet().setTitle("Old");
    c.dialogs.expectInputCancel().expectMessage();
    editSheetTitle(c.context);
    c.expectShownMessage(1, "Edit Grade sheet [Class] Name Cancelled", "Cancellation", Buttons::Ok,
                         Icon::Critical);
    EXPECT_EQ(c.sheet().title(), "Old");
    // Cancelling marks the document as changed too, even though the title stays "Old".
    EXPECT_TRUE(c.document.unsavedChanges);
}

// A title above the 126 character limit is refused with a message and the question comes back,
// offering the refused text for correction. The dialogs are input 0, message 1 and input 2, so
// shown(2) is the repeated question.
TEST(EditSheetTitle, RefusesATitleTheFileCannotHold)
{
    CommandHarness h;
    const QString typed(130, 't');
    h.dialogs.expectInput(typed).expectMessage().expectInput("Short");
    editSheetTitle(h.context);
    h.expectShownMessage(1, textTooLongMessage(130, 126), "Text Too Long", Buttons::Ok,
                         Icon::Critical);
    EXPECT_EQ(h.dialogs.shown(2).defaultText, typed);
    EXPECT_EQ(h.sheet().title(), "Short");
}

// ------------------------------------------------------- school and teacher

struct NameCommand
{
    const char* what;
    void (*run)(CommandContext&);
    QString prompt;
    QString title;
    QString canceled;
    // A pointer to member lets the same loop body set and check schoolName or teacherName, both in
    // h.settings and in the settings read back from the folder.
    QString AppSettings::*field;
    QString typed;  // a reply
    QString stored; // what it becomes
};

// Both name commands follow the same steps, so one table drives the tests for storing and for
// cancelling. The school name keeps all its 44 characters, while a teacher's name is silently cut
// to its first 20.
const NameCommand nameCommands[] = {
    {"school", editSchoolName, "What is the school's name?", "Edit School Name",
     "Edit School Name Cancelled", &AppSettings::schoolName,
     "Northfield Consolidated Regional High School",
     "Northfield Consolidated Regional High School"},
    {"teacher", editTeacherName, "What is your name? (20 Characters Max)", "Edit Teacher's Name",
     "Edit Teacher Name Cancelled", &AppSettings::teacherName,
     "Mrs. Abigail Thornton-Smythe", // 28 characters, kept to 20
     "Mrs. Abigail Thornto"},
    {"teacher, 30 characters", editTeacherName, "What is your name? (20 Characters Max)",
     "Edit Teacher's Name", "Edit Teacher Name Cancelled", &AppSettings::teacherName,
     "123456789012345678901234567890", "12345678901234567890"},
};

TEST(EditNames, StoreTheReplyAndWriteTheFile)
{
    for (const NameCommand& c : nameCommands) {
        SCOPED_TRACE(c.what);
        // A new harness for every row keeps the folder, settings and dialog script of one row from
        // affecting the next.
        CommandHarness h;
        h.settings.*c.field = "Before";
        h.dialogs.expectInput(c.title, c.typed);

        c.run(h.context);

        h.expectShownInput(0, c.prompt, c.title, "Before");
        EXPECT_EQ(h.settings.*c.field, c.stored);
        EXPECT_EQ(stored(h).*c.field, c.stored);
        // Names are settings and not part of the grade sheet, so the document stays unchanged and
        // the view is not called.
        EXPECT_FALSE(h.document.unsavedChanges);
        EXPECT_TRUE(h.view.calls().isEmpty());
    }
}

TEST(EditNames, CancelKeepsTheNameAndRewritesItsFile)
{
    for (const NameCommand& c : nameCommands) {
        SCOPED_TRACE(c.what);
        CommandHarness h;
        // "Before" is set in memory alone, so finding it through stored() after the cancel shows
        // that the cancel path writes the file too.
        h.settings.*c.field = "Before";
        h.dialogs.expectInputCancel().expectMessage();

        c.run(h.context);

        h.expectShownMessage(1, c.canceled, "Cancellation", Buttons::Ok, Icon::Critical);
        EXPECT_EQ(h.settings.*c.field, "Before");
        EXPECT_EQ(stored(h).*c.field, "Before");
        EXPECT_FALSE(h.document.unsavedChanges);
    }
}

TEST(EditNames, RefuseANameTheFileCannotHold)
{
    // Greek capital omega, a character the settings file cannot hold. "Ms. " plus omega is just 5
    // characters long, so the refusal below comes from the character and not from the length.
    const QString omega(QChar(0x03A9));
    CommandHarness h;
    // 127 is the first length above the limit of 126, so this checks the boundary itself.
    h.dialogs.expectInput(QString(127, 's')).expectMessage().expectInput("Short School");
    editSchoolName(h.context);
    h.expectShownMessage(1, textTooLongMessage(127, 126), "Text Too Long", Buttons::Ok,
                         Icon::Critical);
    EXPECT_EQ(stored(h).schoolName, "Short School");

    CommandHarness t;
    t.dialogs.expectInput("Ms. " + omega).expectMessage().expectInput("Ms. O");
    editTeacherName(t.context);
    t.expectShownMessage(1, characterNotStorableMessage(omega), "Character Not Allowed",
                         Buttons::Ok, Icon::Critical);
    EXPECT_EQ(t.dialogs.shown(2).defaultText, "Ms. " + omega);
    EXPECT_EQ(stored(t).teacherName, "Ms. O");
}

TEST(EditNames, AFileThatCannotBeWrittenIsReported)
{
    CommandHarness h;
    makeFolderUnwritable(h);
    h.dialogs.expectInput("Northfield High").expectMessage();
    editSchoolName(h.context);
    // The failed write comes after the name has been taken over in memory, so the command reports
    // it and keeps the new name for this run. Just the start of the message is compared, which
    // leaves the text after the line break open.
    const auto& shown = h.dialogs.shown(1);
    EXPECT_TRUE(shown.prompt.startsWith("The school name could not be saved, so it holds only "
                                        "until the program ends.\n"))
        << shown.prompt.toStdString();
    EXPECT_EQ(shown.title, "Settings Not Saved");
    EXPECT_EQ(shown.icon, Icon::Critical);
    EXPECT_EQ(h.settings.schoolName, "Northfield High");
}

// ------------------------------------------------------------ grading scale

const QString scaleIntro = "In the following questions, answer with integers only.";

// Builds the expected question for one letter. The test for refused replies also uses it to tell
// which question was asked.
QString scalePrompt(const char* letter)
{
    return QString("What percentage is needed to receive an %1?").arg(letter);
}

TEST(EditGradingScale, StoresFiveDescendingThresholdsAndTheRounding)
{
    CommandHarness h;
    h.dialogs.expectMessage();
    // The replies answer A to E in that order, and each must be lower than the one before. With
    // the introduction as dialog 0, the questions are dialogs 1 to 5 and the rounding question is
    // dialog 6.
    for (const char* reply : {"93", "85", "77", "70", "60"})
        h.dialogs.expectInput("Grading Scale", reply);
    h.dialogs.expectMessage(Reply::Yes);

    editGradingScale(h.context);

    h.expectShownMessage(0, scaleIntro, "Grading Scale", Buttons::Ok, Icon::Critical);
    const char* letters[] = {"A", "B", "C", "D", "E"};
    // These are the thresholds the harness starts with; each question offers the current value,
    // not the reply just given.
    const char* defaults[] = {"94", "86", "76", "70", "60"};
    for (int i = 0; i < 5; ++i)
        h.expectShownInput(1 + i, scalePrompt(letters[i]), "Grading Scale", defaults[i]);
    h.expectShownMessage(6, "Do you want to round percentages up when calculating grades?",
                         "Rounding Percentage To Find Letter Grade", Buttons::YesNo);
    // Yes to the rounding question is stored as the text "0.5", and No as "0".
    const GradingScale expected{{93, 85, 77, 70, 60}, "0.5"};
    EXPECT_EQ(h.settings.gradingScale, expected);
    EXPECT_EQ(stored(h).gradingScale, expected);
    EXPECT_FALSE(h.document.unsavedChanges);
    EXPECT_TRUE(h.view.calls().isEmpty());
}

// A reply out of range asks the same question again, silently, with the
// current threshold as default.
TEST(EditGradingScale, RefusedRepliesRepeatTheQuestionSilently)
{
    struct Case
    {
        const char* what;
        // Holds refused replies as well as accepted ones, in the order typed, so it can be longer
        // than the five thresholds.
        QStringList replies;
        std::array<qint16, 5> thresholds;
    };
    // In "B not below A", A takes 90, B refuses 90 and 95, then takes 80. A accepts 6 but refuses
    // 5 and 100, and E accepts 2 but refuses 1 and text that is no number. In the fractions row
    // the second 92.5 is refused for B because it is not below A; halves then go to the even
    // neighbour, so 92.5 becomes 92 and 85.5 becomes 86.
    const Case cases[] = {
        {"100 for A", {"100", "93", "85", "77", "70", "60"}, {93, 85, 77, 70, 60}},
        {"5 for A", {"5", "93", "85", "77", "70", "60"}, {93, 85, 77, 70, 60}},
        {"B not below A", {"90", "90", "95", "80", "70", "60", "50"}, {90, 80, 70, 60, 50}},
        {"E of 1", {"90", "80", "70", "60", "1", "abc", "2"}, {90, 80, 70, 60, 2}},
        {"fractions count, then round to even",
         {"92.5", "92.5", "85.5", "77.5", "70.5", "60.5"},
         {92, 86, 78, 70, 60}},
        {"lowest possible", {"6", "5", "4", "3", "2"}, {6, 5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandHarness h;
        h.dialogs.expectMessage();
        for (const QString& reply : c.replies)
            h.dialogs.expectInput("Grading Scale", reply);
        h.dialogs.expectMessage(Reply::No);

        editGradingScale(h.context);

        // The two extra dialogs are the introduction and the rounding question, so six replies
        // give eight dialogs.
        EXPECT_EQ(h.dialogs.shown().size(), size_t(c.replies.size() + 2)); // no other message
        // Dialogs 1 to n must all be inputs, which rules out a message between questions. The
        // check after the loop looks at dialog 2: it still asks for A, offering 94, if the first
        // reply was refused, and otherwise asks for B, offering 86.
        for (int i = 1; i <= c.replies.size(); ++i)
            EXPECT_EQ(h.dialogs.shown(i).kind, ScriptedDialogService::Kind::Input);
        // A repeated question offers the current threshold again.
        EXPECT_EQ(h.dialogs.shown(2).defaultText,
                  h.dialogs.shown(2).prompt == scalePrompt("A") ? QString("94") : QString("86"));
        const GradingScale expected{c.thresholds, "0"};
        EXPECT_EQ(h.settings.gradingScale, expected);
        EXPECT_EQ(stored(h).gradingScale, expected);
    }
}

TEST(EditGradingScale, CancelStopsTheQuestionsKeepsTheScaleAndRewritesIt)
{
    CommandHarness h;
    // Differs from the scale the harness starts with and is set in memory alone, so reading it
    // back shows that the cancel path wrote it.
    const GradingScale before{{90, 80, 70, 60, 50}, "0.5"};
    h.settings.gradingScale = before;
    // Cancelling at C drops the accepted 93 and 85 as well, and the abort message follows directly
    // without the rounding question.
    h.dialogs.expectMessage().expectInput("93").expectInput("85").expectInputCancel();
    h.dialogs.expectMessage();

    editGradingScale(h.context);

    // The offered 70 is the C value of the scale set above, not the 85 just typed for B.
    h.expectShownInput(3, scalePrompt("C"), "Grading Scale", "70");
    h.expectShownMessage(4, "Grading Scale Change Aborted", "Grading Scale", Buttons::Ok,
                         Icon::Information);
    EXPECT_EQ(h.settings.gradingScale, before);
    EXPECT_EQ(stored(h).gradingScale, before);
}

// ---------------------------------------------------------------------- font

TEST(ChangeDefaultFont, YesMakesThePickedFontTheStoredDefault)
{
    CommandHarness h;
    h.printFont = h.dialogFont = PrintFont{"Arial", 10};
    const PrintFont picked{"Times New Roman", 12};
    h.dialogs.expectChooseFont(picked).expectMessage(Reply::Yes);

    changeDefaultFont(h.context);

    // The chooser opens on the font in use before the command.
    EXPECT_EQ(h.dialogs.shown(0).font, (PrintFont{"Arial", 10}));
    h.expectShownMessage(1,
                         "Is Times New Roman the correct font type and 12 the correct font "
                         "size?",
                         "Change Default Font", Buttons::YesNo);
    // The picked font replaces both fonts in use, and after Yes it also reaches the settings and
    // their file.
    EXPECT_EQ(h.printFont, picked);
    EXPECT_EQ(h.dialogFont, picked);
    EXPECT_EQ(stored(h).printFont, picked);
    EXPECT_EQ(h.settings.printFont, picked);
}

TEST(ChangeDefaultFont, NoKeepsThePickedFontForThisRunOnly)
{
    CommandHarness h;
    h.printFont = h.dialogFont = PrintFont{"Arial", 10};
    // 9.75 is exact in binary floating point, so the size can be compared directly and its prompt
    // text has no stray digits.
    const PrintFont picked{"Times New Roman", 9.75f};
    h.dialogs.expectChooseFont(picked).expectMessage(Reply::No).expectMessage();

    changeDefaultFont(h.context);

    EXPECT_EQ(h.dialogs.shown(1).prompt,
              "Is Times New Roman the correct font type and 9.75 the correct font size?");
    h.expectShownMessage(2, "Change Default Font Canceled", QString());
    // The picked font is in use before the question is answered, and No does not take it back. It
    // just leaves the default font file unwritten.
    EXPECT_EQ(h.printFont, picked);
    EXPECT_FALSE(fileExists(h, SettingsFiles::defaultPrintFont));
}

TEST(ChangeDefaultFont, ACancelledFontDialogOffersTheCurrentFont)
{
    CommandHarness h;
    h.printFont = h.dialogFont = PrintFont{"Arial", 10.5f};
    // Calling expectChooseFont() without a font scripts a cancelled chooser. The command does not
    // stop there: it asks about the current font, and Yes stores that one.
    h.dialogs.expectChooseFont().expectMessage(Reply::Yes);
    changeDefaultFont(h.context);
    EXPECT_EQ(h.dialogs.shown(1).prompt,
              "Is Arial the correct font type and 10.5 the correct font size?");
    EXPECT_EQ(stored(h).printFont, (PrintFont{"Arial", 10.5f}));
}

TEST(ChangeDefaultFont, AFontTheFileCannotHoldIsReported)
{
    CommandHarness h;
    // fromUtf8 needs the literal's bytes to be UTF-8 to yield these two characters.
    const PrintFont picked{QString::fromUtf8("\u5B8B\u4F53"), 12}; // a CJK face name
    // Unlike a name, an unstorable font is not asked for again: the message follows the Yes, the
    // font stays in use for this run and no default font file is left behind.
    h.dialogs.expectChooseFont(picked).expectMessage(Reply::Yes).expectMessage();
    changeDefaultFont(h.context);
    const auto& shown = h.dialogs.shown(2);
    EXPECT_TRUE(shown.prompt.startsWith("The default print font could not be saved, so it "
                                        "holds only until the program ends.\n"))
        << shown.prompt.toStdString();
    EXPECT_EQ(shown.title, "Settings Not Saved");
    EXPECT_EQ(h.printFont, picked);
    EXPECT_FALSE(fileExists(h, SettingsFiles::defaultPrintFont));
}

} // namespace
