#include "RecoveryWriter.h"

#include "AppFolders.h"
#include "RecoveryFolder.h"

#include <QFileInfo>

RecoveryWriter::RecoveryWriter(QObject* parent) : QObject(parent) {}

RecoveryWriter::~RecoveryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RecoveryWriter::write(const QString& path, RecoveryData data, quint64 change)
{
    hand(Job{path, std::move(data), change, nullptr});
}

void RecoveryWriter::remove(const QString& path, std::unique_ptr<QLockFile> lock)
{
    hand(Job{path, std::nullopt, 0, std::move(lock)});
}

void RecoveryWriter::hand(Job job)
{
    bool idle = false;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // The thread starts with the first job: a window that never has
        // unsaved changes never has one.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        idle = !m_working;
    }
    // A thread at work takes the job when it is done; only an idle one needs
    // waking.
    if (idle)
        m_wake.notify_all();
}

void RecoveryWriter::waitUntilDone()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_jobs.empty() && !m_working; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, with every job done
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_working = true;
        lock.unlock();

        if (job.data) {
            QString error;
            const bool done = makeOwnFolder(QFileInfo(job.path).path(), &error) &&
                              writeRecoveryFile(job.path, *job.data, &error);
            job.data.reset(); // let go here, not on the window's thread
            if (done)
                emit written(job.change);
            else
                emit writeFailed(job.change, error);
        } else {
            removeRecoveryFile(job.path);
            job.lock.reset();
        }

        lock.lock();
        m_working = false;
        m_wake.notify_all();
    }
}
