// The made sounds, and the mixer playing what the game's audio sources play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "ClientHarness.h"
#include "client/Mixer.h"
#include "client/Synth.h"
#include "client/VoiceMixer.h"
#include "engine/media/AudioSource.h"
#include "packages/vehicle/CarController.h"
#include "engine/store/Options.h"
#include "engine/store/SettingsStore.h"
#include "support/Recorder.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd::test {
namespace {

using client::Sound;

// The table fixes which word wins when a name holds several: "DoorBell" also contains "Door" yet
// must give the bell, and "FootstepGrass" must give the grass step while plain "Footstep" falls to
// the floor. Lower-case names such as "door_open" and "win" are matched too, and an empty name
// yields the click.
TEST(Synth, ClipNamesPickTheirSoundByTheWordsInThem) {
    const std::pair<const char*, Sound> cases[] = {
        {"DoorBell", Sound::DoorBell},
        {"door_open", Sound::Door},
        {"WashingMachine", Sound::WashingMachine},
        {"CarEngine", Sound::EngineHum},
        {"LevelComplete", Sound::Success},
        {"LevelFailed", Sound::Failure},
        {"win", Sound::Success},
        {"Horn", Sound::Horn},
        {"TvOn", Sound::Tv},
        {"ButtonClick", Sound::Click},
        {"Tap", Sound::Tap},
        {"FootstepGrass", Sound::StepGrass},
        {"StepRoad", Sound::StepRoad},
        {"Footstep", Sound::StepFloor},
        {"MusicMenu", Sound::MenuMusic},
        {"MusicHouse", Sound::HouseMusic},
        {"MusicOutdoor", Sound::OutdoorMusic},
        {"MusicParty", Sound::PartyMusic},
        {"", Sound::Click},
    };
    for (const auto& [name, sound] : cases) EXPECT_EQ(client::SoundFor(name), sound) << name;
}

TEST(Synth, EverySoundIsHeardAndStartsAndEndsInSilenceOrLoopsWithoutASeam) {
    for (Sound s : client::cAllSounds) {
        const auto samples = client::Synthesize(s, 22050);
        // An ASSERT, not an EXPECT, because front() and back() below need a sample to read. At
        // 22050 samples a second, 1000 samples are about 45 ms.
        ASSERT_GT(samples.size(), 1000u);
        int peak = 0;
        for (auto v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 4000) << static_cast<int>(s);
        // Sounds outside this condition are held to the one-shot rule, the washing machine
        // included, although a source may loop it: they must both begin and end near zero.
        const bool loops = s == Sound::EngineHum || client::IsMusic(s);
        if (!loops) {
            EXPECT_LT(std::abs(samples.front()), 600) << static_cast<int>(s);
        }
        // A loop's last sample leads into its first as any two neighbours do.
        EXPECT_LT(std::abs(samples.back() - (loops ? samples.front() : 0)), 1500) << static_cast<int>(s);
    }
    // Both are made at the same rate, so the ratio of sample counts is a ratio of lengths.
    EXPECT_GT(client::Synthesize(Sound::DoorBell, 22050).size(),
              20 * client::Synthesize(Sound::Click, 22050).size());
    // Each music is bars long, not a jingle, and sits under the game's sounds.
    for (Sound s : {Sound::MenuMusic, Sound::HouseMusic, Sound::OutdoorMusic, Sound::PartyMusic}) {
        const auto music = client::Synthesize(s, 22050);
        // 220,500 samples, ten seconds at this rate; the peak limit below is about 61% of the
        // 16-bit full scale of 32767.
        EXPECT_GT(music.size(), 10u * 22050u) << static_cast<int>(s);
        int peak = 0;
        for (auto v : music) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 20000) << static_cast<int>(s);
    }
}

// ---- the voice mixer, apart from any device

client::Samples Sine(double freq, int rate, double seconds, double level) {
    // Callers that loop the result pick a length holding whole cycles, such as 200 Hz for 0.25 s:
    // 2000 samples at rate 8000, exactly 50 cycles. The wrap then joins smoothly, and a large step
    // found by MaxStep comes from the mixer and not from the test's own sound.
    std::vector<std::int16_t> s(static_cast<size_t>(seconds * rate));
    // A level of 1 peaks at 32767, the most an int16 holds; a level above that would not fit the
    // cast.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(level * 32767.0 * std::sin(2.0 * M_PI * freq * static_cast<double>(i) / rate)));
    return std::make_shared<const std::vector<std::int16_t>>(std::move(s));
}

