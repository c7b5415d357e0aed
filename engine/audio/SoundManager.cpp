/*
 * Synthesizes a fixed set of sounds, keeps them as float buffers under a group and name, and mixes
 * whatever is playing for SDL's audio callback. Synthesis runs on a worker thread or, failing
 * that, on the caller's; requests for built-in sounds that arrive earlier wait in a list and are
 * started at its end. Starting a sound adds a voice, which points at the stored buffer and holds
 * its own position, and the mixer moves that position on. The sound table and the waiting list are
 * guarded by the mutex, the voices and switches by SDL's device lock, and code needing both takes
 * the mutex first.
 */
#include "engine/audio/SoundManager.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/SoundSynth.hpp"
#include "platform/Log.hpp"

namespace engine {

namespace {
// Upper bound on voices_: Start removes one voice before adding another once this many exist.
constexpr std::size_t kMaxVoices = 16;

extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library prints a screenful of lines of
// its own as SDL probes it; the game already says that it runs silent.
void SilenceAlsaMessages() {
#ifndef __EMSCRIPTEN__  // the browser's sound is no ALSA, and a page loads no libraries
    // Loaded at run time, so a machine without ALSA still starts the game and simply skips this
    // step.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
    // Left open: SDL keeps using the same library, handler and all.
#endif
}
}  // namespace

SoundManager& SoundManager::Instance() {
    // No device, 22050 Hz, background synthesis, deferred: construction neither opens audio nor
    // makes a sound. OpenOutput, WaitUntilReady, Has or Samples sets the synthesis going later.
    static SoundManager manager(Options{false, 22050, true, true});
    return manager;
}

SoundManager::SoundManager() : SoundManager(Options{}) {}

SoundManager::SoundManager(const Options& options)
    : background_(options.background), sampleRate_(std::clamp(options.sampleRate, 8000, 96000)) {
    // The device comes before the synthesis because the worker's Insert reads device_ through
    // Lock. An open device also overrides `deferred`, since somebody may now be listening.
    if (options.openDevice) OpenDevice();
    if (!options.deferred || device_) StartSynthesis();
}

void SoundManager::StartSynthesis() {
    if (started_) return;
    // Set before the work starts, so later calls from OpenOutput or WaitUntilReady return at once.
    // Assigning a second thread to a joinable worker_ would terminate the program.
    started_ = true;
    if (background_) {
        try {
            worker_ = std::thread([this] { SynthesizeAll(); });
            return;
        } catch (const std::system_error&) {
            // No threads here (a browser build without them): make them now.
        }
    }
    SynthesizeAll();
}

SoundManager::~SoundManager() {
    // The worker uses the sounds, the mutex and the device, so it has to finish first. Closing the
    // device then ends the callbacks before the voices and buffers they read are destroyed.
    if (worker_.joinable()) worker_.join();
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundManager::SynthesizeAll() {
    const int r = sampleRate_;
    // The slow part runs without the mutex, so Play, Stop and the others are not held up by it.
    std::vector<float> music = SoundSynth::Music(r), splash = SoundSynth::Splash(r),
                       woo = SoundSynth::Woo(r), crowd = SoundSynth::Crowd(r),
                       click = SoundSynth::Click(r);
    std::vector<Pending> asked;
    {
        // Inserting, setting ready_ and taking the waiting list happen under one lock. A
        // concurrent Start therefore either queues in time for the swap or finds its sound in the
        // table; no request falls between the two.
        std::lock_guard<std::mutex> lock(mutex_);
        Insert("General", "BGM", std::move(music), true);
        Insert("General", "Fall", std::move(splash), false);
        Insert("General", "yu", std::move(woo), false);
        Insert("General", "结算欢呼", std::move(crowd), false);
        Insert("General", "Click", std::move(click), false);
        ready_ = true;
        asked.swap(pending_);
    }
    // Start takes mutex_ itself and the mutex is not recursive, so this loop has to stay outside
    // the locked block.
    for (const Pending& p : asked) Start(p.group, p.name, p.loop);
}

bool SoundManager::Ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_;
}

// Must not be called with mutex_ held: the worker needs that mutex to finish, and the join would
// never return. That is why Has and Samples call this before they lock. Once joined, or when
// synthesis ran on the calling thread, there is nothing left to wait for.
void SoundManager::WaitUntilReady() {
    StartSynthesis();
    if (worker_.joinable()) worker_.join();
}

bool SoundManager::OpenOutput() {
    if (device_) return true;
    bool opened = false;
    {
        // Keeps device_ from changing while the worker is inside Insert, which could otherwise
        // skip Lock with no device and then unlock the new one. The block ends before
        // StartSynthesis, as that may run SynthesizeAll right here and take the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        opened = OpenDevice();
    }
    StartSynthesis();
    return opened;
}

bool SoundManager::OpenDevice() {
    SilenceAlsaMessages();
    auto tryOpen = [this]() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioInit_ = true;
        SDL_AudioSpec want;
        SDL_zero(want);
        want.freq = sampleRate_;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        // 512 frames at 22050 Hz is about 23 ms of sound per callback, which is also roughly how
        // long a new voice or a changed switch may wait to be heard.
        want.samples = 512;
        want.callback = &SoundManager::Callback;
        want.userdata = this;
        SDL_AudioSpec have;
        // No changes allowed: SDL converts to whatever the hardware wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            // Shuts the subsystem down again so that the next attempt initializes it afresh and
            // can choose another driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioInit_ = false;
            return false;
        }
        const char* d = SDL_GetCurrentAudioDriver();
        driver_ = d ? d : "";
        // SDL opens devices paused; callbacks begin from here.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    };
    if (tryOpen()) return true;
    // Copied now because the second attempt can overwrite SDL's error text.
    std::string reason = SDL_GetError();
    // No sound card (servers, CI, containers): the dummy driver keeps the game's
    // timing and code paths the same, just silent.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (tryOpen()) {
        platform::LogInfo("No audio device (" + reason + "), running silent");
        return true;
    }
    platform::LogWarning("Audio unavailable, running silent: " + std::string(SDL_GetError()));
    return false;
}

