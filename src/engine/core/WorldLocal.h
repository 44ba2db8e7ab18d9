// A value each world holds its own of, as thread_local gives each thread its own: for what a game
// would keep in a process-wide static (the one controller of a scene, a run's counter), so that two
// worlds in one process never share it.
#pragma once

#include <memory>
#include <utility>

namespace fd {

class World;

/// The slot of `key` in `world`: empty until the first WorldLocal access there. For WorldLocal.
std::shared_ptr<void>& WorldLocalSlot(World& world, const void* key);
/// The world running game code on this thread (inside its frame or a scene load), else the one that
/// ran or was made last, while that one lives. Throws std::logic_error when there is none.
World& CurrentWorld();

/// Declared as a static member (`static const WorldLocal<int> BannerNo;`), it names a value that lives
/// in each world, value-initialised there on first use and gone with the world. `In(world)` is that
/// world's; `()`, `->`, `*` and `bool` use CurrentWorld(), so a name written for a static keeps working
/// in game code. Single-threaded, like the world.
template <class T>
class WorldLocal {
public:
    constexpr WorldLocal() = default;
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& In(World& world) const {
        std::shared_ptr<void>& slot = WorldLocalSlot(world, this);
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    T& operator()() const { return In(CurrentWorld()); }

    // For a handle (a Ref): these reach through it, as they would through a static handle.
    decltype(auto) operator->() const { return (*this)().operator->(); }
    decltype(auto) operator*() const { return *(*this)(); }
    explicit operator bool() const { return static_cast<bool>((*this)()); }
};

}  // namespace fd
