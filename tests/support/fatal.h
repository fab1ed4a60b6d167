// Test helper: the message of the runtime error a call raises, or "" when it raises none.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/log.h"

namespace testing_support {

inline std::string FatalOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const platform::TRuntimeError& e) {
        return e.what();
    }
    return "";
}

}  // namespace testing_support
