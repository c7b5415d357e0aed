#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Plays the game's named sounds. Every sound is synthesized into a buffer at start-up
// (the game ships no audio files) and mixed in the audio callback. A global mute
// silences everything, which the ad flow relies on; muted sounds keep their place so
// the music goes on in time when the sound comes back.
class SoundManager {
  public:
    struct Options {
        bool openDevice = true;  // false: no device, Mix() is driven by the caller (tests)
        int sampleRate = 22050;
        // Synthesize on a worker thread so start-up does not wait for it; sounds asked
        // for meanwhile start as soon as they exist.
        bool background = true;
        // Make no sound until a device opens or samples are asked for: a game nobody
        // hears never pays for them. Sounds played meanwhile start once they exist.
        bool deferred = false;
    };

    // The instance the game uses, made on first call without a device and without its
    // sounds: headless and screenshot runs have no listener, and a dummy device's thread
    // and the synthesis cost time at start and exit. A window run calls OpenOutput().
    static SoundManager& Instance();

    explicit SoundManager(const Options& options);
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Starts a named sound of a group; a looping sound that already plays keeps
    // playing. An unknown name is logged and ignored.
    void Play(const std::string& group, const std::string& name);
    void Play(const std::string& name) { Play("General", name); }
    // Plays the sound over and over until stopped, whether or not it loops by itself.
    void PlayLoop(const std::string& group, const std::string& name);
    void PlayLoop(const std::string& name) { PlayLoop("General", name); }
    void Stop(const std::string& group, const std::string& name);
    void Stop(const std::string& name) { Stop("General", name); }
    void StopAll();
    bool IsPlaying(const std::string& group, const std::string& name) const;

    // The ads' global mute. It is apart from the player's own switches below, so an
    // ad's unmute never brings back a sound the player switched off.
    void SetMute(bool muted);
    bool IsMuted() const { return muted_; }

    // The player's choices: music is every sound that loops by itself, effects the rest.
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);
    bool MusicOn() const { return musicOn_; }
    bool EffectsOn() const { return effectsOn_; }

    // A paused game's sounds hold their place and go on from there when it resumes.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Adds or replaces a sound (mono samples in -1..1 at SampleRate()).
    void Add(const std::string& group, const std::string& name, std::vector<float> samples,
             bool loops);
    bool Has(const std::string& group, const std::string& name);
    std::vector<std::string> Names(const std::string& group) const;
    const std::vector<float>* Samples(const std::string& group, const std::string& name);

    // Whether the built-in sounds are synthesized; WaitUntilReady makes them (if
    // deferred) and blocks until they are there.
    bool Ready() const;
    void WaitUntilReady();

    // Mixes the next `frames` mono samples of everything playing into `out`.
    void Mix(float* out, int frames);

    // Opens the audio device (the dummy driver when the machine has no sound) unless one
    // is open; false when none could be opened and the game runs silent.
    bool OpenOutput();
    bool HasDevice() const { return device_ != 0; }
    // The SDL audio driver in use ("dummy" when the machine has no sound), "" if none.
    std::string Driver() const { return driver_; }
    int SampleRate() const { return sampleRate_; }

  private:
    struct Sound {
        std::vector<float> samples;
        bool loops = false;
    };
    struct Pending {
        std::string group, name;
        bool loop = false;
    };
    struct Voice {
        const Sound* sound = nullptr;
        std::string key;
        std::size_t position = 0;
        bool loop = false;
    };
    static std::string Key(const std::string& group, const std::string& name);
    const Sound* Find(const std::string& group, const std::string& name) const;
    void Start(const std::string& group, const std::string& name, bool forceLoop);
    void StartSynthesis();
    void SynthesizeAll();
    void Insert(const std::string& group, const std::string& name, std::vector<float> samples,
                bool loops);
    bool OpenDevice();
    void Lock() const;
    void Unlock() const;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    // sounds_, pending_ and ready_ are shared with the synthesis thread (mutex_);
    // voices_ and muted_ with the audio callback (the device lock). Lock order: mutex_
    // first, then the device.
    mutable std::mutex mutex_;
    std::map<std::string, Sound> sounds_;
    std::vector<Pending> pending_;
    bool ready_ = false;
    bool background_ = true;
    bool started_ = false;  // synthesis begun (main thread only)
    std::thread worker_;
    std::vector<Voice> voices_;
    bool muted_ = false;
    bool musicOn_ = true;
    bool effectsOn_ = true;
    bool paused_ = false;
    int sampleRate_ = 22050;
    std::uint32_t device_ = 0;
    bool audioInit_ = false;
    std::string driver_;
};

}  // namespace engine
