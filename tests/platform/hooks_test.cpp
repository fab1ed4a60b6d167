// Hook chains: falling priority, data passed along, and hooks that change the chain while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/hooks.h"

namespace {

using platform::THookChain;

// Hooks receive only id, data and context, so RemoveSelf reaches the chain it runs in through this
// global.
std::vector<std::string> g_calls;
THookChain* g_chain = nullptr;

struct Tag : TObject {
    explicit Tag(std::string n) : name(std::move(n)) {}
    std::string name;
};

TObjectRef Record(int32_t, const TObjectRef& data, const TObjectRef& context)
{
    // Assumes context is a Tag. Every Record hook in these tests is added with one.
    g_calls.push_back(std::static_pointer_cast<Tag>(context)->name);
    return data;
}

TObjectRef RemoveSelf(int32_t, const TObjectRef& data, const TObjectRef& context)
{
    g_calls.push_back("self");
    // Removes the entry matching both function and context, so only this hook is taken off.
    g_chain->RemoveHook(&RemoveSelf, context);
    return data;
}

TObjectRef Swallow(int32_t, const TObjectRef&, const TObjectRef&) { return nullptr; }

TEST(Hooks, RunInFallingPriorityThenInOrderAdded)
{
    THookChain chain;
    g_calls.clear();
    chain.Add(&Record, std::make_shared<Tag>("low"), -5);
    // Two hooks share priority 0 to show that ties run in the order they were added.
    chain.Add(&Record, std::make_shared<Tag>("first0"), 0);
    chain.Add(&Record, std::make_shared<Tag>("high"), 10);
    chain.Add(&Record, std::make_shared<Tag>("second0"), 0);
    auto data = std::make_shared<TObject>();
    // Record passes data through, so Run hands back the very same pointer.
    EXPECT_EQ(chain.Run(1, data), data);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"high", "first0", "second0", "low"}));
}

TEST(Hooks, AHookMayRemoveItselfWhileTheChainRuns)
{
    THookChain chain;
    g_chain = &chain;
    g_calls.clear();
    chain.Add(&RemoveSelf, nullptr, 5);
    chain.Add(&Record, std::make_shared<Tag>("after"), 0);
    chain.Run(1, nullptr);
    // The second run holds only "after": the self-removal took effect, and "after" still ran in
    // the first run.
    chain.Run(1, nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "after", "after"}));
    g_chain = nullptr;
}

TEST(Hooks, WhatAHookReturnsIsWhatTheNextReceives)
{
    THookChain chain;
    g_calls.clear();
    chain.Add(&Swallow, nullptr, 1);
    // Swallow's null is what Run returns.
    EXPECT_EQ(chain.Run(1, std::make_shared<TObject>()), nullptr);
    // Removing by function alone, with no context, still finds the hook.
    chain.RemoveHook(&Swallow);
    EXPECT_TRUE(chain.IsEmpty());
}

}  // namespace
