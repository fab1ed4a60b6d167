// Deferred initialisation: objects and plain calls registered at any time and run, in order, by
// the next RunInitializer. The game registers nothing itself; the registry is there for parts
// that must run after the start-up has built what they need.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/platform/object.h"

// An object whose Initialize runs once, at the next RunInitializer. Every construction (a copy
// too) registers it, and one destroyed before the run is taken out again, so the run never
// reaches a dead object. Kinds override Initialize.
class TInitializer : public TObject {
public:
    TInitializer();
    TInitializer(const TInitializer& other);
    TInitializer& operator=(const TInitializer&) = default;
    ~TInitializer() override;

    virtual int32_t Initialize() { return 0; }

    // Makes an instance that the registry itself keeps alive until the next run.
    template <class T = TInitializer, class... Args>
    static std::shared_ptr<T> New(Args&&... args)
    {
        static_assert(std::is_base_of_v<TInitializer, T>);
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        Keep(object);
        return object;
    }

private:
    static void Keep(std::shared_ptr<TInitializer> object);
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
// order added, and empties both. An object registered while it runs waits for the next run, and
// a run that an Initialize starts runs only what registered since this one began; a call added
// while the objects run runs in this one. With nothing registered it does nothing. Returns 0.
int32_t RunInitializer();
