/*
 * Reads, saves and clears the parts of the document that live in files beside the sheet file, by
 * walking one table of function pointers. The state kept in the document for each part links Open
 * to Save: a file marked Refused by readSideFiles is skipped by saveSideFiles as long as the sheet
 * path is still the one in sideFilesOf. Problems with one file become a message and do not stop
 * the walk.
 */
#include "SheetSideFiles.h"

#include "PolicyFile.h"
#include "RosterFile.h"
#include "SideFilePath.h"

namespace {

SideFileState readPolicy(const QString& path, SheetDocument& document, QString* error)
{
    PolicyFileRead read = readPolicyFile(path);
    // Taken over whatever the state is; readSideFiles empties the policy again when the state is
    // Refused.
    document.policy = std::move(read.policy);
    *error = read.error;
    return read.state;
}

// The entries are filled in by position, so they must follow the field order of SheetSideFile.
// Their order is also the order of reading, saving and messages.
const std::vector<SheetSideFile> sideFiles = {
    {policyFileEnding, &SheetDocument::policyFile, QStringLiteral("grading policy"),
     QStringLiteral("The grading policy %1 could not be read: %2. The grade sheet is shown with "
                    "its points only."),
     readPolicy,
     [](const QString& path, const SheetDocument& document, QString* error) {
         return writePolicyFile(path, document.policy, error);
     },
     [](const SheetDocument& document) {
         // A policy that changes no figures counts as nothing held, so leaving a refused policy
         // file alone gives no message for it.
         return document.policy && document.policy->changesFigures();
     },
     [](SheetDocument& document) { document.policy.reset(); }},
    {rosterFileEnding, &SheetDocument::rosterFile,
     QStringLiteral("roster of school IDs and e-mails"),
     QStringLiteral("The roster of school IDs and e-mails %1 could not be read: %2. The grade "
                    "sheet is shown without its students' IDs and e-mails."),
     [](const QString& path, SheetDocument& document, QString* error) {
         return readRosterFile(path, document.roster, error);
     },
     [](const QString& path, const SheetDocument& document, QString* error) {
         return writeRosterFile(path, document.roster, error);
     },
     [](const SheetDocument& document) { return !document.roster.isEmpty(); },
     [](SheetDocument& document) { document.roster = Roster(); }},
};

const QString notSavedMessage = QStringLiteral("The %1 could not be saved as %2: %3");
const QString leftMessage =
    QStringLiteral("The %1 %2 was left as it is: it could not be read when the grade sheet was "
                   "opened, so what the grade sheet holds for it is not saved. Move or mend that "
                   "file, then save again.");

} // namespace

const std::vector<SheetSideFile>& sheetSideFiles()
{
    return sideFiles;
}

QStringList readSideFiles(const QString& sheetPath, SheetDocument& document)
{
    QStringList messages;
    for (const SheetSideFile& side : sideFiles) {
        const QString path = sideFilePath(sheetPath, side.ending);
        QString error;
        document.*side.state = side.read(path, document, &error);
        if (document.*side.state == SideFileState::Refused) {
            // Clears whatever the reader had already put into the document before it gave up.
            side.forget(document);
            messages << side.unreadMessage.arg(path, error);
        }
    }
    document.sideFilesOf = sheetPath;
    return messages;
}

QStringList saveSideFiles(const QString& sheetPath, SheetDocument& document)
{
    QStringList messages;
    // A refusal holds only for the sheet path it was found at. A roster refused beside a.qly is
    // left alone when saving to a.qly, while saving as b.qly goes on to write the part beside
    // b.qly.
    const bool sameSheet = sheetPath == document.sideFilesOf;
    for (const SheetSideFile& side : sideFiles) {
        const QString path = sideFilePath(sheetPath, side.ending);
        if (sameSheet && document.*side.state == SideFileState::Refused) {
            if (side.holdsAnything(document))
                messages << leftMessage.arg(side.name, path);
            // Skipping the rest keeps the state Refused, so later saves to the same sheet leave
            // the file alone too.
            continue;
        }
        QString error;
        if (!side.save(path, document, &error))
            messages << notSavedMessage.arg(side.name, path, error);
        // Set after a failed save as well, so the next save tries this file again.
        document.*side.state =
            side.holdsAnything(document) ? SideFileState::Read : SideFileState::Absent;
    }
    document.sideFilesOf = sheetPath;
    return messages;
}

void forgetSideFiles(SheetDocument& document)
{
    for (const SheetSideFile& side : sideFiles) {
        side.forget(document);
        document.*side.state = SideFileState::Absent;
    }
    document.sideFilesOf.clear();
}

std::vector<QByteArray> sideFilePaths(const QByteArray& nativeSheetPath)
{
    std::vector<QByteArray> paths;
    // The document is not consulted, so there is a path for each entry even when the sheet has no
    // such file.
    for (const SheetSideFile& side : sideFiles)
        paths.push_back(sideFilePath(nativeSheetPath, side.ending));
    return paths;
}
