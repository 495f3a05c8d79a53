#include "Platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace Platform::Audio {

namespace {
// The mixer is process-wide, so one system at a time owns it; handles find it here.
System* deviceOwner = nullptr;
uint32_t nextSerial = 1;

// What LastFailureReason answers; empty until the first failure.
std::string lastFailureReason;

// This layer's own reasons, for the failures it finds before the mixer is asked.
constexpr const char* kNowhereToStore = "nowhere to store the result";
constexpr const char* kDeviceInUse = "another audio system has the device";
constexpr const char* kDeviceAlreadyOpen = "the device is already open";
constexpr const char* kTooFewVoices = "fewer than one voice asked for";
constexpr const char* kNoDevice = "no audio device is open";
constexpr const char* kNoSuchFile = "no such file";
constexpr const char* kUnreadableFile = "the file could not be read";
constexpr const char* kEmptyFile = "the file is empty";
constexpr const char* kOggCutShort = "the Ogg stream is cut short";
constexpr const char* kWavCutShort = "the WAV data is cut short";
constexpr const char* kNoSamples = "the file holds no samples";
constexpr const char* kNoSound = "no sound given";
constexpr const char* kForeignObject = "the sound or group belongs to another audio system";
constexpr const char* kNoVoiceFree = "every voice holds a live channel";
constexpr const char* kDeadChannel = "the channel was never started, was stopped or has ended";
constexpr const char* kBadLoopCount = "a loop count below -1";
constexpr const char* kAlreadyHeard = "the channel is already being heard";
// SDL keeps one error text for itself and the mixer; it should never be empty after a
// refusal, but a report with an empty reason would read as a fault of its own.
constexpr const char* kSilentRefusal = "the mixer gave no reason";

// Assigned from the C string into the kept text, whose storage then only grows: a
// refusal the game expects every frame (stopping a slot whose sound has ended) costs no
// allocation.
Result Fail(Result result, const char* reason) {
    lastFailureReason = reason;
    return result;
}

// The mixer's words for what it has just refused (it shares SDL's error text).
Result FailInMixer(Result result) {
    const char* reason = Mix_GetError();
    return Fail(result, reason && *reason ? reason : kSilentRefusal);
}

// A WAV whose data chunk is shorter than its header says is refused rather than played
// cut short; a wrong RIFF size alone (common in the wild) is tolerated.
constexpr const char* kWaveTruncation = "strict";

float Clamp01(float value) {
    // Written so that NaN lands on 0.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// Ogg pages: "OggS", version, header type, granule (8), serial (4), sequence (4),
// checksum (4), segment count, then the segment table and the body.
constexpr size_t kOggHeaderSize = 27;
constexpr size_t kOggTypeOffset = 5;
constexpr size_t kOggSegmentCountOffset = 26;
constexpr unsigned char kOggEndOfStream = 0x04;

bool StartsWithOggPage(const std::vector<unsigned char>& data, size_t at) {
    return data.size() >= at + 4 && data[at] == 'O' && data[at + 1] == 'g' && data[at + 2] == 'g' &&
           data[at + 3] == 'S';
}

// Whether an Ogg file's pages run unbroken to its end and the last one closes the stream.
// The decoder would otherwise hand back whatever came before the cut, or nothing at all.
bool OggIsComplete(const std::vector<unsigned char>& data) {
    size_t at = 0;
    unsigned char lastType = 0;
    while (at < data.size()) {
        if (!StartsWithOggPage(data, at) || data.size() < at + kOggHeaderSize) {
            return false;
        }
        const size_t segments = data[at + kOggSegmentCountOffset];
        if (data.size() < at + kOggHeaderSize + segments) {
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += data[at + kOggHeaderSize + i];
        }
        lastType = data[at + kOggTypeOffset];
        at += kOggHeaderSize + segments + body;
    }
    return at == data.size() && (lastType & kOggEndOfStream) != 0;
}

// RIFF WAV: "RIFF", size (4), "WAVE", then chunks of an id (4), a little-endian size (4)
// and a body padded to an even length.
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kRiffChunkHeaderSize = 8;

bool HasTag(const std::vector<unsigned char>& data, size_t at, const char* tag) {
    return data.size() >= at + 4 && std::equal(tag, tag + 4, data.begin() + at);
}

bool IsRiffWave(const std::vector<unsigned char>& data) {
    return HasTag(data, 0, "RIFF") && HasTag(data, 8, "WAVE");
}

// What is wrong with a WAV's samples, or null: cut shorter than its data chunk's size
// says, or none at all. A stream's decoder would play a cut file as far as it goes, and
// the mixer words an empty one differently for each way of playing it; the layer refuses
// both itself, whichever way the sound is to be played. A file without a data chunk is
// left to the mixer to refuse.
const char* WavFault(const std::vector<unsigned char>& data) {
    size_t at = kRiffHeaderSize;
    while (at + kRiffChunkHeaderSize <= data.size()) {
        const size_t size =
            static_cast<size_t>(data[at + 4]) | static_cast<size_t>(data[at + 5]) << 8 |
            static_cast<size_t>(data[at + 6]) << 16 | static_cast<size_t>(data[at + 7]) << 24;
        const size_t body = at + kRiffChunkHeaderSize;
        if (HasTag(data, at, "data")) {
            return data.size() < body + size ? kWavCutShort : (size == 0 ? kNoSamples : nullptr);
        }
        at = body + size + (size & 1);
    }
    return nullptr;
}

Result ReadWholeFile(const std::string& path, std::vector<unsigned char>* data) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return Fail(Result::FileNotFound, kNoSuchFile);
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return Fail(Result::FileNotFound, kUnreadableFile);
    }
    const std::streamoff size = file.tellg();
    if (size <= 0) {
        return Fail(Result::FileBad, kEmptyFile);
    }
    data->resize(static_cast<size_t>(size));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(data->data()), size);
    if (!file) {
        return Fail(Result::FileBad, kUnreadableFile);
    }
    return Result::Ok;
}

