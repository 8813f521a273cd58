#pragma once

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Runs `work` on a thread of its own and waits for its result while the
// calling thread's events go on: the window keeps painting and its timers
// run, while the teacher's input waits until the answer is in. With a
// `limit`, gives nothing when the limit passes first; the thread is then
// left to finish by itself, holding everything it uses (`work` must own what
// it needs and touch no widget).
template <typename Result>
std::optional<Result> callOffThread(std::function<Result()> work,
                                    std::optional<std::chrono::milliseconds> limit = std::nullopt)
{
    struct Call
    {
        std::mutex mutex;
        std::optional<Result> result;
    };
    auto call = std::make_shared<Call>();
    std::thread([call, work = std::move(work)] {
        Result result = work();
        const std::lock_guard lock(call->mutex);
        call->result = std::move(result);
    }).detach();

    const auto answered = [&call] {
        const std::lock_guard lock(call->mutex);
        return call->result.has_value();
    };
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (answered())
            loop.quit();
    });
    if (limit)
        QTimer::singleShot(*limit, &loop, &QEventLoop::quit);
    poll.start(10);
    if (!answered())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const std::lock_guard lock(call->mutex);
    return call->result;
}
