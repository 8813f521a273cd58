#pragma once

#include "GradeSheet.h"
#include "GradingPolicy.h"
#include "Roster.h"

#include <QString>

#include <optional>

// How the next Save finds its file name: SaveAs asks for one, Save reuses
// the current file.
enum class SaveMode { SaveAs, Save };

struct SheetDocument
{
    GradeSheet sheet;
    // The students' school IDs and e-mails, kept beside the sheet's file in
    // its roster side file, and what became of that file when the sheet was
    // opened (a refused one is left as it is).
    Roster roster;
    RosterFileState rosterFile = RosterFileState::Absent;
    QString currentFile; // full path; empty while never opened or saved
    QString fileTitle;   // the part of currentFile after its last separator
    SaveMode saveMode = SaveMode::SaveAs;
    bool unsavedChanges = false;
    // The grading policy the figures follow (none for the designed
    // figures), and what became of its side file when the sheet was opened
    // (a refused one is left as it is: only a policy the teacher saves
    // replaces it).
    std::optional<GradingPolicy> policy;
    PolicyFileState policyFile = PolicyFileState::Absent;
    // The sheet file whose side files the two states above tell of: the
    // one opened, or saved last; empty for a new sheet. A side file refused
    // there is left as it is when the sheet is saved there again.
    QString sideFilesOf;
};

// The part of a path after its last separator ('/' or the native one).
QString fileTitleOf(const QString& path);

// The name the open sheet goes by in the files made from it (a report's PDF,
// an export, the statistics' picture and pages): its file name without
// ".qly", else its title.
QString sheetName(const SheetDocument& document);
// The same rule for a sheet known by its file name and title.
QString sheetName(const QString& fileTitle, const QString& title);