// Sounds are decoded from memory through SDL's own memory reader, whose close is
// wrapped to count the readers alive. The mixer is handed it without the duty to free it
// (whether the mixer frees a reader on a failed load has varied with its paths and
// versions): the layer always closes it itself once the mixer is done, so no failed load
// can leave one behind.
int liveReaders = 0;
int (*closeMemoryReader)(SDL_RWops* ops) = nullptr;

int CloseCountedReader(SDL_RWops* ops) {
    --liveReaders;
    return closeMemoryReader(ops);
}

SDL_RWops* OpenReader(const std::vector<unsigned char>& data) {
    SDL_RWops* ops = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!ops) {
        return nullptr;
    }
    closeMemoryReader = ops->close;
    ops->close = CloseCountedReader;
    ++liveReaders;
    return ops;
}
}  // namespace

int LiveSoundReaders() {
    return liveReaders;
}

const std::string& LastFailureReason() {
    return lastFailureReason;
}

// ---------------------------------------------------------------------------------------
// Sound

// The mixer reads a stream from memory on its own thread while it plays: a busy or slow
// disk then cannot starve the output, and the bytes heard are the bytes that were checked.
struct Sound::Stream {
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    explicit Stream(std::vector<unsigned char> bytes) : data(std::move(bytes)) {}
    // The music first: the mixer may read from the reader until it is freed.
    ~Stream() {
        if (music) {
            Mix_FreeMusic(music);
        }
        if (reader) {
            SDL_RWclose(reader);
        }
    }

    std::vector<unsigned char> data;
    SDL_RWops* reader = nullptr;
    Mix_Music* music = nullptr;
};

Sound::Sound(System* owner, std::string path, Mix_Chunk* chunk, std::unique_ptr<Stream> stream,
             uint32_t lengthFrames, bool looping)
    : owner(owner),
      path(std::move(path)),
      chunk(chunk),
      stream(std::move(stream)),
      lengthFrames(lengthFrames),
      looping(looping) {}

Sound::~Sound() {
    Mix_FreeChunk(chunk);
}

// ---------------------------------------------------------------------------------------
// ChannelGroup

