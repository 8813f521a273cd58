/*
 * Asks for the sheet's title and the program's settings in dialogs and stores the answers. The
 * title goes into the open sheet. The school name, the teacher name and the grading scale change
 * in context.settings first and are then written to the application folder, so a failed write
 * leaves the new value in effect for this run. The font goes the other way: context.settings takes
 * it only once the write has succeeded. Each write passes its result to reportWrite, which speaks
 * up only on failure.
 */
#include "SheetSettingsCommands.h"

#include "ChooseFont.h"
#include "CommandContext.h"
#include "NumberText.h"
#include "Rounding.h"
#include "SettingsFiles.h"
#include "TextRefusal.h"

#include <array>
#include <optional>

namespace {

using Buttons = DialogService::Buttons;
using Icon = DialogService::Icon;
using Reply = DialogService::Reply;

const QString cancellationTitle = QStringLiteral("Cancellation");
const QString notSavedTitle = QStringLiteral("Settings Not Saved");

// Tells the teacher that a settings file could not be written; the setting
// still holds for this run.
void reportWrite(DialogService& dialogs, bool written, const QString& what, const QString& reason)
{
    if (!written)
        dialogs.message(settingNotSavedMessage(what, reason), Buttons::Ok, Icon::Critical,
                        notSavedTitle);
}

} // namespace

QString settingNotSavedMessage(const QString& what, const QString& reason)
{
    QString because = reason;
    // An empty reason has no first character to raise; the message then ends at its line break.
    if (!because.isEmpty())
        because[0] = because[0].toUpper();
    // One arg call with both texts fills the two places in a single pass, so a "%1" or "%2" inside
    // the reason stays as it is. Two chained calls would replace it.
    return QStringLiteral("%1 could not be saved, so it holds only until the program ends.\n%2")
        .arg(what, because);
}

// Edit Grade Sheet Title ----------------------------------------------------

namespace {
const QString titlePrompt = QStringLiteral(
    "What is the grade sheet's [class's] name? (recommended format: Class - Period)");
const QString titleTitle = QStringLiteral("Edit Grade Sheet [Class] Name");
const QString titleCanceled = QStringLiteral("Edit Grade sheet [Class] Name Cancelled");
} // namespace

void editSheetTitle(CommandContext& context)
{
    // Set before the question, so a cancelled edit marks the sheet as changed too.
    context.document.unsavedChanges = true;
    GradeSheet& sheet = context.document.sheet;
    const QString title = askStorableText(context.dialogs, titlePrompt, titleTitle, sheet.title());
    // An empty reply counts as Cancel, so a title can be replaced here but not blanked.
    if (title.isEmpty()) {
        context.dialogs.message(titleCanceled, Buttons::Ok, Icon::Critical, cancellationTitle);
        return;
    }
    sheet.setTitle(title);
}

// Edit School Name ----------------------------------------------------------

namespace {
const QString schoolPrompt = QStringLiteral("What is the school's name?");
const QString schoolTitle = QStringLiteral("Edit School Name");
const QString schoolCanceled = QStringLiteral("Edit School Name Cancelled");
const QString schoolWhat = QStringLiteral("The school name");
} // namespace

void editSchoolName(CommandContext& context)
{
    // A reference into the running settings: assigning the reply changes the name in use at once,
    // and the write below takes it from here.
    QString& schoolName = context.settings.schoolName;
    const QString reply = askStorableText(context.dialogs, schoolPrompt, schoolTitle, schoolName);
    if (reply.isEmpty())
        context.dialogs.message(schoolCanceled, Buttons::Ok, Icon::Critical, cancellationTitle);
    else
        schoolName = reply;
    // Written in both cases, so a cancelled edit rewrites the same name.
    QString error;
    const bool written = writeSchoolName(context.folders.application, schoolName, &error);
    reportWrite(context.dialogs, written, schoolWhat, error);
}

// Edit Teacher Name ---------------------------------------------------------

namespace {
// The prompt below spells out the same limit, so the two must change together.
constexpr int maxTeacherNameLength = 20;
const QString teacherPrompt = QStringLiteral("What is your name? (20 Characters Max)");
const QString teacherTitle = QStringLiteral("Edit Teacher's Name");
const QString teacherCanceled = QStringLiteral("Edit Teacher Name Cancelled");
const QString teacherWhat = QStringLiteral("The teacher name");
} // namespace

// Follows the same path as editSchoolName, with a length limit passed along to the question. A
// cancelled edit still writes the file, with the name already held.
void editTeacherName(CommandContext& context)
{
    QString& teacherName = context.settings.teacherName;
    const QString reply = askStorableText(context.dialogs, teacherPrompt, teacherTitle, teacherName,
                                          maxTeacherNameLength);
    if (reply.isEmpty())
        context.dialogs.message(teacherCanceled, Buttons::Ok, Icon::Critical, cancellationTitle);
    else
        teacherName = reply;
    QString error;
    const bool written = writeTeacherName(context.folders.application, teacherName, &error);
    reportWrite(context.dialogs, written, teacherWhat, error);
}

