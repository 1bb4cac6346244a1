/*
 * Mixes synthesised mono clips into a stereo float stream that SDL pulls from its own thread.
 * Opening registers the clips' lengths, attaches to the audio system, starts the device and then a
 * maker thread that fills in the clips one by one. A started voice goes straight to the mixer's
 * list if its clip is ready, otherwise to a waiting list that the maker empties when the clip is
 * done. The device lock guards both lists and the ready flags among the main, maker and audio
 * threads.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The clips are made at this rate; SDL converts if the device runs at another.
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

// SDL counts in bytes; a stereo float frame is 8 of them, so 8192 bytes are 1024 frames.
void Callback(void* userdata, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(userdata)->Mix(reinterpret_cast<float*>(stream),
                                          bytes / int(sizeof(float) * kChannels));
}

// Soft knee: several loud voices together bend instead of clipping harshly.
float Limit(float v) {
    float a = std::abs(v);
    // Up to 0.8 the sample passes unchanged. Above, the curve goes on with the same slope (0.2 * 5
    // = 1) and levels off at 1: an input of 1.0 gives about 0.95.
    return a < 0.8f ? v : std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) * 5), v);
}

// Some sound to go to: a card, or a sound server's socket. Without one, opening ALSA only prints errors.
bool SoundOutputPresent() {
    // Passing an error code keeps exists() from throwing on an unreadable path; the error then
    // counts as absent.
    std::error_code ec;
    if (SDL_getenv("PULSE_SERVER")) return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    // If the file is missing, getline fails and the answer is no.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// While one of these lives, SDL does not run the callback, so keep its scope short: a long hold is
// heard as a gap.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio(AudioSystem& system) : system_(system) {
    // Creates the entries before any other thread exists. Later only their contents change, so
    // lookups need no lock and pointers to entries stay valid.
    for (const ClipRecipe& recipe : ClipRecipes()) clips_.try_emplace(std::string(recipe.name));
}

void SdlAudio::MakeClips(int sampleRate) {
    for (const ClipRecipe& recipe : ClipRecipes()) {
        // Checked between clips, so closing waits for at most the clip being made.
        if (stopping_) return;
        // The slow synthesis runs outside the lock; only the move into place below holds up the
        // mixer.
        SoundClip made = recipe.make(sampleRate);
        DeviceLock lock(device_);
        Clip& clip = clips_.find(recipe.name)->second;
        clip.sound = std::move(made);
        clip.ready = true;
        // Done under the same lock that sets ready, so a voice started meanwhile either is in the
        // waiting list now or sees the finished clip. It begins at its requested offset, however
        // long it waited.
        std::erase_if(waiting_, [&](const WaitingVoice& v) {
            if (v.clip != &clip) return false;
            Sound(v.id, clip.sound, v.loop, v.gain, v.startSeconds);
            return true;
        });
    }
}

bool SdlAudio::AllClipsReady() const {
    DeviceLock lock(device_);
    return std::all_of(clips_.begin(), clips_.end(), [](const auto& entry) { return entry.second.ready; });
}

std::unique_ptr<SdlAudio> SdlAudio::Open(AudioSystem& system) {
    // SDL_AUDIODRIVER (dummy, for one) is always honoured.
    if (!SDL_getenv("SDL_AUDIODRIVER") && !SoundOutputPresent()) {
        Log::Warning("no sound: this machine has no sound card or sound server");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: SDL audio did not start (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(system));
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = audio.get();
    // The last 0 allows no changes to the wanted format, so the callback can rely on stereo floats
    // at kSampleRate.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio->device_ == 0) {
        Log::Warning(std::string("no sound: no audio device opened (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    for (const ClipRecipe& recipe : ClipRecipes())
        system.RegisterClip(std::string(recipe.name), recipe.SecondsAt(kSampleRate));
    system.SetOutput(audio.get());
    // SDL opens devices paused; this starts the callback, which plays silence until a voice
    // sounds.
    SDL_PauseAudioDevice(audio->device_, 0);
    audio->maker_ = std::thread([raw = audio.get()] { raw->MakeClips(kSampleRate); });
    Log::Info(std::string("sound on ") + SDL_GetCurrentAudioDriver());
    return audio;
}

SdlAudio::~SdlAudio() {
    // The order matters: the maker uses the device lock, so it is joined before the device closes,
    // and closing ends the callback before the voices and clips it reads are destroyed.
    stopping_ = true;
    if (maker_.joinable()) maker_.join();
    system_.SetOutput(nullptr);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Start(VoiceId voice, const std::string& clip, bool loop, float gain, float startSeconds) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;  // the audio system reports unknown clips
    DeviceLock lock(device_);
    if (it->second.ready)
        Sound(voice, it->second.sound, loop, gain, startSeconds);
    else
        waiting_.push_back({voice, &it->second, loop, gain, startSeconds});
}

void SdlAudio::Sound(VoiceId voice, const SoundClip& sound, bool loop, float gain, float startSeconds) {
    if (sound.samples.empty()) return;
    // Mono samples, so the position is seconds times rate. A loop wraps: 2.5 s into a 1 s clip at
    // 44100 is 110250 % 44100 = 22050. A one-shot starting past its end is dropped.
    auto position = std::size_t(std::max(0.0f, startSeconds) * float(sound.sampleRate));
    if (loop) position %= sound.samples.size();
    if (position >= sound.samples.size()) return;
    voices_.push_back({voice, &sound, position, loop, gain});
}

void SdlAudio::SetGain(VoiceId voice, float gain) {
    DeviceLock lock(device_);
    for (Voice& v : voices_)
        if (v.id == voice) v.gain = gain;
    // A voice still waiting takes the new gain along when it starts to sound.
    for (WaitingVoice& v : waiting_)
        if (v.id == voice) v.gain = gain;
}

void SdlAudio::Stop(VoiceId voice) {
    DeviceLock lock(device_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    std::erase_if(waiting_, [voice](const WaitingVoice& v) { return v.id == voice; });
}

int SdlAudio::VoiceCount() const {
    DeviceLock lock(device_);
    return int(voices_.size() + waiting_.size());
}

void SdlAudio::Mix(float* out, int frames) {
    // SDL's buffer comes in with undefined contents, and voices are added on top.
    std::fill(out, out + std::size_t(frames) * kChannels, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& samples = v.clip->samples;
        for (int f = 0; f < frames && v.position < samples.size(); ++f) {
            float s = samples[v.position] * v.gain;
            out[f * kChannels] += s;
            out[f * kChannels + 1] += s;
            // A loop returns to 0 within the block, so it never stands at the end; a finished
            // one-shot does, and is erased below.
            if (++v.position == samples.size() && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    for (int i = 0; i < frames * kChannels; ++i) out[i] = Limit(out[i]);
}

}  // namespace engine
