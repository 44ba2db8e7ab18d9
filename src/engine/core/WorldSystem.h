// A part of the engine that the world steps with the frame (physics, navigation, store flushing).
#pragma once

namespace fd {

class World;

/// Hooks called by World::Tick at fixed points of the frame; all default to nothing.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// After FixedUpdate of every component, once per fixed step of `dt` seconds.
    virtual void PhysicsStep(World&, float /*dt*/) {}
    /// After Update of every component, once per frame (navigation agents move here).
    virtual void FrameUpdate(World&, float /*dt*/) {}
    /// Last thing of the frame, after removals and any scene change (the store flushes here).
    virtual void EndOfFrame(World&) {}
    /// After a scene has been loaded and its objects have woken.
    virtual void SceneLoaded(World&) {}
};

}  // namespace fd
