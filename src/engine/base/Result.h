// Result<T>: what a fallible engine call gives back, either its value or the error text that says what
// is wrong and where (the file, line, object or field). Result<void> is success or that text.
#pragma once

#include <string>
#include <utility>
#include <variant>

#include "engine/base/Assert.h"

namespace fd {

/// The failed side of any Result: `Fail("scene.json:3: ...")` converts to a Result of every type.
struct Failure {
    std::string error;
};
inline Failure Fail(std::string error) {
    return {std::move(error)};
}

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : mState(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : mState(std::in_place_index<1>, std::move(failure.error)) {}

    bool Ok() const { return mState.index() == 0; }
    explicit operator bool() const { return Ok(); }
    /// The value; asking a failed result for it is a fault of the caller (FD_ASSERT).
    T& Value() & {
        FD_ASSERT(Ok(), "Value() of a failed Result");
        return std::get<0>(mState);
    }
    const T& Value() const& {
        FD_ASSERT(Ok(), "Value() of a failed Result");
        return std::get<0>(mState);
    }
    T Value() && {
        FD_ASSERT(Ok(), "Value() of a failed Result");
        return std::move(std::get<0>(mState));
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    /// The error text; empty for a result that holds a value.
    const std::string& Error() const { return Ok() ? Empty() : std::get<1>(mState); }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::variant<T, std::string> mState;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : mError(std::move(failure.error)), mFailed(true) {}

    bool Ok() const { return !mFailed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return mError; }

private:
    std::string mError;
    bool mFailed = false;
};

}  // namespace fd
