/*
 * Runs the work on a second thread while the calling thread waits in the dialog; the two share
 * progress, cancel and completion through three atomics.
 */
#include "BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

bool runInBackground(DialogService& dialogs, const QString& title, const QString& text,
                     const std::function<void(const ProgressReport& progress)>& work)
{
    std::atomic<int> percent = 0;
    std::atomic<bool> stop = false;
    std::atomic<bool> finished = false;
    std::thread thread([&] {
        work([&](qint64 done, qint64 total) {
            // A total of 0 is raised to 1 to avoid dividing by zero, and the clamp keeps odd
            // reports within 0 to 100. 30 of 120 gives 25.
            percent = int(std::clamp<qint64>(done * 100 / std::max<qint64>(total, 1), 0, 100));
            return !stop;
        });
        finished = true;
    });
    // However long it takes: the teacher decides when to stop waiting.
    const DialogService::WaitEnd end = dialogs.waitFor(
        title, text, [&] { return finished.load(); }, std::chrono::hours(24),
        [&] { return finished ? 100 : percent.load(); });
    if (end != DialogService::WaitEnd::Done)
        stop = true;
    // Needed on both paths: the thread uses this function's locals by reference, and destroying a
    // joinable std::thread ends the program.
    thread.join();
    return end == DialogService::WaitEnd::Done;
}
