/*
 * Supplies the program's real clock and timers: now() reads the monotonic steady clock in
 * milliseconds cut to 32 bits, each ListTimer is a repeating QTimer, and process_messages runs
 * pending Qt events once.
 */
#include "listview/list_clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace {

class QtListTimer : public ListTimer {
public:
    explicit QtListTimer(int interval_ms)
    {
        timer_.setSingleShot(false);
        timer_.setInterval(interval_ms);
        // The handler is looked up at each expiry, so on_timeout may be set or replaced after the
        // timer is made; while it is empty an expiry does nothing.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (on_timeout)
                on_timeout();
        });
    }
    void set_interval(int ms) override { timer_.setInterval(ms); }
    int interval() const override { return timer_.interval(); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

uint32_t SystemListClock::now() const
{
    using namespace std::chrono;
    // Cutting the count to uint32_t makes it wrap every 2^32 ms, which is why ticks are compared
    // by unsigned subtraction.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::unique_ptr<ListTimer> SystemListClock::make_timer(int interval_ms)
{
    return std::make_unique<QtListTimer>(interval_ms);
}

void SystemListClock::process_messages()
{
    QCoreApplication::processEvents();
}
