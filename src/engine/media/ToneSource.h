// A continuous sound whose pitch and loudness a component sets as it goes (a car's engine), which
// the client's mixer plays as a tone rather than as a clip.
#pragma once

namespace fd {

/// Implemented beside Component by what hums. The client sounds the first one in scene order on an
/// active object, once a frame, at its pitch and volume while Sounding(), and silence otherwise.
class ToneSource {
public:
    virtual ~ToneSource() = default;
    /// Whether it is heard now (its component enabled on an active object).
    virtual bool Sounding() const = 0;
    /// Playback rate of the tone, 1 = its own pitch. [Limit: > 0]
    virtual float TonePitch() const = 0;
    /// 0 (silent) .. 1.
    virtual float ToneVolume() const = 0;
};

}  // namespace fd