Result ChannelGroup::SetVolume(float newVolume) {
    volume = Clamp01(newVolume);
    owner->ApplyGroup(this);
    return Result::Ok;
}

Result ChannelGroup::GetVolume(float* out) const {
    if (!out) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *out = volume;
    return Result::Ok;
}

Result ChannelGroup::SetPaused(bool newPaused) {
    paused = newPaused;
    owner->ApplyGroup(this);
    return Result::Ok;
}

Result ChannelGroup::GetPaused(bool* out) const {
    if (!out) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *out = paused;
    return Result::Ok;
}

// ---------------------------------------------------------------------------------------
// Channel

Result Channel::Stop() {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    owner->Free(index);
    return Result::Ok;
}

Result Channel::SetPaused(bool paused) {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    owner->voices[index].paused = paused;
    return owner->Sync(index);
}

Result Channel::GetPaused(bool* paused) const {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (!paused) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *paused = owner->voices[index].paused;
    return Result::Ok;
}

Result Channel::SetVolume(float volume) {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    owner->voices[index].volume = Clamp01(volume);
    return owner->Sync(index);
}

Result Channel::GetVolume(float* volume) const {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (!volume) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *volume = owner->voices[index].volume;
    return Result::Ok;
}

Result Channel::SetLoopCount(int loopCount) {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (loopCount < -1) {
        return Fail(Result::InvalidParam, kBadLoopCount);
    }
    System::Voice& voice = owner->voices[index];
    if (voice.state != System::VoiceState::Waiting) {
        return Fail(Result::AlreadyStarted, kAlreadyHeard);
    }
    voice.loopCount = loopCount;
    return Result::Ok;
}

Result Channel::GetLoopCount(int* loopCount) const {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (!loopCount) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *loopCount = owner->voices[index].loopCount;
    return Result::Ok;
}

Result Channel::IsPlaying(bool* playing) const {
    if (!playing) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *playing = System::LiveOwner(*this) != nullptr;
    return *playing ? Result::Ok : Fail(Result::InvalidHandle, kDeadChannel);
}

Result Channel::GetChannelGroup(ChannelGroup** group) const {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (!group) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *group = owner->voices[index].group;
    return Result::Ok;
}

Result Channel::GetCurrentSound(Sound** sound) const {
    System* owner = System::LiveOwner(*this);
    if (!owner) {
        return Fail(Result::InvalidHandle, kDeadChannel);
    }
    if (!sound) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *sound = owner->voices[index].sound;
    return Result::Ok;
}

// ---------------------------------------------------------------------------------------
// System

System::System() : serial(nextSerial++) {
    master.reset(new ChannelGroup(this, "Master"));
}

System::~System() = default;

Result System::Create(System** system) {
    if (!system) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *system = new System();
    return Result::Ok;
}

Result System::Initialize(int maxChannels, unsigned /*flags*/) {
    if (hasDevice) {
        return Fail(Result::AlreadyInitialized, kDeviceAlreadyOpen);
    }
    if (deviceOwner) {
        return Fail(Result::DeviceInUse, kDeviceInUse);
    }
    if (maxChannels < 1) {
        return Fail(Result::InvalidParam, kTooFewVoices);
    }
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, kWaveTruncation);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return FailInMixer(Result::DeviceUnavailable);
    }
    // No format changes allowed: SDL converts if the hardware wants another, and every
    // sound is decoded straight into this one.
    if (Mix_OpenAudioDevice(kOutputFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                            0) != 0) {
        // Taken before shutting the subsystem down, which may leave words of its own.
        const Result failed = FailInMixer(Result::DeviceUnavailable);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    Mix_AllocateChannels(maxChannels);
    voices.assign(static_cast<size_t>(maxChannels), Voice());
    hasDevice = true;
    deviceOwner = this;
    return Result::Ok;
}

Result System::Update() {
    for (int index = 0; index < static_cast<int>(voices.size()); ++index) {
        RetireIfEnded(index);
    }
    return Result::Ok;
}