// Guards voices_ and the switches against the audio callback. Without a device there is no
// callback, so it does nothing and Mix runs on its caller's thread.
void SoundManager::Lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}

void SoundManager::Unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

std::string SoundManager::Key(const std::string& group, const std::string& name) {
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share a
    // key. Names relies on it too, so that group "Gen" does not match "General".
    return group + '\x1f' + name;
}

// The caller holds mutex_; the device lock is added here because voices are removed and a buffer
// they may be reading is replaced.
void SoundManager::Insert(const std::string& group, const std::string& name,
                          std::vector<float> samples, bool loops) {
    Lock();
    // A replaced sound must not keep playing from a buffer that is going away.
    std::string key = Key(group, name);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.key == key; }),
                  voices_.end());
    // Map entries keep their address when others are added, so the Sound pointers held by other
    // voices stay valid.
    Sound& s = sounds_[key];
    s.samples = std::move(samples);
    s.loops = loops;
    Unlock();
}

void SoundManager::Add(const std::string& group, const std::string& name,
                       std::vector<float> samples, bool loops) {
    std::lock_guard<std::mutex> lock(mutex_);
    Insert(group, name, std::move(samples), loops);
}

const SoundManager::Sound* SoundManager::Find(const std::string& group,
                                              const std::string& name) const {
    auto it = sounds_.find(Key(group, name));
    // A sound with no samples counts as missing. Mix depends on this: a looping voice over an
    // empty buffer would wrap to 0 and read past the end.
    return it == sounds_.end() || it->second.samples.empty() ? nullptr : &it->second;
}

bool SoundManager::Has(const std::string& group, const std::string& name) {
    WaitUntilReady();
    std::lock_guard<std::mutex> lock(mutex_);
    return Find(group, name) != nullptr;
}

// Does not wait for synthesis, so built-in names are absent until it is done. The names come out
// in the map's sorted order.
std::vector<std::string> SoundManager::Names(const std::string& group) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    std::string prefix = group + '\x1f';
    for (const auto& [key, sound] : sounds_) {
        if (key.compare(0, prefix.size(), prefix) == 0) out.push_back(key.substr(prefix.size()));
    }
    return out;
}

const std::vector<float>* SoundManager::Samples(const std::string& group, const std::string& name) {
    WaitUntilReady();
    std::lock_guard<std::mutex> lock(mutex_);
    const Sound* s = Find(group, name);
    return s ? &s->samples : nullptr;
}

