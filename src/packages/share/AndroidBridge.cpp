// The share bridge stand-in: the same calls a device would take, checked by name, traced instead of run.
#include "packages/share/AndroidBridge.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace fd::share {

namespace {
// Checked by both Call for an object and GetStaticObject. The public constructor refuses this
// name, so an activity is obtained only through JavaClass.
constexpr std::string_view cActivityClass = "android.app.Activity";

// Being noreturn lets the static getters below end in this call without a return value after it.
[[noreturn]] void Unknown(const std::string& what) {
    throw std::invalid_argument("share bridge: " + what);
}
}  // namespace

JavaObject::JavaObject(World& world, std::string className) : mWorld(&world), mClass(std::move(className)) {
    // Tests mClass, not className, which has already been moved from. The throw leaves no
    // half-made object behind.
    if (mClass != cIntentClass) Unknown("cannot create an instance of '" + mClass + "'");
}

JavaObject::JavaObject(World& world, std::string className, ActivityTag)
    : mWorld(&world), mClass(std::move(className)) {}

// Setting the same property again replaces the earlier text. Nothing is traced here; the values
// wait until the intent is passed to startActivity.
void JavaObject::Call(std::string_view method, const std::string& text) {
    if (mClass == cIntentClass && method == "setAction")
        mProperties["action"] = text;
    else if (mClass == cIntentClass && method == "setType")
        mProperties["type"] = text;
    else
        Unknown("'" + mClass + "' has no method '" + std::string(method) + "' taking a text");
}

void JavaObject::Call(std::string_view method, const JavaObject& intent) {
    if (mClass != cActivityClass || method != "startActivity")
        Unknown("'" + mClass + "' has no method '" + std::string(method) + "' taking an object");
    // Receiver, method and argument are all checked before the trace is touched, so a refused call
    // leaves no share line.
    if (intent.ClassName() != cIntentClass)
        Unknown("startActivity needs an intent, got '" + intent.ClassName() + "'");
    Trace& trace = mWorld->GetTrace();
    // A property that was never set is traced as empty text, not refused.
    if (trace.Wants("share"))
        trace.Emit("share", {{"action", intent.Property("action")}, {"type", intent.Property("type")}});
}

std::string JavaObject::Property(std::string_view name) const {
    // The map's transparent std::less<> lets find take the string_view directly, and a miss adds
    // no entry.
    auto it = mProperties.find(name);
    return it == mProperties.end() ? std::string() : it->second;
}

std::string JavaClass::GetStaticText(std::string_view field) const {
    if (mName == cIntentClass && field == "ACTION_SEND") return "android.intent.action.SEND";
    Unknown("'" + mName + "' has no static text field '" + std::string(field) + "'");
}

JavaObject JavaClass::GetStaticObject(std::string_view field) const {
    if (mName == cPlayerClass && field == "currentActivity")
        return JavaObject(*mWorld, std::string(cActivityClass), JavaObject::ActivityTag{});
    Unknown("'" + mName + "' has no static object field '" + std::string(field) + "'");
}

}  // namespace fd::share