Result System::CreateSound(const std::string& path, unsigned mode, Sound** sound) {
    if (!sound) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *sound = nullptr;
    if (!hasDevice) {
        // Sounds are decoded into the device's format, so there is nothing to decode into.
        return Fail(Result::NotInitialized, kNoDevice);
    }
    std::vector<unsigned char> data;
    const Result read = ReadWholeFile(path, &data);
    if (read != Result::Ok) {
        return read;
    }
    if (StartsWithOggPage(data, 0) && !OggIsComplete(data)) {
        return Fail(Result::FileBad, kOggCutShort);
    }
    if (const char* fault = IsRiffWave(data) ? WavFault(data) : nullptr) {
        return Fail(Result::FileBad, fault);
    }
    const bool looping = (mode & kModeLoopNormal) != 0 && (mode & kModeLoopOff) == 0;
    if ((mode & kModeCreateStream) != 0) {
        std::unique_ptr<Sound::Stream> stream;
        uint32_t frames = 0;
        const Result loaded = LoadStream(std::move(data), &stream, &frames);
        if (loaded != Result::Ok) {
            return loaded;
        }
        sounds.emplace_back(new Sound(this, path, nullptr, std::move(stream), frames, looping));
        *sound = sounds.back().get();
        return Result::Ok;
    }
    SDL_RWops* source = OpenReader(data);
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (!chunk) {
        const Result failed = FailInMixer(Result::FileBad);
        if (source) {
            SDL_RWclose(source);
        }
        return failed;
    }
    SDL_RWclose(source);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const uint32_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<uint32_t>(channels);
    const uint32_t frames = frameBytes ? chunk->alen / frameBytes : 0;
    if (frames == 0) {
        Mix_FreeChunk(chunk);
        return Fail(Result::FileBad, kNoSamples);
    }
    sounds.emplace_back(new Sound(this, path, chunk, nullptr, frames, looping));
    *sound = sounds.back().get();
    return Result::Ok;
}

Result System::LoadStream(std::vector<unsigned char> data, std::unique_ptr<Sound::Stream>* stream,
                          uint32_t* frames) {
    auto loading = std::make_unique<Sound::Stream>(std::move(data));
    loading->reader = OpenReader(loading->data);
    // The type is read from the content, as for a sound decoded whole.
    loading->music = loading->reader ? Mix_LoadMUS_RW(loading->reader, 0) : nullptr;
    if (!loading->music) {
        return FailInMixer(Result::FileBad);
    }
    // Opening a stream reads only its headers; the length comes from them, so a file with
    // nothing to play is refused now rather than heard as silence.
    const double seconds = Mix_MusicDuration(loading->music);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    *frames = seconds > 0.0 ? static_cast<uint32_t>(std::lround(seconds * frequency)) : 0;
    if (*frames == 0) {
        return Fail(Result::FileBad, kNoSamples);
    }
    *stream = std::move(loading);
    return Result::Ok;
}

Result System::CreateChannelGroup(const std::string& name, ChannelGroup** group) {
    if (!group) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *group = nullptr;
    if (!hasDevice) {
        return Fail(Result::NotInitialized, kNoDevice);
    }
    groups.emplace_back(new ChannelGroup(this, name));
    *group = groups.back().get();
    return Result::Ok;
}

Result System::PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel) {
    if (!channel) {
        return Fail(Result::InvalidParam, kNowhereToStore);
    }
    *channel = Channel();
    if (!hasDevice) {
        return Fail(Result::NotInitialized, kNoDevice);
    }
    if (!group) {
        group = master.get();
    }
    if (!sound) {
        return Fail(Result::InvalidParam, kNoSound);
    }
    if (sound->owner != this || group->owner != this) {
        return Fail(Result::InvalidParam, kForeignObject);
    }
    if (sound->IsStream()) {
        FreeStream();
    }
    for (int index = 0; index < static_cast<int>(voices.size()); ++index) {
        RetireIfEnded(index);
        Voice& voice = voices[index];
        if (voice.state != VoiceState::Free) {
            continue;
        }
        // Generation 0 marks the null handle, so a wrapped counter skips it.
        voice.generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
        voice.state = VoiceState::Waiting;
        voice.sound = sound;
        voice.group = group;
        voice.volume = 1.0f;
        voice.loopCount = -1;
        voice.paused = paused;
        *channel = Channel(serial, index, voice.generation);
        return Sync(index);
    }
    return Fail(Result::ChannelsExhausted, kNoVoiceFree);
}

