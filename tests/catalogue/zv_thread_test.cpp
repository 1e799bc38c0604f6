// The pool the loading workers run on: refusals, finish steps on the user-interface thread,
// stopping and waiting, urgent work first. Also run under ThreadSanitizer.

#include "catalogue/zv_thread.h"

#include "core_app.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

// Lets queued finish steps run until `done` or a generous bound.
void run_events_until(const std::function<bool()>& done)
{
    // Each round processes events for up to 5 ms and then sleeps 1 ms, so 2000 rounds cap the wait
    // at roughly 12 seconds. A finish step that never comes then fails the later expectation
    // instead of hanging the test.
    for (int i = 0; i < 2000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(ZVThread, ExclusivePoolRefusesWhileRunning)
{
    ensure_app();
    TZVThread pool(1);
    std::latch release(1);
    // The only worker blocks on the latch, so the pool is still busy when the second Execute is
    // tried, and this exclusive pool of one refuses it with 0.
    pool.OnExecute = [&](TZVThread*, void*) { release.wait(); };
    EXPECT_NE(pool.Execute(nullptr), 0u);
    EXPECT_EQ(pool.Execute(nullptr), 0u);
    EXPECT_EQ(pool.Count(), 1);
    // The latch is released before terminating because the worker waits on the latch and never
    // checks Terminated(). Without this, the terminate-and-wait call would block forever.
    release.count_down();
    Thread_Terminate_And_Wait_For_All(pool);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.Terminated());

    TZVThread idle(1);
    EXPECT_EQ(idle.Execute(nullptr), 0u); // nothing to run
}

TEST(ZVThread, FinishStepsRunOnTheCallingThreadOncePerItem)
{
    ensure_app();
    TZVThread pool(2);
    // With Exclusive off, Execute queues each of the 25 items while workers are busy instead of
    // refusing them.
    pool.Exclusive = false;
    std::atomic<int> executed { 0 };
    int finished = 0, all_finished = 0;
    bool on_ui_thread = true;
    const auto ui = std::this_thread::get_id();
    std::vector<int> params(25);
    // Each item's own counter is raised by whichever worker takes it, so every element of params
    // ending at exactly 1 shows that no item ran twice or was skipped.
    pool.OnExecute = [&](TZVThread*, void* p) {
        ++*static_cast<int*>(p);
        ++executed;
        // executed is shared by both workers, so only the third execution overall throws,
        // whichever item that happens to be.
        if (executed == 3)
            throw std::runtime_error("a broken font"); // swallowed; the item still finishes
    };
    pool.OnFinish = [&](TZVThread*, void*) {
        ++finished;
        // on_ui_thread can only be cleared, never set again, so a single finish step run off the
        // test thread makes the final check fail.
        on_ui_thread = on_ui_thread && std::this_thread::get_id() == ui;
    };
    pool.OnFinishAll = [&](TZVThread* p) {
        ++all_finished;
        // The test asks only for at least one call, since the queue may empty more than once
        // between batches. Each call must see no outstanding items.
        EXPECT_EQ(p->Count(), 0);
    };
    for (int& p : params)
        EXPECT_NE(pool.Execute(&p), 0u);
    run_events_until([&] { return finished == 25; });
    EXPECT_EQ(finished, 25);
    EXPECT_GE(all_finished, 1);
    EXPECT_TRUE(on_ui_thread);
    EXPECT_EQ(pool.Count(), 0);
    for (int p : params)
        EXPECT_EQ(p, 1);
}

TEST(ZVThread, StoppingEndsRunningWorkAndSkipsWaitingWork)
{
    ensure_app();
    TZVThread pool(1);
    pool.Exclusive = false;
    std::atomic<int> started { 0 };
    std::atomic<bool> stop_seen { false };
    int finished = 0;
    // The worker polls Terminated() so that terminating the pool can end it. Its one running item
    // and the four waiting ones still reach OnFinish.
    pool.OnExecute = [&](TZVThread* self, void*) {
        ++started;
        while (!self->Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stop_seen = true;
    };
    pool.OnFinish = [&](TZVThread*, void*) { ++finished; };
    for (int i = 0; i < 5; ++i)
        pool.Execute(nullptr);
    // Spinning until the first item has started makes termination meet a running item, not only
    // queued ones.
    while (started == 0)
        std::this_thread::yield();
    Thread_Terminate_And_Wait_For_All(pool);
    EXPECT_TRUE(stop_seen);
    EXPECT_EQ(started, 1); // the four waiting items never began
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(ZVThread, UrgentItemsRunBeforeWaitingOnes)
{
    ensure_app();
    TZVThread pool(1);
    pool.Exclusive = false;
    std::latch first_running(1), release(1);
    std::mutex order_mutex;
    std::vector<intptr_t> order;
    // Item 0 holds the single worker until items 1–3 and the urgent 99 are all queued, so the
    // recorded order shows the queue's priority rather than when each item was submitted.
    pool.OnExecute = [&](TZVThread*, void* p) {
        const auto n = reinterpret_cast<intptr_t>(p);
        if (n == 0) {
            first_running.count_down();
            release.wait();
        }
        std::lock_guard lock(order_mutex);
        order.push_back(n);
    };
    pool.Execute(reinterpret_cast<void*>(0));
    first_running.wait();
    for (intptr_t n = 1; n <= 3; ++n)
        pool.Execute(reinterpret_cast<void*>(n));
    pool.Execute(reinterpret_cast<void*>(99), true);
    release.count_down();
    // The order vector is compared only after wait_for_all returns, once every item has run.
    pool.wait_for_all();
    EXPECT_EQ(order, (std::vector<intptr_t> { 0, 99, 1, 2, 3 }));
}

TEST(ZVThread, AWorkerCanWaitForTheWorkOfAnotherPool)
{
    ensure_app();
    TZVThread per_font(2), full_list(1);
    per_font.Exclusive = false;
    std::atomic<int> done { 0 };
    per_font.OnExecute = [&](TZVThread*, void*) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++done;
    };
    std::atomic<bool> waited { false };
    // full_list's worker queues ten items on per_font and then blocks until they are done. The
    // predicate lets it give up early if full_list is terminated.
    full_list.OnExecute = [&](TZVThread* self, void*) {
        for (int i = 0; i < 10; ++i)
            per_font.Execute(nullptr);
        per_font.wait_until_work_done([&] { return self->Terminated(); });
        waited = true;
    };
    full_list.Execute(nullptr);
    // The test thread keeps processing events while the worker waits, so finish steps queued to it
    // can run.
    run_events_until([&] { return waited.load(); });
    EXPECT_TRUE(waited);
    EXPECT_EQ(done, 10);
    Thread_Terminate_And_Wait_For_All(full_list);
    Thread_Terminate_And_Wait_For_All(per_font);
}
