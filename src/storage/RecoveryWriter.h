#pragma once

#include "RecoveryFile.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// Writes recovery files on a thread of its own, one job after another in
// the order they were handed over, so that the thread that hands them over
// (the window's) never waits for the disk. The data of a write is encoded on
// that thread too, and let go there.
class RecoveryWriter : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryWriter(QObject* parent = nullptr);
    // Finishes every job handed over first: what was meant for the disk gets
    // there.
    ~RecoveryWriter() override;

    // Writes `data` as the recovery file at `path`; `change` numbers the last
    // change it holds, and comes back with written() or writeFailed().
    void write(const QString& path, RecoveryData data, quint64 change);
    // Removes the recovery file at `path`, then lets go of `lock` (the lock of
    // the window that wrote it), once the jobs before it are done.
    void remove(const QString& path, std::unique_ptr<QLockFile> lock);

    // Waits until every job handed over is done.
    void waitUntilDone();

signals:
    // From the writer's thread: the write numbered `change` is on the disk,
    // or could not be made and the file keeps what it held.
    void written(quint64 change);
    void writeFailed(quint64 change, const QString& error);

private:
    struct Job
    {
        QString path;
        std::optional<RecoveryData> data; // none: remove the file
        quint64 change = 0;
        std::unique_ptr<QLockFile> lock;
    };

    void hand(Job job);
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_working = false; // a job has been taken and is not done yet
    bool m_stopping = false;
    std::thread m_thread;
};
