#pragma once
#include <cstdint>
#include <map>
#include <string>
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
    };

    // The instance the game uses, made (and the device opened) on first call.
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

    void SetMute(bool muted);
    bool IsMuted() const { return muted_; }

    // Adds or replaces a sound (mono samples in -1..1 at SampleRate()).
    void Add(const std::string& group, const std::string& name, std::vector<float> samples,
             bool loops);
    bool Has(const std::string& group, const std::string& name) const;
    std::vector<std::string> Names(const std::string& group) const;
    const std::vector<float>* Samples(const std::string& group, const std::string& name) const;

    // Mixes the next `frames` mono samples of everything playing into `out`.
    void Mix(float* out, int frames);

    bool HasDevice() const { return device_ != 0; }
    // The SDL audio driver in use ("dummy" when the machine has no sound), "" if none.
    std::string Driver() const { return driver_; }
    int SampleRate() const { return sampleRate_; }

  private:
    struct Sound {
        std::vector<float> samples;
        bool loops = false;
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
    bool OpenDevice();
    void Lock() const;
    void Unlock() const;
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::map<std::string, Sound> sounds_;
    std::vector<Voice> voices_;
    bool muted_ = false;
    int sampleRate_ = 22050;
    std::uint32_t device_ = 0;
    bool audioInit_ = false;
    std::string driver_;
};

}  // namespace engine
