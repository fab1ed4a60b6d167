// The registry of deferred initialisation: the objects first, then the plain calls.
#include "game/base/initializer.h"

#include <vector>

#include "engine/platform/log.h"

namespace {

std::vector<InitializerRef>& Objects()
{
    static std::vector<InitializerRef> objects;
    return objects;
}

std::vector<TInitializerData>& Calls()
{
    static std::vector<TInitializerData> calls;
    return calls;
}

}  // namespace

void TInitializer::Register(std::shared_ptr<TInitializer> object) { Objects().push_back(std::move(object)); }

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
    const std::vector<InitializerRef> objects = std::exchange(Objects(), {});
    for (const InitializerRef& object : objects) object->Initialize();
    const std::vector<TInitializerData> calls = std::exchange(Calls(), {});
    for (const TInitializerData& data : calls) data.Call();
    return 0;
}
