// Deferred initialisation: objects and plain calls registered at any time and run, in order, by
// the next RunInitializer. The game registers nothing itself; the registry is there for parts
// that must run after the start-up has built what they need.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/platform/object.h"

// An object whose Initialize runs once, at the next RunInitializer. Made through New, which
// registers it; the registry holds it until then. Kinds override Initialize.
class TInitializer : public TObject {
public:
    virtual int32_t Initialize() { return 0; }

    template <class T = TInitializer, class... Args>
    static std::shared_ptr<T> New(Args&&... args)
    {
        static_assert(std::is_base_of_v<TInitializer, T>);
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        Register(object);
        return object;
    }

private:
    static void Register(std::shared_ptr<TInitializer> object);
};

using InitializerRef = std::shared_ptr<TInitializer>;
using TInitializerCall = int32_t (*)();

// Stops the program with a runtime error: what an unset call does when it is run.
int32_t UnsetInitializerCall();

// One deferred call.
struct TInitializerData {
    TInitializerCall Call = &UnsetInitializerCall;
};

// Adds the call to the deferred calls (a null call stays unset); returns 0.
int32_t ToInitialize(TInitializerCall call);

// Runs Initialize of every registered object in creation order, then every deferred call in the
// order added, and empties both; whatever registers while it runs waits for the next run.
// With nothing registered it does nothing. Returns 0.
int32_t RunInitializer();
