#pragma once

#include "SheetDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The files that live beside a sheet file and travel with it, each holding
// one part of the open document that the sheet file has no place for: the
// grading policy and the roster of school IDs and e-mails. Open, Save, Save
// As, New and the backups walk this one list, so that another side file is
// one more entry.
struct SheetSideFile
{
    QStringView ending;                  // the file's name by sideFilePath
    SideFileState SheetDocument::*state; // what became of the file at Open
    QString name;                        // what messages call it ("grading policy")
    // The message when the file cannot be read: %1 the file, %2 the reason.
    QString unreadMessage;
    // Reads the file at `path` into the document's part: Absent or Read,
    // or Refused with *error saying why (the part is then empty).
    SideFileState (*read)(const QString& path, SheetDocument& document, QString* error);
    // Saves the document's part as the file at `path`, through the safe
    // save (a part that needs no file removes one that is no longer needed,
    // or writes none). False with *error on failure.
    bool (*save)(const QString& path, const SheetDocument& document, QString* error);
    // Whether the document's part holds anything.
    bool (*holdsAnything)(const SheetDocument& document);
    // Empties the document's part.
    void (*forget)(SheetDocument& document);
};

const std::vector<SheetSideFile>& sheetSideFiles();

// Open: reads every side file of the sheet file at `sheetPath` into the
// document, which now belongs to that file. Returns a message for each
// file that could not be read; such a file is left as it is.
QStringList readSideFiles(const QString& sheetPath, SheetDocument& document);

// Save: writes every side file of the document beside the sheet file just
// written at `sheetPath`. A file refused when this very sheet file was
// opened is left as it is. Returns a message for each file not saved: one
// that failed, and one refused at Open while the document holds something
// for it.
QStringList saveSideFiles(const QString& sheetPath, SheetDocument& document);

// New: the document has no side files and belongs to no sheet file.
void forgetSideFiles(SheetDocument& document);

// The side files of the sheet file at `nativeSheetPath` (in the file
// system's own bytes), in list order.
std::vector<QByteArray> sideFilePaths(const QByteArray& nativeSheetPath);
