#include "RecoveryQuestion.h"

#include "CommandContext.h"
#include "SheetRecovery.h"

#include <QLocale>

namespace {

const QString title = QStringLiteral("Recover Unsaved Changes");
const QString question =
    QStringLiteral("Quillery closed without saving %1. Recover the changes made on %2 at %3?");
const QStringList buttons = {QStringLiteral("Recover"), QStringLiteral("Discard"),
                             QStringLiteral("Later")};
enum Answer { Recover, Discard, Later };

const QString damagedMessage = QStringLiteral(
    "The recovery file %1 cannot be read: %2.\n\nIt is kept as %3, and Quillery goes on "
    "without it.");
const QString damagedStaysMessage = QStringLiteral(
    "The recovery file %1 cannot be read: %2.\n\nIt cannot be set aside either (%3), and "
    "Quillery goes on without it.");
const QString changedMessage = QStringLiteral(
    "The file of the grade sheet %1 has changed since Quillery last opened or saved it: "
    "another program may have written it.\n\nThe recovered sheet is open with your changes, "
    "unsaved. Save asks before it replaces the file, so that you can keep your version under a "
    "new name instead.");

// "the grade sheet Math.qly", by the sheet's title when it has no file.
QString sheetNamed(const SheetDocument& document)
{
    const QString file = sheetFileOf(document);
    if (!file.isEmpty())
        return QStringLiteral("the grade sheet ") + fileTitleOf(file);
    if (!document.sheet.title().isEmpty())
        return QStringLiteral("the grade sheet ") + document.sheet.title();
    return QStringLiteral("the grade sheet you had not saved yet");
}

Answer ask(CommandContext& context, const RecoveryData& data)
{
    // In the program's own words: the month's name in English, a 24-hour
    // clock, the year only when it is not this one.
    const QDateTime when = data.changedAt.toLocalTime();
    const QLocale english = QLocale::c();
    const bool thisYear = when.date().year() == QDate::currentDate().year();
    const QString day = english.toString(when.date(), thisYear ? u"d MMMM" : u"d MMMM yyyy");
    const QString time = english.toString(when.time(), u"HH:mm");
    const int answer = context.dialogs.ask(question.arg(sheetNamed(data.document), day, time),
                                           title, buttons, Recover, Later);
    return answer == Recover || answer == Discard ? Answer(answer) : Later;
}

void tellDamaged(CommandContext& context, const LeftRecovery& left)
{
    QString keptAs;
    QString error;
    const QString text = keepAside(left.path, &keptAs, &error)
                             ? damagedMessage.arg(left.path, left.error, keptAs)
                             : damagedStaysMessage.arg(left.path, left.error, error);
    context.dialogs.message(text, DialogService::Buttons::Ok, DialogService::Icon::Critical, title);
}

// Asks about one recovery file: true on Recover. Discard removes the file;
// Discard and Later let its lock go, so that another window may ask.
bool takesRecovery(CommandContext& context, LeftRecovery& one)
{
    switch (ask(context, *one.data)) {
    case Recover:
        return true;
    case Discard:
        removeRecoveryFile(one.path);
        break;
    case Later:
        break;
    }
    one.lock.reset();
    return false;
}

} // namespace

bool offerLeftRecoveries(CommandContext& context, const QString& openedNext)
{
    std::vector<LeftRecovery> left = findLeftRecoveries(context.folders.recovery);
    for (LeftRecovery& one : left) {
        if (!one.data)
            tellDamaged(context, one);
    }
    for (LeftRecovery& one : left) {
        if (!one.data || (!openedNext.isEmpty() && recoveryIsFor(*one.data, openedNext)))
            continue;
        if (takesRecovery(context, one)) {
            putRecoveredDocument(context, std::move(one));
            return true;
        }
    }
    return false;
}

std::optional<LeftRecovery> askAboutWaitingRecovery(CommandContext& context,
                                                    const QString& sheetPath)
{
    std::vector<LeftRecovery> left = findLeftRecoveries(context.folders.recovery);
    for (LeftRecovery& one : left) {
        if (!one.data || !recoveryIsFor(*one.data, sheetPath))
            continue;
        if (takesRecovery(context, one))
            return std::move(one);
    }
    return std::nullopt;
}

void putRecoveredDocument(CommandContext& context, LeftRecovery left)
{
    RecoveryData& data = *left.data;
    const QString file = sheetFileOf(data.document);

    SheetDocument& document = context.document;
    document = std::move(data.document);
    document.unsavedChanges = true;
    // The stamps of the files as the window last read or wrote them: when
    // another program changed them since, Save asks before replacing them.
    context.files.stamps = std::move(data.stamps);
    const bool changedOnDisk = !file.isEmpty() && context.files.stamps.isFor(file) &&
                               !context.files.stamps.changedFiles().isEmpty();
    // A sheet file that the window held is held again, unless another
    // window took it since.
    if (!file.isEmpty() && !context.files.lock.holds(file)) {
        SheetLock lock;
        if (lock.take(file) == SheetLock::Outcome::Taken)
            context.files.lock = std::move(lock);
    }
    context.view.setAssignmentScrollMaximum(document.sheet.assignmentCount());
    context.view.setStudentScrollMaximum(document.sheet.studentCount());
    // The caption as the window had it: the file's name once the sheet had
    // a file of its own, else the caption of a fresh start, which it has.
    if (document.saveMode == SaveMode::Save)
        context.view.setCaption(document.fileTitle);
    context.view.resetHeadingToggles();
    context.view.refreshSheet();
    context.recovery.adopt(std::move(left));
    if (changedOnDisk)
        context.dialogs.message(changedMessage.arg(fileTitleOf(file)), DialogService::Buttons::Ok,
                                DialogService::Icon::Information, title);
}
