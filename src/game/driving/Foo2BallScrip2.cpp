// The passing game as two timelines, one per kid; the button that starts the next pass is hidden
// and unbound until the running one has finished, so at most one runs.
#include "game/driving/Foo2BallScrip2.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"
#include "game/driving/DrivingSupport.h"
#include "game/driving/TriggerScript.h"
#include "game/level/ActionCaption.h"
#include "game/level/GameManager.h"
#include "engine/physics/BoxCollider.h"

namespace fd {

void Foo2BallScrip2::Describe(TypeInfo<Foo2BallScrip2>& t) {
    FD_FIELD(t, GM);
    FD_FIELD(t, ActionButton);
    FD_FIELD(t, PlayerKickPosition);
    FD_FIELD(t, Player);
    FD_FIELD(t, KickAnim);
    FD_FIELD(t, Ball);
    FD_FIELD(t, KidsPlayer);
    FD_FIELD(t, girlwait);
    FD_FIELD(t, successcount);
    FD_FIELD(t, Camera);
    FD_OP(t, KickBall);
    FD_OP(t, KickBall1);
}

namespace {

/// The spinner on the ball's first child, which no reference names: messages name it through the
/// ball's reference.
RotateCar& Spinner(const Ref<SceneObject>& ball) {
    const Transform& t = ball->GetTransform();
    if (t.ChildCount() < 1)
        throw MissingReference(ball->Path() + " (" + ball.Label() + ") has no child with a RotateCar");
    SceneObject& child = t.GetChild(0).Object();
    RotateCar* spinner = child.GetComponent<RotateCar>();
    if (!spinner)
        throw MissingReference(child.Path() + " (" + ball.Label() + " child 0) has no " +
                               RotateCar::TypeName());
    return *spinner;
}

}  // namespace

void Foo2BallScrip2::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    Player = &other.Object();
    GM->FadeImage->Object().SetActive(true);
    Require<ParticleSystem>().Stop();
    driving::StopChildParticles(Object(), 4);
    // The game starts once.
    Require<BoxCollider>().SetEnabled(false);
    driving::PlaceAt(Player->GetTransform(), PlayerKickPosition->GetTransform());
    GameManager::Instance->Joystick->SetActive(false);
    GM->Schedule("FadeImageFalse", 1.0f);
    driving::Entry(*this, Camera, 0).SetActive(false);
    driving::Entry(*this, Camera, 1).SetActive(true);
    Arm(&Foo2BallScrip2::KickBall, "KickBall");
}

void Foo2BallScrip2::KickBall() {
    Kick(0);
}

void Foo2BallScrip2::KickBall1() {
    Kick(1);
}

void Foo2BallScrip2::Kick(int kid) {
    // Without a button no kick can be pressed; a kick run by other means still plays.
    if (ActionButton) {
        ActionButton->Object().SetActive(false);
        ActionButton->RemoveAllListeners();
    }
    PlayKick(Player);
    RequireOn<RigidBody>(Ball).isKinematic = false;
    TranslaeObject& mover = RequireOn<TranslaeObject>(Ball);
    mover.LookAtObject = &driving::Entry(*this, KidsPlayer, static_cast<std::size_t>(kid));
    mover.SetEnabled(true);
    Spinner(Ball).SetEnabled(true);
    StartSequence(kid == 0 ? KickAgain() : KickAgain1());
}

Sequence Foo2BallScrip2::KickAgain() {
    co_await Wait(6);
    driving::Entry(*this, KidsPlayer, 0);  // there and set
    PlayKick(KidsPlayer[0]);
    RequireOn<TranslaeObject>(Ball).LookAtObject = Player;
    co_await Wait(girlwait);
    StopBall();
    // A wait set longer in the scene stays as it is; the default 5 grows to 6 after the first pass.
    if (girlwait <= 5) ++girlwait;
    Arm(&Foo2BallScrip2::KickBall1, "KickBall1");
}

Sequence Foo2BallScrip2::KickAgain1() {
    co_await Wait(6);
    driving::Entry(*this, KidsPlayer, 1);  // there and set
    PlayKick(KidsPlayer[1]);
    RequireOn<TranslaeObject>(Ball).LookAtObject = Player;
    co_await Wait(6);
    StopBall();
    if (successcount == 1)
        driving::SuccessSequence(*GM).Schedule("StayinParking", 1.0f);  // the button stays hidden
    else
        Arm(&Foo2BallScrip2::KickBall, "KickBall");
    // Held below the int limit: a count edited in the scene cannot overflow.
    if (successcount < std::numeric_limits<int>::max()) ++successcount;
}

void Foo2BallScrip2::StopBall() {
    RequireOn<RigidBody>(Ball).isKinematic = true;
    RequireOn<TranslaeObject>(Ball).SetEnabled(false);
    Spinner(Ball).SetEnabled(false);
}

void Foo2BallScrip2::PlayKick(const Ref<SceneObject>& who) {
    RequireOn<StateAnimator>(who).Play(KickAnim.name);
}

void Foo2BallScrip2::Arm(void (Foo2BallScrip2::*kick)(), const char* name) {
    if (!ActionButton) return;
    ShowActionButton(*ActionButton, Object(), "Kick");
    Ref<Foo2BallScrip2> self(this);
    // The listener reaches the spot through a Ref, and a fault in the kick is reported as the spot's.
    ActionButton->AddListener([self, kick, name] {
        if (Foo2BallScrip2* spot = self.Get()) spot->GetWorld().Guard(*spot, name, [&] { (spot->*kick)(); });
    });
}

}  // namespace fd
