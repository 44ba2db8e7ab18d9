// Weak handles to scene objects and components: absent when never set or when the target is gone.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fd {

/// Shared by an object and every Ref to it; `alive` turns false when the object is destroyed.
struct LifeBlock {
    bool alive = true;
    /// A new block, from the pool that holds objects and components.
    static std::shared_ptr<LifeBlock> Make();
};

/// Thrown when an absent Ref is dereferenced. The engine catches it at the callback boundary.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// A weak handle to a SceneObject, Transform or Component.
/// `if (ref)` tests whether the target is there; `->` and `*` throw MissingReference when it is not.
/// Assigning copies the target but keeps the field label, so errors name the field that was read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : mTarget(other.RawUnchecked()), mLife(other.LifeUnchecked()) {}

    Ref(const Ref& other) : mTarget(other.mTarget), mLife(other.mLife), mField(other.mField) {}
    Ref(Ref&& other) noexcept : mTarget(other.mTarget), mLife(std::move(other.mLife)), mField(other.mField) {}
    Ref& operator=(const Ref& other) {
        mTarget = other.mTarget;
        mLife = other.mLife;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        mTarget = other.mTarget;
        mLife = std::move(other.mLife);
        return *this;
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    explicit operator bool() const { return mTarget != nullptr && mLife && mLife->alive; }
    /// The target, or nullptr when absent.
    T* Get() const { return *this ? mTarget : nullptr; }
    T& Checked() const {
        if (!*this) throw MissingReference("missing reference: " + Label());
        return *mTarget;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

    /// The field this Ref fills, used in error messages ("GameManager.InfoText").
    void SetLabel(const char* label) { mField = label; }
    std::string Label() const { return mField ? std::string(mField) : std::string("unnamed reference"); }

    T* RawUnchecked() const { return mTarget; }
    const std::shared_ptr<LifeBlock>& LifeUnchecked() const { return mLife; }

private:
    void Reset(T* target) {
        mTarget = target;
        mLife = target ? target->Life() : nullptr;
    }

    T* mTarget = nullptr;
    std::shared_ptr<LifeBlock> mLife;
    const char* mField = nullptr;
};

}  // namespace fd
