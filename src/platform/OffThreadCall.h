#pragma once

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The answer of a call running on a thread of its own, once it is in. The
// thread holds the call for as long as it runs, so a caller that stops
// waiting may simply let go of it.
template <typename Result> class PendingCall
{
public:
    bool answered() const
    {
        const std::lock_guard lock(m_mutex);
        return m_result.has_value();
    }
    std::optional<Result> result() const
    {
        const std::lock_guard lock(m_mutex);
        return m_result;
    }
    void answer(Result result)
    {
        const std::lock_guard lock(m_mutex);
        m_result = std::move(result);
    }

private:
    mutable std::mutex m_mutex;
    std::optional<Result> m_result;
};

// Starts `work` on a thread of its own, which is never joined: `work` must
// own what it needs and touch no widget.
template <typename Result>
std::shared_ptr<PendingCall<Result>> startOffThread(std::function<Result()> work)
{
    auto call = std::make_shared<PendingCall<Result>>();
    std::thread([call, work = std::move(work)] { call->answer(work()); }).detach();
    return call;
}

// Runs `work` on a thread of its own and waits for its result while the
// calling thread's events go on: the window keeps painting and its timers
// run, while the teacher's input waits until the answer is in. With a
// `limit`, gives nothing when the limit passes first; the thread is then
// left to finish by itself.
template <typename Result>
std::optional<Result> callOffThread(std::function<Result()> work,
                                    std::optional<std::chrono::milliseconds> limit = std::nullopt)
{
    const std::shared_ptr<PendingCall<Result>> call = startOffThread(std::move(work));
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (call->answered())
            loop.quit();
    });
    if (limit)
        QTimer::singleShot(*limit, &loop, &QEventLoop::quit);
    poll.start(10);
    if (!call->answered())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return call->result();
}
