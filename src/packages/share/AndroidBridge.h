// The engine's bridge to Android classes, as far as sharing a text needs it: an intent, its action and
// type, and the current activity that starts it. Nothing is run or opened: starting an activity is traced
// as a "share" line (action, type), which is all a headless run or a test can see of the share sheet.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fd {
class World;
}

namespace fd::share {

/// The engine's player class, whose static "currentActivity" is the running activity.
inline constexpr std::string_view cPlayerClass = "familyday.PlayerActivity";
inline constexpr std::string_view cIntentClass = "android.content.Intent";

/// An instance of a bridged class. Only what the bridge knows is accepted: an unknown class, method or
/// argument throws std::invalid_argument naming it (inside a game operation the engine logs it and the
/// operation stops), so a typo never passes silently as a share that happened.
class JavaObject {
public:
    /// `world` must outlive the object; only cIntentClass can be created this way.
    JavaObject(World& world, std::string className);

    const std::string& ClassName() const { return mClass; }
    /// An intent's "setAction" and "setType".
    void Call(std::string_view method, const std::string& text);
    /// The activity's "startActivity": traced as {"kind":"share","action":..,"type":..}.
    void Call(std::string_view method, const JavaObject& intent);
    /// A property set by a call ("action", "type"); empty when never set.
    std::string Property(std::string_view name) const;

private:
    friend class JavaClass;
    struct ActivityTag {};
    JavaObject(World& world, std::string className, ActivityTag);

    World* mWorld;
    std::string mClass;
    std::map<std::string, std::string, std::less<>> mProperties;
};

/// A bridged class's static members.
class JavaClass {
public:
    JavaClass(World& world, std::string name) : mWorld(&world), mName(std::move(name)) {}
    /// cIntentClass's "ACTION_SEND" ("android.intent.action.SEND").
    std::string GetStaticText(std::string_view field) const;
    /// cPlayerClass's "currentActivity".
    JavaObject GetStaticObject(std::string_view field) const;

private:
    World* mWorld;
    std::string mName;
};

}  // namespace fd::share
