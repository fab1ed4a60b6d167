// The registry of deferred initialisation: the objects first, then the plain calls.
#include "game/base/initializer.h"

#include <algorithm>
#include <vector>

#include "engine/platform/log.h"

namespace {

// The instances waiting for the next run, in creation order.
std::vector<TInitializer*>& Registered()
{
    static std::vector<TInitializer*> registered;
    return registered;
}

// The instances the current run walks; one destroyed meanwhile is blanked, not removed.
std::vector<TInitializer*>& Running()
{
    static std::vector<TInitializer*> running;
    return running;
}

// What New made, held until the run it waits for is over.
std::vector<InitializerRef>& Kept()
{
    static std::vector<InitializerRef> kept;
    return kept;
}

std::vector<TInitializerData>& Calls()
{
    static std::vector<TInitializerData> calls;
    return calls;
}

}  // namespace

TInitializer::TInitializer() { Registered().push_back(this); }

TInitializer::TInitializer(const TInitializer& other) : TObject(other) { Registered().push_back(this); }

TInitializer::~TInitializer()
{
    auto& registered = Registered();
    registered.erase(std::remove(registered.begin(), registered.end(), this), registered.end());
    std::replace(Running().begin(), Running().end(), this, static_cast<TInitializer*>(nullptr));
}

void TInitializer::Keep(std::shared_ptr<TInitializer> object) { Kept().push_back(std::move(object)); }

int32_t UnsetInitializerCall() { platform::RuntimeError("Attempt to call an unset function."); }

int32_t ToInitialize(TInitializerCall call)
{
    TInitializerData data;
    if (call) data.Call = call;
    Calls().push_back(data);
    return 0;
}

int32_t RunInitializer()
{
    // Taken out before running, so a registration made by one of them lands in a fresh list.
    const std::vector<InitializerRef> kept = std::exchange(Kept(), {});
    Running() = std::exchange(Registered(), {});
    for (size_t i = 0; i < Running().size(); ++i)
        if (TInitializer* object = Running()[i]) object->Initialize();
    Running().clear();
    const std::vector<TInitializerData> calls = std::exchange(Calls(), {});
    for (const TInitializerData& data : calls) data.Call();
    return 0;
}
