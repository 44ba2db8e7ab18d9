// A particle effect as state: playing or not (the client draws it).
#pragma once

#include "engine/core/Component.h"

namespace fd {

class ParticleSystem : public Component {
public:
    FD_COMPONENT(ParticleSystem)
    static void Describe(TypeInfo<ParticleSystem>& t) {
        FD_FIELD(t, playOnAwake);
    }

    void Play() { mPlaying = true; }
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    void Awake() override { mPlaying = playOnAwake; }

    bool playOnAwake = true;

private:
    bool mPlaying = false;
};

}  // namespace fd
