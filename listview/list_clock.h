#pragma once
// The time and the timers the list's gestures run on: double clicks, type-ahead, paging,
// coasting and the slider spring all measure time. The window gives the real clock and Qt
// timers; tests give their own, which they advance and fire by hand, so no test sleeps.

#include <cstdint>
#include <functional>
#include <memory>

class ListClock {
public:
    virtual ~ListClock() = default;
    // A millisecond tick count that wraps at 2^32; compare two with unsigned subtraction.
    virtual uint32_t now() const = 0;
};

class ListTimer {
public:
    virtual ~ListTimer() = default;
    // Called on every expiry while the timer runs.
    std::function<void()> on_timeout;
    // What the handler uses to decide whether to start the timer again.
    int tag = 0;
    virtual void set_interval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0; // (re)starts the full interval
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

// Makes the timers of one clock.
class ListTimers {
public:
    virtual ~ListTimers() = default;
    virtual std::unique_ptr<ListTimer> make_timer(int interval_ms) = 0;
    // Lets pending window messages run (the scrolling timers do after every step).
    virtual void process_messages() = 0;
};

// The real ones: a monotonic clock, QTimer, the Qt event loop.
class SystemListClock : public ListClock, public ListTimers {
public:
    uint32_t now() const override;
    std::unique_ptr<ListTimer> make_timer(int interval_ms) override;
    void process_messages() override;
};
