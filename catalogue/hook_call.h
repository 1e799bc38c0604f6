#pragma once
// Hooks left unset by the owner do nothing.

#include <utility>

template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
