// Timed sequences as C++20 coroutines: `Sequence KickAgain() { co_await Wait(6); ... }`.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace fd {

class World;

/// A coroutine that a component starts with StartSequence. It runs at once up to its first wait.
/// `co_await Wait(s)` resumes in the first frame whose game time has reached now + s, and at least
/// one frame later (so Wait(0) is "next frame"). The sequence ends with its object (destroyed or
/// deactivated) or when its body returns.
class Sequence {
public:
    struct promise_type {
        World* world = nullptr;
        double resumeAt = 0.0;
        std::uint64_t minFrame = 0;
        std::uint64_t order = 0;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : mHandle(h) {}
    Sequence(Sequence&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (mHandle) mHandle.destroy();
    }

    Handle Release() { return std::exchange(mHandle, {}); }

private:
    Handle mHandle;
};

/// Awaitable pause of a sequence, in seconds of game time.
struct WaitFor {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitFor Wait(double seconds) {
    return WaitFor{seconds};
}
inline WaitFor NextFrame() {
    return WaitFor{0.0};
}

}  // namespace fd