// Counts the steps from below zero to zero or above, one for each cycle of a pure sine, so over
// one second the count is the frequency. A sine that begins at 0 has no negative sample before its
// first rise, so the count can fall one short, which is why the callers allow a small margin.
// Empty input gives 0.
int UpwardCrossings(const std::vector<std::int16_t>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// The subtraction is done in int, so even a swing from -32768 to 32767 gives 65535 without
// overflow.
int MaxStep(const std::vector<std::int16_t>& s) {
    int most = 0;
    for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
    return most;
}

// Three blocks of one second follow the same voice: as started, at double pitch, then at volume 0.
// Each change is made between two Render calls, so any glide falls inside the next block, where
// MaxStep looks for a jump.
TEST(VoiceMixer, ALoopSoundsAtItsPitchAndAChangeOfPitchOrVolumeGlidesWithoutAJump) {
    constexpr int rate = 8000;
    client::VoiceMixer mix(rate);
    const int id = mix.Start(Sine(100.0, rate, 1.0, 0.5), 1.0f, 1.0f, true, client::Bus::Sound);
    std::vector<std::int16_t> a(rate), b(rate), c(rate);
    mix.Render(a.data(), rate);
    // The volume comes before the pitch in Set: this call doubles the pitch, and the later one
    // with 0 first silences the voice.
    mix.Set(id, 1.0f, 2.0f);
    mix.Render(b.data(), rate);
    EXPECT_NEAR(UpwardCrossings(a), 100, 2);
    EXPECT_NEAR(UpwardCrossings(b), 200, 2) << "twice the pitch, twice the cycles in the same time";
    EXPECT_FLOAT_EQ(mix.PitchOf(id), 2.0f);
    // The largest step between neighbours of a 200 Hz sine at half scale is about 2600; a jump in the
    // picture would show far above that.
    EXPECT_LT(MaxStep(b), 3200);
    mix.Set(id, 0.0f, 2.0f);
    mix.Render(c.data(), rate);
    EXPECT_LT(MaxStep(c), 3200);
    EXPECT_EQ(c.back(), 0) << "faded to silence over the block";
    EXPECT_TRUE(mix.IsPlaying(id)) << "a loop at volume 0 goes on";
}

TEST(VoiceMixer, OneShotsEndAtTheirLastSampleAndAStoppedLoopFadesOut) {
    constexpr int rate = 8000;
    client::VoiceMixer mix(rate);
    // The shot is 800 samples and the loop 2000, while each Render asks for 4000: the shot runs
    // out inside the first block and the loop goes through twice.
    const int shot = mix.Start(Sine(300.0, rate, 0.1, 0.5), 1.0f, 1.0f, false, client::Bus::Sound);
    const int loop = mix.Start(Sine(200.0, rate, 0.25, 0.5), 1.0f, 1.0f, true, client::Bus::Sound);
    std::vector<std::int16_t> out(rate / 2);
    mix.Render(out.data(), rate / 2);
    EXPECT_FALSE(mix.IsPlaying(shot));
    EXPECT_TRUE(mix.IsPlaying(loop)) << "a loop goes on past its end";
    mix.Stop(loop);
    // Stop takes effect on IsPlaying at once, before the fade has been rendered; the next Render
    // carries the fade, and only after it is Playing() checked for 0.
    EXPECT_FALSE(mix.IsPlaying(loop));
    mix.Render(out.data(), rate / 2);
    EXPECT_LT(MaxStep(out), 3000) << "the stop fades instead of cutting (a 200 Hz sine steps by 2,600 at most)";
    EXPECT_EQ(out.back(), 0);
    EXPECT_EQ(mix.Playing(), 0);
    // An empty sound starts no voice, and Start returns 0 in place of an id.
    EXPECT_EQ(mix.Start(std::make_shared<const std::vector<std::int16_t>>(), 1.0f, 1.0f, false, client::Bus::Sound), 0);
}

TEST(VoiceMixer, ManyLoudSoundsAtOnceStayBelowFullScale) {
    constexpr int rate = 8000;
    client::VoiceMixer mix(rate);
    // Sixteen full-scale sines from 110 to 1760 Hz, even k on the sound bus and odd k on the music
    // bus, so the limit has to hold for the sum of both buses and not for each alone.
    for (int k = 0; k < 16; ++k)
        mix.Start(Sine(110.0 * (k + 1), rate, 1.0, 1.0), 1.0f, 1.0f, true, k % 2 ? client::Bus::Music : client::Bus::Sound);
    std::vector<std::int16_t> out(2 * rate);
    mix.Render(out.data(), 2 * rate);
    // The ceiling is a fraction of full scale; the extra 1 leaves room for rounding to a whole
    // sample.
    EXPECT_LE(mix.Peak(), static_cast<int>(client::VoiceMixer::cCeiling * 32767.0f) + 1);
    EXPECT_GT(mix.Peak(), 20000) << "limited, not silenced";
}

TEST(VoiceMixer, ABusAtVolumeZeroIsSilentWhileTheOtherPlays) {
    constexpr int rate = 8000;
    client::VoiceMixer mix(rate);
    mix.Start(Sine(220.0, rate, 1.0, 0.5), 1.0f, 1.0f, true, client::Bus::Music);
    mix.SetBusVolume(client::Bus::Music, 0.0f);
    std::vector<std::int16_t> out(rate);
    mix.Render(out.data(), rate);  // the first block glides down
    mix.Render(out.data(), rate);
    // The second Render overwrote the whole buffer, so the glide of the first block is not in what
    // is checked here.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 0; }));
    mix.Start(Sine(440.0, rate, 1.0, 0.5), 1.0f, 1.0f, true, client::Bus::Sound);
    mix.Render(out.data(), rate);
    EXPECT_NEAR(UpwardCrossings(out), 440, 3) << "only the sound bus is heard";
}

TEST(Mixer, AClipAnAudioSourcePlaysIsStartedOnTheSoundDevice) {
    // SDL's dummy device takes the sound and plays it to nowhere: the mixer runs as it would on a speaker.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Result<std::unique_ptr<client::Mixer>> opened = client::Mixer::Open();
    ASSERT_TRUE(opened) << opened.Error();
    // The mixer is declared ahead of the world because MixerSink is given a reference to it:
    // locals are destroyed in reverse order, so the world and its systems go first.
    std::unique_ptr<client::Mixer> mixer = std::move(opened).Value();
    {
        // The inner scope ends the world before the checks, so the bell has to go on sounding
        // without the source that played it.
        WorldFixture f;
        f.world.AddSystem<client::MixerSink>(*mixer);
        AudioSource& source = f.world.CreateObject("Door").AddComponent<AudioSource>();
        source.volume = 0.5f;
        source.PlayOneShot({"DoorBell", 1.6f});
        // Played at volume 0, this click still counts as started, which makes the expected total
        // 2.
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
    Result<std::unique_ptr<client::Mixer>> opened = client::Mixer::Open();
    ASSERT_TRUE(opened) << opened.Error();
    std::unique_ptr<client::Mixer> mixer = std::move(opened).Value();
    WorldFixture f;
    f.world.AddSystem<client::MixerSink>(*mixer);
    // The return type is spelled out because a lambda would otherwise deduce a plain AudioSource
    // and return a copy, not the component in the world.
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
    // Two ways for a loop to end: one source is stopped, the other loses its object. `second` must
    // not be used after the Destroy.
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
    AudioSource* engine = run.Obj("Car").GetComponent<AudioSource>();
    ASSERT_NE(engine, nullptr);
    run.GetWorld().GetInput().SetAxis(InputAxis::CarThrottle, 1.0f);
    run.Frames(20);
    const float early = mixer->LoopPitch(*engine);
    run.Frames(70);
    EXPECT_GT(car->EnginePitch(), car->minPitch);
    // Not merely close: the loop's pitch has to be the controller's own value at the end of the
    // frame.
    EXPECT_FLOAT_EQ(mixer->LoopPitch(*engine), car->EnginePitch());
    EXPECT_GT(mixer->LoopPitch(*engine), early) << "the pitch rises with the speed";
    car->SetEnabled(false);
    run.Frames(2);
    EXPECT_EQ(mixer->LoopPitch(*engine), 0.0f) << "out of the car, no engine";
    EXPECT_EQ(mixer->Loops(), 0u);
}

TEST(Mixer, TheVolumesComeFromTheSettingsAndZeroSilences) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Result<std::unique_ptr<client::Mixer>> opened = client::Mixer::Open();
    ASSERT_TRUE(opened) << opened.Error();
    std::unique_ptr<client::Mixer> mixer = std::move(opened).Value();
    TempDir dir;
    std::vector<std::string> warnings;
    SettingsStore settings = SettingsStore::Open(dir.path, warnings);
    SettingsStore* store = &settings;
    WorldFixture f;
    f.world.SetStore(store);
    f.world.AddSystem<client::MixerSink>(*mixer);
    f.Step(1);
    // The settings hold percentages and the mixer fractions, hence the division by 100.
    EXPECT_FLOAT_EQ(mixer->MusicVolume(), options::cMusicVolume.fallback / 100.0f) << "absent keys: the defaults";
    EXPECT_FLOAT_EQ(mixer->SoundVolume(), options::cSoundVolume.fallback / 100.0f);
    store->SetInt(options::cMusicVolume.key, 0);
    store->SetInt(options::cSoundVolume.key, 40);
    // A changed setting is looked for after a step of the world, not straight after SetInt.
    f.Step(1);
    EXPECT_EQ(mixer->MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(mixer->SoundVolume(), 0.4f);
    store->SetInt(options::cSoundVolume.key, 1000);
    f.Step(1);
    EXPECT_FLOAT_EQ(mixer->SoundVolume(), 1.0f) << "held to 100";
}

// A player turns the sound and the music down to nothing on the settings screen; the next run starts
// from the saved settings and the window's mixer gives its device nothing but silence, until the
// volume comes back.
TEST(Mixer, VolumesTurnedToZeroOnTheSettingsScreenAreKeptAndSilenceTheNextRun) {
    TempDir dir;
    const auto data = dir.path / "data";
    const auto script = dir.path / "quiet.script";
    {
        // The first time is absolute and those with + count from the line before: 8.5 s, twenty
        // clicks 0.1 s apart, then 0.5 s more, so the script quits at about 11 s, inside the 20
        // seconds allowed. The scope closes the file, and so flushes it, before the run reads it.
        std::ofstream out(script);
        out << "8.5 click MainCanvas/SettingsButton\n";
        for (int i = 0; i < 10; ++i) out << "+0.1 click SettingsCanvas/SoundDown\n";
        for (int i = 0; i < 10; ++i) out << "+0.1 click SettingsCanvas/MusicDown\n";
        out << "+0.5 quit\n";
    }
    TracedRun first;
    RunEnvironment env;
    env.sceneDir = std::filesystem::path(FD_CONTENT_DIR) / "scenes";
    ASSERT_EQ(first.Go({"--headless", "--scene", "MainMenu", "--data-dir", data.string(), "--script", script.string(),
                        "--seconds", "20"},
                       env),
              0)
        << first.err.str();

    std::vector<std::string> warnings;
    // Opened afresh from the run's data directory, so the zeros read here were saved to disk and
    // are not left over in memory.
    SettingsStore store = SettingsStore::Open(data, warnings);
    EXPECT_EQ(options::cSoundVolume.Read(store), 0);
    EXPECT_EQ(options::cMusicVolume.Read(store), 0);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Result<std::unique_ptr<client::Mixer>> opened = client::Mixer::Open();
    ASSERT_TRUE(opened) << opened.Error();
    std::unique_ptr<client::Mixer> mixer = std::move(opened).Value();
    WorldFixture f;
    f.world.SetStore(&store);
    f.world.AddSystem<client::MixerSink>(*mixer);
    // The step comes before anything is played, so the saved zeros are already in force when the
    // first sample is rendered; the peak is expected to be exactly 0.
    f.Step(1);
    AudioSource& bell = f.world.CreateObject("Door").AddComponent<AudioSource>();
    AudioSource& music = f.world.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = {"MusicMenu", 0.0f};
    music.loop = true;
    music.Play();
    bell.PlayOneShot({"DoorBell", 1.6f});
    // The sound device runs in real time, not with the world's steps, so the test has to wait for
    // it to take some sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(mixer->Started(), 2) << "both were played";
    EXPECT_EQ(mixer->Peak(), 0) << "and not a sample was heard";

    store.SetInt(options::cSoundVolume.key, 100);
    f.Step(1);
    // The bell is played anew after the step that brings in the new volume, so its loud start
    // falls within the wait.
    bell.PlayOneShot({"DoorBell", 1.6f});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GT(mixer->Peak(), 1000) << "the bell rings once the sound is up again";
}

}  // namespace
}  // namespace fd::test
