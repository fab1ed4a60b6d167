// Deferred initialisation: the objects in creation order before the calls in the order added,
// each run once; with nothing registered a run does nothing, and an unset call is a clear error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/base/initializer.h"
#include "support/fatal.h"

namespace {

std::vector<std::string> g_ran;

class TNamed : public TInitializer {
public:
    explicit TNamed(std::string name) : name_(std::move(name)) {}
    int32_t Initialize() override
    {
        g_ran.push_back(name_);
        return 0;
    }

private:
    std::string name_;
};

int32_t CallA()
{
    g_ran.push_back("call a");
    return 0;
}

int32_t CallB()
{
    g_ran.push_back("call b");
    return 0;
}

// Registers an object and a call while the run is on.
int32_t CallThatRegisters()
{
    g_ran.push_back("call c");
    TInitializer::New<TNamed>("late");
    ToInitialize(&CallA);
    return 0;
}

TEST(Initializer, NothingRegisteredDoesNoWork)
{
    g_ran.clear();
    EXPECT_EQ(RunInitializer(), 0);
    EXPECT_TRUE(g_ran.empty());
}

TEST(Initializer, ObjectsRunInCreationOrderThenCallsInTheOrderAddedEachOnce)
{
    g_ran.clear();
    ToInitialize(&CallB);
    TInitializer::New<TNamed>("first");
    ToInitialize(&CallThatRegisters);
    TInitializer::New();  // the base kind's Initialize does nothing
    TInitializer::New<TNamed>("second");
    ToInitialize(&CallA);
    EXPECT_EQ(RunInitializer(), 0);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"first", "second", "call b", "call c", "call a"}));

    // Both lists were emptied; what registered during the run waits for the next one.
    g_ran.clear();
    RunInitializer();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"late", "call a"}));
    g_ran.clear();
    RunInitializer();
    EXPECT_TRUE(g_ran.empty());
}

// Destroys the instance it was given when it runs.
class TDestroyer : public TInitializer {
public:
    explicit TDestroyer(std::unique_ptr<TNamed>& victim) : victim_(victim) {}
    int32_t Initialize() override
    {
        g_ran.push_back("destroyer");
        victim_.reset();
        return 0;
    }

private:
    std::unique_ptr<TNamed>& victim_;
};

TEST(Initializer, EveryConstructionRegistersAndADestroyedInstanceIsNotRun)
{
    g_ran.clear();
    TNamed onStack("on stack");
    auto onHeap = std::make_unique<TNamed>("on heap");
    {
        TNamed gone("gone before the run");
    }
    TInitializer::New<TNamed>("through New");
    const TNamed copy = onStack;
    std::unique_ptr<TNamed> victim;
    TDestroyer destroyer(victim);
    victim = std::make_unique<TNamed>("destroyed during the run");
    RunInitializer();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"on stack", "on heap", "through New", "on stack", "destroyer"}));

    // Each ran once: a living instance is not registered again by the run.
    g_ran.clear();
    RunInitializer();
    EXPECT_TRUE(g_ran.empty());
}

// Registers `inner`, runs the registry from inside a run, then adds a call.
class TNester : public TInitializer {
public:
    explicit TNester(std::unique_ptr<TNamed>& victim) : victim_(victim) {}
    int32_t Initialize() override
    {
        g_ran.push_back("nester");
        TInitializer::New<TDestroyer>(victim_);
        TInitializer::New<TNamed>("inner");
        RunInitializer();
        ToInitialize(&CallB);  // added while the outer run's objects run: that run calls it
        return 0;
    }

private:
    std::unique_ptr<TNamed>& victim_;
};

TEST(Initializer, ARunInsideARunLeavesTheOuterRunWhole)
{
    g_ran.clear();
    std::unique_ptr<TNamed> victim;
    TInitializer::New<TNamed>("before");
    TInitializer::New<TNester>(victim);
    victim = std::make_unique<TNamed>("destroyed by the inner run");
    TInitializer::New<TNamed>("after");
    ToInitialize(&CallA);
    RunInitializer();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"before", "nester", "destroyer", "inner", "after", "call a", "call b"}));
    g_ran.clear();
    RunInitializer();
    EXPECT_TRUE(g_ran.empty());
}

// Made before main, so destroyed at exit after every static made later: the registry too,
// unless it outlives them all.
std::unique_ptr<TNamed> g_lastToGo;

TEST(Initializer, AnInstanceDestroyedLastAtExitIsSafe)
{
    EXPECT_EXIT(
        {
            g_lastToGo = std::make_unique<TNamed>("never run");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Initializer, AnUnsetCallIsARuntimeError)
{
    ToInitialize(nullptr);
    EXPECT_EQ(testing_support::FatalOf([] { RunInitializer(); }), "Attempt to call an unset function.");
}

class TFailing : public TInitializer {
public:
    int32_t Initialize() override { platform::RuntimeError("failed"); }
};

TEST(Initializer, AnErrorInAnInitializeLeavesTheRegistrySound)
{
    g_ran.clear();
    TInitializer::New<TFailing>();
    TInitializer::New<TNamed>("kept past the error");  // destroyed as the error leaves the run
    EXPECT_EQ(testing_support::FatalOf([] { RunInitializer(); }), "failed");
    TNamed next("next");
    RunInitializer();
    EXPECT_EQ(g_ran, std::vector<std::string>{"next"});
}

}  // namespace
