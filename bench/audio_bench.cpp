// What sound costs: the delay from PlaySound to the first sample of the sound leaving the
// mixer, and the game thread's price for starting a sound and for a frame's update.
//
// The delay is measured on SDL's disk driver, which writes each mixed buffer to a file as
// soon as it is mixed and then waits one buffer's time, as a sound card would take it: the
// time from the call until a non-silent sample reaches the file is the mixer's share of the
// delay a player hears (a real device adds its own buffering on top). The costs are
// measured on the dummy driver, which mixes in real time into nothing.
//
// Starting the sound system is measured on the game's own sound files, since what it costs
// depends on how long and how compressed they are: its CPU time is the game thread's,
// which is what holds back the first frame of the splash.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Engine/EventManager.h"
#include "Engine/Trace.h"
#include "Platform/Audio.h"
#include "Platform/Paths.h"
#include "ToneWav.h"

namespace {

using AudioTestSupport::kRate;
constexpr int kToneFrames = kRate / 10;
constexpr int16_t kToneAmplitude = 12000;
constexpr size_t kFrameBytes = 4;  // 16-bit stereo, as the audio layer opens the device
std::string folder;

// The mixer reads the format from the content, so the three themes can be WAV data too.
void WriteSounds() {
    mkdir("Sounds", 0755);
    const std::string tone = AudioTestSupport::SineWav(kToneFrames, kToneAmplitude);
    for (const SoundFile& file : kSoundFiles) {
        std::ofstream(Platform::ResolvePath(SoundFilePath(file)), std::ios::binary) << tone;
    }
}

// A sound system started on `driver`, as the engine starts it.
class RunningSoundSystem {
public:
    explicit RunningSoundSystem(const char* driver, const std::string& diskFile = "") {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
        sound = std::make_unique<SoundSystem>("Sound", "SoundSystem");
        sound->Initialize();
        ResolveConnects();
    }
    ~RunningSoundSystem() {
        sound->Shutdown();
        sound.reset();
        ResolveDisconnects();
    }
    std::unique_ptr<SoundSystem> sound;
};

size_t FramesIn(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    return file ? static_cast<size_t>(file.tellg()) / kFrameBytes : 0;
}

// The first frame at or after `from` whose left sample is not silent, or 0 if none yet.
size_t FirstSoundFrom(const std::string& path, size_t from) {
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(from * kFrameBytes));
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    for (size_t frame = 0; (frame + 1) * kFrameBytes <= bytes.size(); ++frame) {
        if (bytes[frame * kFrameBytes] != 0 || bytes[frame * kFrameBytes + 1] != 0) {
            return from + frame;
        }
    }
    return 0;
}

void WaitForFrames(const std::string& path, size_t frames) {
    for (int poll = 0; poll < 100000 && FramesIn(path) < frames; ++poll) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void BM_PlaySoundToFirstSample(benchmark::State& state) {
    const std::string output = folder + "/out.raw";
    RunningSoundSystem running("disk", output);
    WaitForFrames(output, 4 * Platform::Audio::kBufferFrames);
    double framesAfterMark = 0.0;
    for (auto _ : state) {
        const size_t mark = FramesIn(output);
        const auto start = std::chrono::steady_clock::now();
        running.sound->PlaySound(SoundParams{SoundNames::kSkyJump, 1, 0, 1.0f});
        size_t first = 0;
        for (int poll = 0; poll < 100000 && first == 0; ++poll) {
            first = FirstSoundFrom(output, mark);
            if (first == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        framesAfterMark += static_cast<double>(first - mark);
        running.sound->StopChannel(1);
        WaitForFrames(output, FramesIn(output) + 2 * Platform::Audio::kBufferFrames);
    }
    // Where in the stream the sound began, counted from the frames already written when
    // PlaySound was called.
    state.counters["frames_after_call"] =
        benchmark::Counter(framesAfterMark, benchmark::Counter::kAvgIterations);
}

void BM_PlaySound(benchmark::State& state) {
    RunningSoundSystem running("dummy");
    // Cycling through the effect slots: from the second round on, each call also cuts the
    // sound its slot played before, as in the game.
    const SoundParams params[] = {
        {SoundNames::kSkyJump, 1, 0, 0.5f},
        {SoundNames::kJayJump, 2, 0, 0.5f},
        {SoundNames::kBounce, 3, 0, 0.5f},
        {SoundNames::kUIBack, 4, 0, 0.5f},
    };
    running.sound->PlaySound(params[0]);
    bool playing = false;
    running.sound->GetChannel(params[0].slot).IsPlaying(&playing);
    if (!playing) {
        state.SkipWithError("no sound started: the figures would be of the refusal");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        running.sound->PlaySound(params[next]);
        next = (next + 1) % 4;
    }
}

void BM_UpdateWithFiveSlotsBusy(benchmark::State& state) {
    RunningSoundSystem running("dummy");
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        running.sound->PlaySound(SoundParams{kSoundFiles[slot].name, slot, -1, 0.5f});
    }
    SystemManagement::UpdateSystemsEvent event;
    for (auto _ : state) {
        running.sound->Update(&event);
    }
}

// Opening the device, loading the game's 24 sounds and making the groups, then releasing
// it all, as a launch and a quit do.
void BM_InitializeWithGameSounds(benchmark::State& state) {
    const std::filesystem::path gameFolder = std::filesystem::path(folder) / "game";
    if (!std::filesystem::exists(gameFolder)) {
        std::filesystem::create_directories(gameFolder);
        std::filesystem::create_directory_symlink(std::string(LOUDMERE_DATA_DIR) + "/Sounds",
                                                  gameFolder / "Sounds");
    }
    std::filesystem::current_path(gameFolder);
    size_t loaded = 0;
    for (auto _ : state) {
        RunningSoundSystem running("dummy");
        loaded = running.sound->GetSounds().size();
    }
    std::filesystem::current_path(folder);
    if (loaded != kSoundFiles.size()) {
        state.SkipWithError("not every sound loaded: the figures would be of the refusals");
    }
}

BENCHMARK(BM_PlaySoundToFirstSample)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWithFiveSlotsBusy);
BENCHMARK(BM_InitializeWithGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TraceDebug::Initialize(0);
    char scratch[] = "/tmp/loudmere-bench-XXXXXX";
    if (!mkdtemp(scratch)) {
        return 1;
    }
    folder = scratch;
    std::filesystem::current_path(folder);
    WriteSounds();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
