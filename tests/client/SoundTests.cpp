// The made sounds, and the mixer playing what the game's audio sources play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ClientHarness.h"
#include "client/Mixer.h"
#include "client/Synth.h"
#include "engine/media/AudioSource.h"
#include "packages/vehicle/CarController.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

using client::Sound;

TEST(Synth, ClipNamesPickTheirSoundByTheWordsInThem) {
    const std::pair<const char*, Sound> cases[] = {
        {"DoorBell", Sound::DoorBell},
        {"door_open", Sound::DoorBell},
        {"WashingMachine", Sound::WashingMachine},
        {"CarEngine", Sound::EngineHum},
        {"LevelComplete", Sound::Success},
        {"win", Sound::Success},
        {"Horn", Sound::Horn},
        {"ButtonClick", Sound::Click},
        {"", Sound::Click},
    };
    for (const auto& [name, sound] : cases) EXPECT_EQ(client::SoundFor(name), sound) << name;
}

TEST(Synth, EverySoundIsHeardAndStartsAndEndsInSilence) {
    for (Sound s : {Sound::Click, Sound::DoorBell, Sound::WashingMachine, Sound::EngineHum, Sound::Success,
                    Sound::Horn}) {
        const auto samples = client::Synthesize(s, 22050);
        ASSERT_GT(samples.size(), 1000u);
        int peak = 0;
        for (auto v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << static_cast<int>(s);
        EXPECT_LT(std::abs(samples.front()), 600) << static_cast<int>(s);
        // The hum loops: its last sample leads into its first as any two neighbours do.
        EXPECT_LT(std::abs(samples.back() - (s == Sound::EngineHum ? samples.front() : 0)), 1500)
            << static_cast<int>(s);
    }
    EXPECT_GT(client::Synthesize(Sound::DoorBell, 22050).size(),
              20 * client::Synthesize(Sound::Click, 22050).size());
}

TEST(Synth, TheLiveHumChangesPitchWithoutAJumpAndIsSilentAtNoVolume) {
    std::vector<std::int16_t> a(512), b(512);
    double phase = 0.0;
    client::RenderHum(a.data(), 512, 44100, 1.0f, 1.0f, phase);
    client::RenderHum(b.data(), 512, 44100, 1.8f, 1.0f, phase);
    EXPECT_LT(std::abs(b.front() - a.back()), 1500);
    std::vector<std::int16_t> quiet(256);
    client::RenderHum(quiet.data(), 256, 44100, 1.0f, 0.0f, phase);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](std::int16_t v) { return v == 0; }));
}

TEST(Mixer, AClipAnAudioSourcePlaysIsStartedOnTheSoundDevice) {
    // SDL's dummy device takes the sound and plays it to nowhere: the mixer runs as it would on a speaker.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = client::Mixer::Open(error);
    ASSERT_TRUE(mixer) << error;
    {
        WorldFixture f;
        f.world.AddSystem<client::MixerSink>(*mixer);
        AudioSource& source = f.world.CreateObject("Door").AddComponent<AudioSource>();
        source.volume = 0.5f;
        source.PlayOneShot({"DoorBell", 1.6f});
        source.PlayOneShot({"Click", 0.1f}, 0.0f);
    }
    EXPECT_EQ(mixer->Started(), 2);
    EXPECT_GE(mixer->Playing(), 1) << "the bell rings for more than a second";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(Mixer, ALoopingSourceSoundsUntilItStopsOrItsObjectGoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = client::Mixer::Open(error);
    ASSERT_TRUE(mixer) << error;
    WorldFixture f;
    f.world.AddSystem<client::MixerSink>(*mixer);
    auto machine = [&](const char* name) -> AudioSource& {
        AudioSource& s = f.world.CreateObject(name).AddComponent<AudioSource>();
        s.clip = {"WashingMachine", 2.5f};
        s.loop = true;
        s.Play();
        return s;
    };
    AudioSource& first = machine("Washer1");
    AudioSource& second = machine("Washer2");
    f.StepSeconds(1.0);  // each washer loops on a channel of its own
    EXPECT_EQ(mixer->Loops(), 2u);
    EXPECT_EQ(mixer->Playing(), 2);
    first.Stop();
    f.world.Destroy(second.Object());
    f.Step(2);
    EXPECT_EQ(mixer->Loops(), 0u);
    EXPECT_EQ(mixer->Playing(), 0);
}

TEST(Mixer, TheEngineHumFollowsTheDrivenCarAndStopsWhenItsControllerIsOff) {
    FD_NEED_X_SERVER();
    WindowedRun run("WalkTest");
    ASSERT_EQ(run.Error(), "");
    client::Mixer* mixer = run.Host().GetMixer();
    ASSERT_NE(mixer, nullptr) << "the dummy sound device is there under the test X server";
    CarController* car = run.Obj("Car").GetComponent<CarController>();
    run.GetWorld().GetInput().SetAxis(InputAxis::CarThrottle, 1.0f);
    run.Frames(90);
    EXPECT_GT(car->EnginePitch(), car->minPitch);
    EXPECT_FLOAT_EQ(mixer->EnginePitch(), car->EnginePitch());
    EXPECT_FLOAT_EQ(mixer->EngineVolume(), car->EngineVolume());
    EXPECT_GT(mixer->EngineVolume(), 0.0f);
    car->SetEnabled(false);
    run.Frames(2);
    EXPECT_EQ(mixer->EngineVolume(), 0.0f);
}

}  // namespace
}  // namespace fd::test