void SoundManager::Start(const std::string& group, const std::string& name, bool forceLoop) {
    // Has to match the names inserted by SynthesizeAll. One left out here would be reported as
    // unknown, not queued, when played before synthesis ends.
    static const char* const kBuiltIn[] = {"BGM", "Fall", "yu", "结算欢呼", "Click"};
    std::lock_guard<std::mutex> lock(mutex_);
    const Sound* sound = Find(group, name);
    if (!sound) {
        bool builtIn = group == "General" && std::any_of(std::begin(kBuiltIn), std::end(kBuiltIn),
                                                         [&](const char* n) { return name == n; });
        if (!ready_ && builtIn) {
            // Everything waiting starts at the same moment, so a second copy would only
            // be louder; one of each keeps the list short however long the wait.
            bool waiting = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
                return p.group == group && p.name == name && p.loop == forceLoop;
            });
            if (!waiting) pending_.push_back(Pending{group, name, forceLoop});
            return;
        }
        platform::LogWarning("Unknown sound \"" + name + "\" in group \"" + group + "\"");
        return;
    }
    bool loop = forceLoop || sound->loops;
    std::string key = Key(group, name);
    Lock();
    // Only looping voices are kept single; a one-shot played twice gets two voices and overlaps
    // itself.
    bool already = loop && std::any_of(voices_.begin(), voices_.end(),
                                       [&](const Voice& v) { return v.key == key && v.loop; });
    if (!already) {
        if (voices_.size() >= kMaxVoices) {
            // Drop the oldest one-shot; music keeps going.
            auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return !v.loop; });
            // Voices stay in starting order, so the first non-looping one is the oldest. If all of
            // them loop, the oldest loop gives way.
            voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
        }
        voices_.push_back(Voice{sound, key, 0, loop});
    }
    Unlock();
}

void SoundManager::Play(const std::string& group, const std::string& name) {
    platform::LogDebug("sound: " + group + "/" + name);
    Start(group, name, false);
}

void SoundManager::PlayLoop(const std::string& group, const std::string& name) {
    platform::LogDebug("sound: " + group + "/" + name + " (loop)");
    Start(group, name, true);
}

void SoundManager::Stop(const std::string& group, const std::string& name) {
    std::string key = Key(group, name);
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting requests go as well, or a sound stopped early would still begin once synthesis ends.
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.group == group && p.name == name; }),
        pending_.end());
    Lock();
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.key == key; }),
                  voices_.end());
    Unlock();
}

void SoundManager::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    Lock();
    voices_.clear();
    Unlock();
}

bool SoundManager::IsPlaying(const std::string& group, const std::string& name) const {
    std::string key = Key(group, name);
    std::lock_guard<std::mutex> lock(mutex_);
    // A request still waiting for synthesis counts as playing, and so does a muted or paused
    // voice.
    for (const Pending& p : pending_)
        if (p.group == group && p.name == name) return true;
    Lock();
    bool playing =
        std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.key == key; });
    Unlock();
    return playing;
}

void SoundManager::SetMute(bool muted) {
    Lock();
    muted_ = muted;
    Unlock();
}

void SoundManager::SetMusicOn(bool on) {
    Lock();
    musicOn_ = on;
    Unlock();
}

void SoundManager::SetEffectsOn(bool on) {
    Lock();
    effectsOn_ = on;
    Unlock();
}

void SoundManager::SetPaused(bool paused) {
    Lock();
    paused_ = paused;
    Unlock();
}

// Runs under the device lock when SDL calls it, so it must not take mutex_: another thread may
// hold that while waiting for the device, and both would hang.
void SoundManager::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    // Leaves after the buffer is silenced but before any position moves, which is how paused
    // sounds hold their place.
    if (paused_) return;
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.sound->samples;
        // Switched-off sounds run on silently, so the music is in time when it returns.
        const bool on = v.sound->loops ? musicOn_ : effectsOn_;
        const float gain = muted_ || !on ? 0.0f : 1.0f;
        for (int i = 0; i < frames; ++i) {
            // Checked per sample, so a loop wraps in mid-block: with 1000 samples, position 900
            // and 512 frames, it plays the last 100, restarts and ends at 412. A one-shot stops
            // after those 100.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * gain;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     // A loop that ends exactly on a block boundary stays and
                                     // wraps in the next call.
                                     return !v.loop && v.position >= v.sound->samples.size();
                                 }),
                  voices_.end());
    // Gentle limiter: many sounds at once bend instead of clipping hard.
    for (int i = 0; i < frames; ++i) {
        float x = out[i];
        // Up to 0.8 samples pass unchanged; beyond that tanh squeezes the excess into the
        // remaining 0.2. The slope at the joint is 0.2 * 5 = 1, so there is no kink. A sum of 1.0
        // becomes about 0.95, and 2.0 comes out just about at 1.
        out[i] = std::fabs(x) <= 0.8f
                     ? x
                     : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5.0f), x);
    }
}

void SoundManager::Callback(void* self, std::uint8_t* stream, int bytes) {
    // SDL holds the device lock while it calls us.
    static_cast<SoundManager*>(self)->Mix(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine
