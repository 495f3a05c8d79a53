#pragma once
// The game's audio layer: one output device, sounds decoded into memory or streamed,
// named channel groups and playing channels, mixed by SDL_mixer on its own thread.
//
// A channel is a handle, not a pointer: a voice index and the generation the voice had
// when the channel started. Stopping a channel, or its sound ending, retires that
// generation, so a handle kept after its sound is gone fails every call with
// InvalidHandle and can never reach a later sound that reuses the voice.
//
// A channel starts paused and is handed to the mixer only when it is unpaused and its
// group is not paused: until then its loop count and volume can change without a single
// sample having been heard. A channel's audible volume is its own volume times its
// group's; a group's paused flag holds its channels back without touching their own
// paused flags, so resuming the group brings back exactly the channels that were not
// paused on their own.
//
// A streamed sound keeps only its file's bytes and is decoded while it plays, through the
// mixer's music stream instead of one of its channels: a long piece then costs neither a
// whole decode when it loads nor its decoded size in memory. The mixer has one music
// stream, so at most one streamed channel lives at a time: starting another retires the one
// before, whether it was heard yet or not. Apart from that a streamed channel is a channel
// like any other (voice, handle, group, volume, pause, loop count, end), and a sound made
// to be decoded whole never goes to the stream.
//
// Only one system can own the device at a time (the mixer is process-wide). Calls return
// a Result; 0 is success and nothing in the layer throws or writes reports of its own. A
// code alone cannot tell a player's bug report why a file did not load, so every failure
// also leaves its reason in words (see LastFailureReason) for the caller to report.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace Platform::Audio {

enum class Result : int {
    Ok = 0,
    DeviceUnavailable = 1,   // no audio driver, or the device would not open
    DeviceInUse = 2,         // another system owns the device
    NotInitialized = 3,      // the system has no device (never opened, or opening failed)
    AlreadyInitialized = 4,  // Initialize on a system that has its device
    InvalidParam = 5,        // null output, foreign sound or group, bad count
    FileNotFound = 6,
    FileBad = 7,            // empty, truncated, or not audio the mixer can read
    InvalidHandle = 8,      // a null channel, or one whose sound was stopped or has ended
    ChannelsExhausted = 9,  // every voice holds a live channel
    AlreadyStarted = 10,    // the loop count of a channel that is already being heard
};

// What the device is opened with. A new sound joins the next buffer the mixer fills, so
// 512 frames (11.6 ms at 44.1 kHz) bound the mixer's share of the delay before a jump is
// heard. Every sound is converted to this format as it loads or, streamed, as it plays.
constexpr int kOutputFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 512;

// Sound modes; a looping sound repeats as often as its channel's loop count asks, any
// other plays once whatever the count. kModeCreateStream streams the sound (see above).
enum Mode : unsigned {
    kModeDefault = 0,
    kModeLoopOff = 1,
    kModeLoopNormal = 2,
    kModeCreateStream = 4,
};
constexpr unsigned kInitNormal = 0;

// Why the last call of this layer that failed did so: the mixer's or SDL's own words when
// one of them refused, this layer's otherwise. It is kept until the next failure, so read
// it right after the call whose Result was not Ok; like that Result, it belongs to the one
// thread that calls the layer.
const std::string& LastFailureReason();
// How many in-memory readers handed to the mixer are still open: one for each streamed
// sound alive, which the mixer reads while it plays, and none besides between loads, or
// every failed load would leak one.
int LiveSoundReaders();

class System;

class Sound {
public:
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();

    const std::string& GetPath() const { return path; }
    bool IsLooping() const { return looping; }
    bool IsStream() const { return stream != nullptr; }
    // Sample frames in the device's format.
    uint32_t GetLengthFrames() const { return lengthFrames; }

private:
    friend class System;
    // What a streamed sound plays from; defined beside the mixer calls.
    struct Stream;

    Sound(System* owner, std::string path, Mix_Chunk* chunk, std::unique_ptr<Stream> stream,
          uint32_t lengthFrames, bool looping);

    System* owner;
    std::string path;
    Mix_Chunk* chunk;                // null for a streamed sound
    std::unique_ptr<Stream> stream;  // null for a sound decoded whole
    uint32_t lengthFrames;
    bool looping;
};