Result System::Release() {
    if (hasDevice) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        voices.clear();
        sounds.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOwner = nullptr;
    }
    delete this;
    return Result::Ok;
}

System* System::LiveOwner(const Channel& channel) {
    System* owner = deviceOwner;
    if (channel.IsNull() || !owner || owner->serial != channel.system || channel.index < 0 ||
        channel.index >= static_cast<int>(owner->voices.size())) {
        return nullptr;
    }
    const Voice& voice = owner->voices[channel.index];
    if (voice.generation != channel.generation || voice.state == VoiceState::Free ||
        owner->RetireIfEnded(channel.index)) {
        return nullptr;
    }
    return owner;
}

bool System::RetireIfEnded(int index) {
    // Only this thread starts mixer channels and the stream, so one that stopped playing
    // stays stopped until this voice is given out again; and the stream, while a voice
    // mixes it, is that voice's alone.
    const Voice& voice = voices[index];
    if (voice.state != VoiceState::Mixing ||
        (voice.sound->IsStream() ? Mix_PlayingMusic() : Mix_Playing(index))) {
        return false;
    }
    Free(index);
    return true;
}

void System::Free(int index) {
    Voice& voice = voices[index];
    if (voice.state == VoiceState::Mixing) {
        if (voice.sound->IsStream()) {
            Mix_HaltMusic();
        } else {
            Mix_HaltChannel(index);
        }
    }
    voice.state = VoiceState::Free;
    voice.sound = nullptr;
    voice.group = nullptr;
}

void System::FreeStream() {
    for (int index = 0; index < static_cast<int>(voices.size()); ++index) {
        if (voices[index].state != VoiceState::Free && voices[index].sound->IsStream()) {
            Free(index);
        }
    }
}

bool System::HeldBack(const Voice& voice) const {
    return voice.paused || voice.group->paused;
}

int System::MixerVolume(const Voice& voice) const {
    return static_cast<int>(std::lround(voice.volume * voice.group->volume * MIX_MAX_VOLUME));
}

Result System::Sync(int index) {
    Voice& voice = voices[index];
    if (voice.state == VoiceState::Waiting) {
        if (HeldBack(voice)) {
            return Result::Ok;
        }
        const int loops = voice.sound->looping ? voice.loopCount : 0;
        if (Start(index, loops) < 0) {
            return FailInMixer(Result::DeviceUnavailable);
        }
        voice.state = VoiceState::Mixing;
        return Result::Ok;
    }
    if (voice.state != VoiceState::Mixing) {
        return Result::Ok;
    }
    const bool heldBack = HeldBack(voice);
    if (voice.sound->IsStream()) {
        Mix_VolumeMusic(MixerVolume(voice));
        if (heldBack) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
        return Result::Ok;
    }
    Mix_Volume(index, MixerVolume(voice));
    if (heldBack) {
        Mix_Pause(index);
    } else {
        Mix_Resume(index);
    }
    return Result::Ok;
}

int System::Start(int index, int loops) {
    const Voice& voice = voices[index];
    // The volume goes first so the first mixed sample already has it.
    if (!voice.sound->IsStream()) {
        Mix_Volume(index, MixerVolume(voice));
        return Mix_PlayChannel(index, voice.sound->chunk, loops);
    }
    Mix_VolumeMusic(MixerVolume(voice));
    // The stream counts plays where a channel counts repeats (its 0 and 1 both play once).
    const int plays = loops < 0 ? loops : loops + 1;
    return Mix_PlayMusic(voice.sound->stream->music, plays);
}

void System::ApplyGroup(const ChannelGroup* group) {
    for (int index = 0; index < static_cast<int>(voices.size()); ++index) {
        if (voices[index].group == group && voices[index].state != VoiceState::Free &&
            !RetireIfEnded(index)) {
            Sync(index);
        }
    }
}

}  // namespace Platform::Audio
