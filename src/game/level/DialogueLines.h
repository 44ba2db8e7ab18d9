// What the level's dialogue button moves on: the dialogue checkpoint the player entered last. The
// checkpoints live with the level content above the hub, so the hub knows them by this alone.
#pragma once

namespace fd {

/// Implemented by the dialogue checkpoint component (its object is the controller's `TriggerParticle`).
class DialogueLines {
public:
    /// The name a missing checkpoint is reported by: the component that is one.
    static const char* TypeName() { return "PickCheckPoint"; }
    virtual ~DialogueLines() = default;
    /// Shows the next line, or closes the dialogue after the last one.
    virtual void NextDialogue() = 0;
};

}  // namespace fd
