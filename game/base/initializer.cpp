// The registry of deferred initialisation: the objects first, then the plain calls.
#include "game/base/initializer.h"

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"

namespace {

struct TRegistry {
    // The instances waiting for the next run, in creation order.
    std::vector<TInitializer*> registered;
    // The lists that the runs under way walk, innermost last; an instance destroyed meanwhile
    // is blanked in each, not removed.
    std::vector<std::vector<TInitializer*>*> running;
    // What New made, held until the run it waits for is over.
    std::vector<InitializerRef> kept;
    std::vector<TInitializerData> calls;
};

// Made on first use and never destroyed: an instance destroyed at exit, after every other
// static, still finds it.
TRegistry& Registry()
{
    static TRegistry* const registry = new TRegistry;
    return *registry;
}

// Keeps a run's list among those under way while it is walked, also when an Initialize raises
// an error.
class TRunning {
public:
    explicit TRunning(std::vector<TInitializer*>& objects) { Registry().running.push_back(&objects); }
    ~TRunning() { Registry().running.pop_back(); }
    TRunning(const TRunning&) = delete;
    TRunning& operator=(const TRunning&) = delete;
};

}  // namespace

TInitializer::TInitializer() { Registry().registered.push_back(this); }

TInitializer::TInitializer(const TInitializer& other) : TObject(other) { Registry().registered.push_back(this); }

TInitializer::~TInitializer()
{
    TRegistry& registry = Registry();
    std::erase(registry.registered, this);
    for (std::vector<TInitializer*>* run : registry.running)
        std::replace(run->begin(), run->end(), this, static_cast<TInitializer*>(nullptr));
}

void TInitializer::Keep(std::shared_ptr<TInitializer> object) { Registry().kept.push_back(std::move(object)); }

int32_t UnsetInitializerCall() { platform::RuntimeError("Attempt to call an unset function."); }

int32_t ToInitialize(TInitializerCall call)
{
    TInitializerData data;
    if (call) data.Call = call;
    Registry().calls.push_back(data);
    return 0;
}

int32_t RunInitializer()
{
    // What waits is taken out before anything runs, so a run started by an Initialize runs only
    // what registered since this one began, and an object registered meanwhile lands in a fresh
    // list. A call added while the objects run still runs in this run, after those that waited.
    TRegistry& registry = Registry();
    const std::vector<InitializerRef> kept = std::exchange(registry.kept, {});
    std::vector<TInitializer*> objects = std::exchange(registry.registered, {});
    std::vector<TInitializerData> calls = std::exchange(registry.calls, {});
    {
        const TRunning running(objects);
        for (size_t i = 0; i < objects.size(); ++i)
            if (TInitializer* object = objects[i]) object->Initialize();
    }
    const std::vector<TInitializerData> added = std::exchange(registry.calls, {});
    calls.insert(calls.end(), added.begin(), added.end());
    for (const TInitializerData& data : calls) data.Call();
    return 0;
}
