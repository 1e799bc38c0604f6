#pragma once
// Runs work items on several threads and hands their results out in item order, with at most
// `window` results waiting, so memory stays flat however many items there are.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

template <typename Result>
void run_in_order(size_t count, unsigned threads, const std::function<Result(size_t)>& work,
    const std::function<void(size_t, Result&)>& deliver, size_t window = 256)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::optional<Result>> pending; // results of items emitted .. emitted + pending.size()
    size_t emitted = 0;
    size_t next = 0;

    auto worker = [&] {
        for (;;) {
            size_t item;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < emitted + window; });
                if (next >= count)
                    return;
                item = next++;
                if (pending.size() <= item - emitted)
                    pending.resize(item - emitted + 1);
            }
            Result r = work(item);
            {
                std::lock_guard lock(mutex);
                pending[item - emitted] = std::move(r);
            }
            changed.notify_all();
        }
    };

    std::vector<std::thread> pool;
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        pool.emplace_back(worker);
    for (size_t index = 0; index < count; ++index) {
        std::optional<Result> r;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !pending.empty() && pending.front().has_value(); });
            r = std::move(pending.front());
            pending.pop_front();
            ++emitted;
        }
        changed.notify_all();
        deliver(index, *r);
    }
    for (auto& t : pool)
        t.join();
}
