// The frame's widgets as the pointer router asks about them: which one a point lands on, and where
// an object is painted.
#pragma once

#include "engine/ui/PointerRouter.h"
#include "engine/view/FrameView.h"

namespace fd {

/// The frame as the pointer router sees it. Holds `view` by reference: it must outlive this.
class FrameHits : public PointerSurface {
public:
    explicit FrameHits(const FrameView& view) : mView(view) {}
    /// The top-most painted widget under `point` that takes presses.
    const SceneObject* WidgetAt(glm::vec2 point) const override;
    /// The rectangle of the last widget painted for `object`.
    std::optional<ScreenRect> RectOf(const SceneObject& object) const override;

private:
    const FrameView& mView;
};

}  // namespace fd