// Edit Grading Scale --------------------------------------------------------

namespace {
const QString scaleTitle = QStringLiteral("Grading Scale");
const QString scaleIntro = QStringLiteral("In the following questions, answer with integers only.");
const QString scalePrompt = QStringLiteral("What percentage is needed to receive an %1?");
// In the order of GradingScale::thresholds: the same index picks a letter here and its threshold
// there.
const std::array<QString, 5> scaleLetters{QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("C"), QStringLiteral("D"),
                                          QStringLiteral("E")};
const QString roundingPrompt =
    QStringLiteral("Do you want to round percentages up when calculating grades?");
const QString roundingTitle = QStringLiteral("Rounding Percentage To Find Letter Grade");
const QString scaleAborted = QStringLiteral("Grading Scale Change Aborted");
const QString scaleWhat = QStringLiteral("The grading scale");

// The five thresholds, A to E, each strictly below the one before: A lies
// between 5 and 100, and each later letter's lower bound is one less. A
// refused reply asks the same question again without a message. None when
// the teacher cancels.
std::optional<std::array<double, 5>> askThresholds(DialogService& dialogs,
                                                   const GradingScale& current)
{
    std::array<double, 5> accepted{};
    double upperBound = 100;
    for (int letter = 0; letter < 5; ++letter) {
        // Falls by one per letter so that whole numbers never run out: the lowest whole A is 6,
        // which still leaves 5 for B, 4 for C, 3 for D and 2 for E.
        const double lowerBound = 5 - letter;
        for (;;) {
            const QString reply = dialogs.input(scalePrompt.arg(scaleLetters[letter]), scaleTitle,
                                                numberText(current.thresholds[letter]));
            // Cancelling at any letter drops the thresholds accepted so far; they were held only
            // in this function.
            if (reply.isEmpty())
                return std::nullopt;
            const double value = readTypedNumber(reply);
            // Both ends are excluded. With A at 90, B may be 89.5 or 5, but 90 and 4 are asked
            // again. Fractions pass here although the intro asks for integers; the caller rounds
            // them.
            if (value > lowerBound && value < upperBound) {
                accepted[letter] = value;
                break;
            }
        }
        upperBound = accepted[letter];
    }
    return accepted;
}
} // namespace

void editGradingScale(CommandContext& context)
{
    DialogService& dialogs = context.dialogs;
    GradingScale& scale = context.settings.gradingScale;
    dialogs.message(scaleIntro, Buttons::Ok, Icon::Critical, scaleTitle);

    // The scale stays untouched until all five thresholds are in, so an aborted change cannot
    // leave it half replaced.
    if (const std::optional<std::array<double, 5>> thresholds = askThresholds(dialogs, scale)) {
        const bool roundUp = dialogs.message(roundingPrompt, Buttons::YesNo, Icon::None,
                                             roundingTitle) == Reply::Yes;
        // Kept as text, not as a flag: the text of 0.5 for Yes, of 0 for any other reply.
        scale.roundUp = numberText(roundUp ? 0.5 : 0);
        // The accepted values lie between 1 and 100, so narrowing them to qint16 cannot overflow.
        for (int letter = 0; letter < 5; ++letter)
            scale.thresholds[letter] = qint16(roundHalfEven((*thresholds)[letter]));
    } else {
        dialogs.message(scaleAborted, Buttons::Ok, Icon::Information, scaleTitle);
    }
    // Written in both cases, so an aborted change rewrites the same scale.
    QString error;
    const bool written = writeGradingScale(context.folders.application, scale, &error);
    reportWrite(dialogs, written, scaleWhat, error);
}

// Change Default Font -------------------------------------------------------

namespace {
const QString fontQuestion =
    QStringLiteral("Is %1 the correct font type and %2 the correct font size?");
const QString fontTitle = QStringLiteral("Change Default Font");
const QString fontCanceled = QStringLiteral("Change Default Font Canceled");
const QString fontWhat = QStringLiteral("The default print font");

} // namespace

void changeDefaultFont(CommandContext& context)
{
    // From here on the picked font is the print font of this run, whatever
    // the answer below.
    chooseFont(context);
    // Copied after chooseFont, which may have replaced the print font; the question, the file and
    // the settings below all use this one value.
    const PrintFont font = context.printFont;
    const QString question = fontQuestion.arg(font.name, numberText(widenAsWritten(font.size)));
    // Unlike the other settings, a refusal returns before the write, so the file and
    // context.settings keep the former font.
    if (context.dialogs.message(question, Buttons::YesNo, Icon::None, fontTitle) != Reply::Yes) {
        context.dialogs.message(fontCanceled, Buttons::Ok, Icon::None, QString());
        return;
    }
    QString error;
    const bool written = writePrintFont(context.folders.application, font, &error);
    if (written)
        context.settings.printFont = font;
    // Set whether or not the write succeeded: a confirmed font holds for the dialogs of this run
    // even when it could not be saved.
    context.dialogFont = font;
    reportWrite(context.dialogs, written, fontWhat, error);
}