class ChannelGroup {
public:
    ChannelGroup(const ChannelGroup&) = delete;
    ChannelGroup& operator=(const ChannelGroup&) = delete;

    // Clamped to [0, 1]: the mixer cannot amplify.
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;
    const std::string& GetName() const { return name; }

private:
    friend class System;
    ChannelGroup(System* owner, std::string name) : owner(owner), name(std::move(name)) {}

    System* owner;
    std::string name;
    float volume = 1.0f;
    bool paused = false;
};

// A playing (or waiting) sound; a default-made channel is null and every call on it
// fails with InvalidHandle, as do calls on a stopped or finished one.
class Channel {
public:
    Channel() = default;

    bool IsNull() const { return generation == 0; }

    Result Stop();
    Result SetPaused(bool paused);
    Result GetPaused(bool* paused) const;
    // Clamped to [0, 1].
    Result SetVolume(float volume);
    Result GetVolume(float* volume) const;
    // -1 repeats forever, 0 plays once, n plays n + 1 times. Only a channel that has not
    // been heard yet can change it: the mixer fixes the count when it starts a sound.
    Result SetLoopCount(int loopCount);
    Result GetLoopCount(int* loopCount) const;
    // False (with InvalidHandle) once the channel was stopped or its sound has ended.
    Result IsPlaying(bool* playing) const;
    Result GetChannelGroup(ChannelGroup** group) const;
    Result GetCurrentSound(Sound** sound) const;

private:
    friend class System;
    Channel(uint32_t system, int index, uint32_t generation)
        : system(system), index(index), generation(generation) {}

    uint32_t system = 0;
    int index = -1;
    uint32_t generation = 0;
};

class System {
public:
    // Makes a system without a device; Initialize opens it.
    static Result Create(System** system);

    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // Opens the device and gives the mixer `maxChannels` voices.
    Result Initialize(int maxChannels, unsigned flags);
    // Retires the voices whose sounds have ended. Without a device there is nothing to do,
    // so it succeeds: a silent game reports its missing device once, not every frame.
    Result Update();
    // Reads a WAV or OGG file and decodes it whole, or with kModeCreateStream checks it
    // and keeps its bytes to decode while it plays.
    Result CreateSound(const std::string& path, unsigned mode, Sound** sound);
    Result CreateChannelGroup(const std::string& name, ChannelGroup** group);
    // Starts `sound` in `group` (null: the master group, never paused, volume 1).
    Result PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel);
    // Stops every channel, frees the sounds and groups, closes the device and deletes the
    // system: every pointer it handed out is dead afterwards.
    Result Release();

    bool HasDevice() const { return hasDevice; }

private:
    friend class Channel;
    friend class ChannelGroup;

    enum class VoiceState { Free, Waiting, Mixing };
    struct Voice {
        VoiceState state = VoiceState::Free;
        uint32_t generation = 0;  // the live channel's; 0 before the voice was first used
        Sound* sound = nullptr;
        ChannelGroup* group = nullptr;
        float volume = 1.0f;
        int loopCount = -1;
        bool paused = false;
    };

    System();
    ~System();

    // The system that owns the device when `channel` is live on it; null when the handle
    // is null or stale.
    static System* LiveOwner(const Channel& channel);
    // Retires a voice whose sound the mixer has finished; true when it did.
    bool RetireIfEnded(int index);
    void Free(int index);
    // Retires the streamed channel, if one lives, so the stream is free for another.
    void FreeStream();
    Result LoadStream(std::vector<unsigned char> data, std::unique_ptr<Sound::Stream>* stream,
                      uint32_t* frames);
    // Brings the mixer in line with a voice's paused flags and volume.
    Result Sync(int index);
    // Hands a waiting voice's sound to its mixer channel or to the stream; the mixer's
    // answer, below 0 when it refused.
    int Start(int index, int loops);
    void ApplyGroup(const ChannelGroup* group);
    int MixerVolume(const Voice& voice) const;
    bool HeldBack(const Voice& voice) const;

    uint32_t serial;
    bool hasDevice = false;
    std::vector<Voice> voices;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<ChannelGroup>> groups;
    std::unique_ptr<ChannelGroup> master;
};

}  // namespace Platform::Audio
