#pragma once
// A call run on the next turn of the event loop, once however often it is asked for before
// then. It is dropped when its owner goes first; without an event loop it runs at once.

#include <functional>
#include <memory>

class PostedCall {
public:
    explicit PostedCall(std::function<void()> call) : call_(std::move(call)) { }

    void request();
    // The call was made some other way: the posted one is not needed any more.
    void cancel() { pending_ = false; }
    bool pending() const { return pending_; }

private:
    std::function<void()> call_;
    bool pending_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
