#include "catalogue/zv_thread.h"

#include <QMetaObject>

#include <algorithm>
#include <chrono>

TZVThread::TZVThread(int os_threads)
{
    for (int i = 0; i < std::max(1, os_threads); ++i)
        threads_.emplace_back([this] { work(); });
}

TZVThread::~TZVThread()
{
    Terminate();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (auto& t : threads_)
        t.join();
}

uint64_t TZVThread::Execute(void* P, bool urgent)
{
    if (!OnExecute)
        return 0;
    std::shared_ptr<TBaseThread> item;
    {
        std::lock_guard lock(mutex_);
        if (Exclusive && !listed_.empty())
            return 0;
        item = std::make_shared<TBaseThread>(++next_id_, P, urgent);
        listed_.push_back(item);
        (urgent ? urgent_ : normal_).push_back(item);
    }
    if (OnBegin)
        OnBegin(this);
    queued_.notify_one();
    return item->ThreadID;
}

void TZVThread::work()
{
    for (;;) {
        std::shared_ptr<TBaseThread> item;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !urgent_.empty() || !normal_.empty(); });
            if (stopping_)
                return;
            auto& queue = urgent_.empty() ? normal_ : urgent_;
            item = std::move(queue.front());
            queue.pop_front();
            ++running_bodies_;
        }
        // An item asked to stop before it began does no work; its finish step still runs.
        if (!item->Terminated()) {
            try {
                OnExecute(this, item->FParams);
            } catch (...) {
                // the work of one font never takes the pool down
            }
        }
        const bool urgent = item->Urgent;
        bool work_done = false;
        size_t waiting = 0;
        {
            std::lock_guard lock(mutex_);
            --running_bodies_;
            finished_.push_back(std::move(item));
            work_done = listed_.size() == finished_.size();
            waiting = finished_.size();
        }
        // Waiters wait for the work of every listed item to end; waking them for each item
        // only costs thread switches.
        if (work_done)
            changed_.notify_all();
        // The finish steps of urgent items (rows on screen) go at once; the others in groups,
        // so the user-interface thread is not woken for every font of a long list.
        if (urgent || work_done || waiting >= kDeliveryGroup)
            post_delivery();
    }
}

void TZVThread::post_delivery()
{
    if (!delivery_posted_.exchange(true))
        QMetaObject::invokeMethod(this, [this] { deliver_finished(kDeliveryBudget); }, Qt::QueuedConnection);
}

void TZVThread::deliver_finished(std::chrono::steady_clock::duration budget)
{
    delivery_posted_ = false;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::shared_ptr<TBaseThread> item;
        {
            std::lock_guard lock(mutex_);
            if (finished_.empty())
                break;
            if (std::chrono::steady_clock::now() - start >= budget) {
                post_delivery();
                break;
            }
            item = std::move(finished_.front());
            finished_.pop_front();
        }
        // The finish step runs while the item is still counted, so whoever waits for the
        // pool to empty sees every finish step done.
        if (OnFinish) {
            try {
                OnFinish(this, item->FParams);
            } catch (...) {
            }
        }
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            listed_.erase(std::remove(listed_.begin(), listed_.end(), item), listed_.end());
            last = listed_.empty();
        }
        changed_.notify_all();
        if (last && OnFinishAll)
            OnFinishAll(this);
    }
}

void TZVThread::Terminate()
{
    std::lock_guard lock(mutex_);
    for (auto& item : listed_)
        item->Terminate();
}

bool TZVThread::Terminated() const
{
    std::lock_guard lock(mutex_);
    return std::all_of(listed_.begin(), listed_.end(), [](const auto& item) { return item->Terminated(); });
}

int TZVThread::Count() const
{
    std::lock_guard lock(mutex_);
    return int(listed_.size());
}

void TZVThread::wait_for_all()
{
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (listed_.empty())
                return;
            // every listed item has ended its work: only finish steps are left
            changed_.wait(lock, [&] { return listed_.size() == finished_.size(); });
        }
        deliver_finished();
    }
}

void TZVThread::wait_until_work_done(const std::function<bool()>& stop) const
{
    std::unique_lock lock(mutex_);
    while (listed_.size() != finished_.size()) {
        lock.unlock();
        if (stop && stop())
            return;
        lock.lock();
        // woken when an item ends; the timeout only bounds how late `stop` is seen
        changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return listed_.size() == finished_.size(); });
    }
}

void Thread_Terminate_And_Wait_For_All(TZVThread& Thread)
{
    Thread.Terminate();
    Thread.wait_for_all();
    Thread.Terminate();
}
