/*
 * Keeps a copy of the unsaved document on disk, steered by the flags m_pending, m_waiting and
 * m_writing. noteChange queues takeInChange, which compares fingerprints and passes a real change
 * to markChanged; handOver then gives the writer a copy. The writer's answer, in onWritten or
 * onWriteFailed, starts the next write when a change is waiting. An empty m_path means that the
 * window has no recovery file, and the next handOver then picks one and locks it.
 */
#include "SheetRecovery.h"

#include "AppFolders.h"
#include "DialogService.h"

#include <QCoreApplication>

namespace {
const QString failedTitle = QStringLiteral("Recover Unsaved Changes");
const QString failedMessage =
    QStringLiteral("Quillery cannot keep a copy of your unsaved changes in %1:\n%2\n\n"
                   "If Quillery ends before you save, these changes are lost. Save the grade "
                   "sheet to keep them.");
} // namespace

SheetRecovery::SheetRecovery(const SheetDocument& document, const SheetFiles& files,
                             DialogService& dialogs, const QString& folder, QObject* parent)
    : QObject(parent), m_document(document), m_files(files), m_dialogs(dialogs), m_folder(folder)
{
    connect(&m_writer, &RecoveryWriter::written, this, &SheetRecovery::onWritten);
    connect(&m_writer, &RecoveryWriter::writeFailed, this, &SheetRecovery::onWriteFailed);
}

SheetRecovery::~SheetRecovery()
{
    // The writer finishes what it was given before the lock goes; a change
    // that no write took yet is given to it now.
    if (m_pending)
        takeInChange();
    if (m_waiting && !m_writing)
        handOver();
    m_writer.disconnect(this);
}

SheetRecovery::Fingerprint SheetRecovery::fingerprint() const
{
    return {m_document.sheet.contentStamp(),
            m_document.currentFile,
            m_document.fileTitle,
            m_document.saveMode,
            m_document.roster,
            m_document.policy};
}

void SheetRecovery::noteChange()
{
    // Several steps in one turn of the event loop lead to a single look at the document.
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &SheetRecovery::takeInChange, Qt::QueuedConnection);
}

void SheetRecovery::takeInChange()
{
    // discard or flush may have dealt with the change before the queued call arrives, which then
    // finds the flag cleared.
    if (!m_pending)
        return;
    m_pending = false;
    if (!m_document.unsavedChanges)
        return;
    Fingerprint now = fingerprint();
    if (now == m_noted)
        return;
    // Noted before the write, not after it, so a failed write is not tried again until the
    // document differs once more.
    m_noted = std::move(now);
    markChanged();
}

void SheetRecovery::markChanged()
{
    ++m_changes;
    m_changedAt = QDateTime::currentDateTimeUtc();
    m_waiting = true;
    // Changes 2, 3 and 4 made while write 1 runs only leave m_waiting set; the answer to write 1
    // then starts one write, numbered 4.
    if (!m_writing)
        handOver();
}

void SheetRecovery::handOver()
{
    m_waiting = false;
    if (m_path.isEmpty()) {
        // The lock comes before the file, so that no start-up ever takes a
        // live window's file for one left behind.
        const QString path = newRecoveryFilePath(m_folder);
        std::unique_ptr<QLockFile> lock = recoveryLockOf(path);
        QString error;
        // tryLock(0) does not wait. m_path and m_lock are set only when both steps succeed, so
        // after a failure the next hand-over starts again with a new path.
        if (!makeOwnFolder(m_folder, &error) || !lock->tryLock(0)) {
            onWriteFailed(m_changes,
                          error.isEmpty() ? QStringLiteral("its lock cannot be made") : error);
            return;
        }
        m_path = path;
        m_lock = std::move(lock);
    }
    m_writing = true;
    m_writer.write(m_path, RecoveryData{m_document, m_changedAt, m_files.stamps}, m_changes);
}

void SheetRecovery::onWritten(quint64 change)
{
    m_writing = false;
    m_written = change;
    m_failureShown = false;
    if (m_waiting)
        handOver();
}

void SheetRecovery::onWriteFailed(quint64 /*change*/, const QString& error)
{
    m_writing = false;
    // Said once, until a write succeeds again; the next change tries again.
    if (!m_failureShown) {
        m_failureShown = true;
        m_dialogs.message(failedMessage.arg(m_folder, error), DialogService::Buttons::Ok,
                          DialogService::Icon::Critical, failedTitle);
    }
    if (m_waiting)
        handOver();
}

void SheetRecovery::discard()
{
    m_pending = false;
    m_waiting = false;
    m_noted = fingerprint();
    if (m_path.isEmpty())
        return;
    // Ownership of the lock passes on with the path. Clearing m_path afterwards makes the next
    // change choose a new file and a new lock.
    m_writer.remove(m_path, std::move(m_lock));
    m_path.clear();
}

void SheetRecovery::adopt(LeftRecovery left)
{
    // The window's own file has to go first: once m_path is replaced, nothing here could remove it
    // any more.
    discard();
    m_path = left.path;
    m_lock = std::move(left.lock);
    if (left.data)
        m_changedAt = left.data->changedAt;
    m_noted = fingerprint();
}

void SheetRecovery::flush()
{
    takeInChange();
    // One round may not be enough, because the answer to a running write can itself hand over a
    // waiting change.
    do {
        if (m_waiting && !m_writing)
            handOver();
        m_writer.waitUntilDone();
        // Takes in what the writer said, which queued on its way here.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    } while (m_waiting || m_writing);
}
