#pragma once
// Runs work items on several threads and hands their results out in item order, with a
// bounded number of results waiting, so memory stays flat however many items there are.
// Threads take items in small chunks, which keeps the hand-over cost low for quick items.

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
    const std::function<void(size_t, Result&)>& deliver, size_t chunk = 16, size_t window_chunks = 8)
{
    struct Chunk {
        std::vector<Result> results;
        bool done = false;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Chunk> pending; // chunks from `first_pending` on, in order
    size_t first_pending = 0;  // index of the chunk at pending.front()
    size_t next_chunk = 0;
    const size_t chunks = (count + chunk - 1) / chunk;

    auto worker = [&] {
        for (;;) {
            size_t c;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next_chunk >= chunks || next_chunk < first_pending + window_chunks; });
                if (next_chunk >= chunks)
                    return;
                c = next_chunk++;
                if (pending.size() <= c - first_pending)
                    pending.resize(c - first_pending + 1);
            }
            std::vector<Result> results;
            for (size_t i = c * chunk; i < std::min(count, (c + 1) * chunk); ++i)
                results.push_back(work(i));
            {
                std::lock_guard lock(mutex);
                pending[c - first_pending].results = std::move(results);
                pending[c - first_pending].done = true;
            }
            changed.notify_all();
        }
    };

    std::vector<std::thread> pool;
    for (unsigned i = 0; i < std::max(1u, threads); ++i)
        pool.emplace_back(worker);
    size_t index = 0;
    for (size_t c = 0; c < chunks; ++c) {
        std::vector<Result> results;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !pending.empty() && pending.front().done; });
            results = std::move(pending.front().results);
            pending.pop_front();
            ++first_pending;
        }
        changed.notify_all();
        for (Result& r : results)
            deliver(index++, r);
    }
    for (auto& t : pool)
        t.join();
}
