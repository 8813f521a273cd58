#pragma once

#include "RecoveryFolder.h"
#include "RecoveryWriter.h"
#include "SheetDocument.h"
#include "SheetFiles.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DialogService;

// The window's recovery file: every change of a sheet with unsaved changes
// goes to it within moments, so that a window that ends without saving
// (killed, crashed, a power cut) loses nothing (see RecoveryFile.h). It is
// locked by this window for as long as it holds it, and goes when the
// changes are saved or the teacher discards them.
//
// A change costs the window's thread a copy of the document that shares
// every student's cells with it; the copy is written on the writer's
// thread. While a write is under way, further changes wait and the next
// write takes the document as it is then, so at most one write runs and the
// last change always reaches the disk.
class SheetRecovery : public QObject
{
    Q_OBJECT
public:
    // `files` are the window's stamps of the sheet's files, which each write
    // keeps with the document.
    SheetRecovery(const SheetDocument& document, const SheetFiles& files, DialogService& dialogs,
                  const QString& folder, QObject* parent = nullptr);
    // The last change reaches the disk first; the file stays (its lock goes)
    // when the changes were neither saved nor discarded.
    ~SheetRecovery() override;

    // The folder of the recovery files; the window's file goes there from
    // its next one on.
    void setFolder(const QString& folder) { m_folder = folder; }
    const QString& folder() const { return m_folder; }

    // The document may have changed (a step of the history was made, taken
    // back or made again; a command ended): once the window's thread is back
    // in its event loop, a document with unsaved changes that the file does
    // not hold yet goes to it. Waiting for the loop lets a change mark the
    // sheet unsaved after its step; a document left as last noted writes
    // nothing.
    void noteChange();
    // The changes were saved or the teacher let them go (the sheet is what
    // its files hold, or it was discarded): the file goes.
    void discard();
    // The document is now the one a left recovery file holds: this window
    // goes on with that file (and its lock) as its own.
    void adopt(LeftRecovery left);

    // The window's recovery file, or the empty text while it has none.
    const QString& filePath() const { return m_path; }
    // The number of the last change noted, and of the last one on the disk.
    quint64 changeCount() const { return m_changes; }
    quint64 writtenCount() const { return m_written; }
    // Waits until every change noted is on the disk (or its write failed)
    // and a file let go is removed.
    void flush();

private:
    // What tells one state of the document from another: the sheet by its
    // content stamp, the rest as it is (the roster and the policy are
    // copies whose texts share their buffers with the document's).
    struct Fingerprint
    {
        quint64 sheet = 0;
        QString currentFile;
        QString fileTitle;
        SaveMode saveMode = SaveMode::SaveAs;
        Roster roster;
        std::optional<GradingPolicy> policy;
        bool operator==(const Fingerprint&) const = default;
    };
    Fingerprint fingerprint() const;
    void takeInChange();
    void markChanged();
    void handOver();
    void onWritten(quint64 change);
    void onWriteFailed(quint64 change, const QString& error);

    const SheetDocument& m_document;
    const SheetFiles& m_files;
    DialogService& m_dialogs;
    QString m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock; // held while m_path is this window's
    Fingerprint m_noted;
    QDateTime m_changedAt;
    quint64 m_changes = 0;
    quint64 m_written = 0;
    bool m_pending = false; // a change may have been made, not looked at yet
    bool m_waiting = false; // a change is noted that no write took yet
    bool m_writing = false; // a write is under way
    bool m_failureShown = false;
    // Last, so that it finishes its jobs before the lock goes.
    RecoveryWriter m_writer;
};
