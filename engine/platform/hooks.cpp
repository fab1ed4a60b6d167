// Hook chains kept sorted by falling priority.
#include "engine/platform/hooks.h"

#include <algorithm>

namespace platform {

void THookChain::Add(HookFn fn, TObjectRef context, int32_t priority)
{
    auto next = std::make_shared<Entries>(*hooks_);
    auto at = std::find_if(next->begin(), next->end(), [&](const Entry& e) { return e.priority < priority; });
    next->insert(at, Entry{fn, std::move(context), priority});
    hooks_ = std::move(next);
}

void THookChain::RemoveHook(HookFn fn, const TObjectRef& context)
{
    auto next = std::make_shared<Entries>(*hooks_);
    std::erase_if(*next, [&](const Entry& e) { return e.fn == fn && e.context == context; });
    hooks_ = std::move(next);
}

TObjectRef THookChain::Run(int32_t id, TObjectRef data) const
{
    // Holding the list keeps it whole while a hook adds or removes hooks.
    const std::shared_ptr<const Entries> hooks = hooks_;
    for (const Entry& e : *hooks) data = e.fn(id, data, e.context);
    return data;
}

THookChain& FlipHook()
{
    static THookChain chain;
    return chain;
}

}  // namespace platform
