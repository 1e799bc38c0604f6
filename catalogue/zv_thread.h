#pragma once
// The thread pool the loading workers run on. Work items look to callers like threads: each
// has an identifier, is counted from Execute until its finish step has run on the
// user-interface thread, and can be asked to stop. They run on a fixed number of OS threads
// (a pool of one runs one long worker; a pool of about the core count runs many short ones,
// urgent ones first).

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TZVThread;

class TBaseThread {
public:
    TBaseThread(uint64_t id, void* params, bool urgent = false) : ThreadID(id), FParams(params), Urgent(urgent) { }

    const uint64_t ThreadID;
    void* const FParams;
    const bool Urgent;
    bool Terminated() const { return terminated_.load(); }
    void Terminate() { terminated_ = true; }

private:
    std::atomic<bool> terminated_ { false };
};

class TZVThread : public QObject {
public:
    // `os_threads` OS threads run the work items. Finish steps are delivered to the thread
    // this object lives on (the user-interface thread).
    explicit TZVThread(int os_threads);
    ~TZVThread() override;

    std::function<void(TZVThread*)> OnBegin;
    std::function<void(TZVThread*, void* Params)> OnExecute; // on a worker thread
    std::function<void(TZVThread*, void* Params)> OnFinish;  // on the user-interface thread
    std::function<void(TZVThread*)> OnFinishAll;             // the last running item finished
    bool Exclusive = true;

    // Starts a work item for P; 0 when refused (exclusive and running, or no OnExecute).
    // Urgent items (rows being drawn) run before the others waiting.
    uint64_t Execute(void* P, bool urgent = false);
    // Asks every listed item to stop.
    void Terminate();
    // True when every listed item has been asked to stop; true for none.
    bool Terminated() const;
    int Count() const;
    bool OneThreadIsRunning() const { return Count() > 0; }

    // Waits until every listed item has ended and its finish step has run (finish steps run
    // here, on the calling user-interface thread).
    void wait_for_all();
    // For a worker: waits until the work of every listed item has ended (their finish steps
    // may still be on their way to the user-interface thread) or `stop()` says to give up.
    void wait_until_work_done(const std::function<bool()>& stop) const;

    // The finish steps of items that have ended (normally posted to the event loop). With a
    // budget, the steps left when it is spent are posted again, so other events (input,
    // painting, timers) get their turn between them.
    void deliver_finished(std::chrono::steady_clock::duration budget = std::chrono::steady_clock::duration::max());

    // How long one posted delivery of finish steps may keep the event loop.
    static constexpr std::chrono::milliseconds kDeliveryBudget { 4 };
    // How many ended items of ordinary urgency wait for their finish steps at most.
    static constexpr size_t kDeliveryGroup = 16;

private:
    void work();
    void post_delivery();

    mutable std::mutex mutex_;
    std::condition_variable queued_;           // a worker may take an item
    mutable std::condition_variable changed_;  // an item ended or was finished
    std::deque<std::shared_ptr<TBaseThread>> urgent_, normal_;
    std::vector<std::shared_ptr<TBaseThread>> listed_;   // FThreads: not yet finished
    std::deque<std::shared_ptr<TBaseThread>> finished_; // ended, finish step pending
    int running_bodies_ = 0;
    uint64_t next_id_ = 0;
    bool stopping_ = false;
    std::atomic<bool> delivery_posted_ { false };
    std::vector<std::thread> threads_;
};

// Stops every item of the pool and waits for them, their finish steps included.
void Thread_Terminate_And_Wait_For_All(TZVThread& Thread);
