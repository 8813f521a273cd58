#pragma once

#include "FileStamp.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The files of one open sheet as they were when the window last read or
// wrote them: the sheet file and each of its side files, one stamp each. A
// side file that was not there is remembered as absent, so one that appears
// later counts as a change too.
class SheetStamps
{
public:
    // Stamps the sheet at `sheetPath` and every side file it may have.
    void take(const QString& sheetPath);
    void clear() { m_files.clear(); }
    bool isEmpty() const { return m_files.empty(); }

    // Whether these are the stamps of the sheet at `sheetPath`, however the
    // path is written (a link and its file are one sheet).
    bool isFor(const QString& sheetPath) const;

    // The files, the sheet's first, that no longer hold what they held.
    QStringList changedFiles();

    // The stamps in a compact record (a recovery file keeps them), and
    // back; a record that cannot hold them fails the reader.
    void write(CompactWriter& out) const;
    static SheetStamps read(CompactReader& in);

    bool operator==(const SheetStamps& other) const = default;

private:
    QString m_identity; // the sheet's path with links followed
    std::vector<std::pair<QString, FileStamp>> m_files;
};
