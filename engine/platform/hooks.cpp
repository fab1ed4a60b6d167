// Hook chains kept sorted by falling priority.
#include "engine/platform/hooks.h"

#include <algorithm>

namespace platform {

void THookChain::Add(HookFn fn, TObjectRef context, int32_t priority)
{
    auto at = std::find_if(hooks_.begin(), hooks_.end(), [&](const Entry& e) { return e.priority < priority; });
    hooks_.insert(at, Entry{fn, std::move(context), priority});
}

void THookChain::RemoveHook(HookFn fn, const TObjectRef& context)
{
    std::erase_if(hooks_, [&](const Entry& e) { return e.fn == fn && e.context == context; });
}

TObjectRef THookChain::Run(int32_t id, TObjectRef data) const
{
    for (const Entry& e : hooks_) data = e.fn(id, data, e.context);
    return data;
}

THookChain& FlipHook()
{
    static THookChain chain;
    return chain;
}

}  // namespace platform
