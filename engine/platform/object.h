// The root of every reference-counted object of the engine and the game.
// Objects are held through std::shared_ptr and freed when the last holder lets go.
#pragma once

#include <memory>

class TObject : public std::enable_shared_from_this<TObject> {
public:
    virtual ~TObject() = default;
};

using TObjectRef = std::shared_ptr<TObject>;

// The "not given" value of optional number arguments; exactly representable as a float.
inline constexpr float NOT_GIVEN = -987654016.0f;
