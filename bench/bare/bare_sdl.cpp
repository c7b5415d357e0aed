// The floor for the start-up figures: a bare program on the game's libraries (SDL2,
// SDL2_ttf, FriBidi, libpng) that does the least a game must do in each mode before its
// first picture, and nothing of ours.
//
//   bare_sdl headless ASSETS DATA  init SDL without video, read every content file in
//                                  ASSETS (the JSON ones parsed), "content read" on
//                                  stderr; then save a small preferences file in DATA
//                                  durably (a new file synced, renamed over the old
//                                  one, the folder synced) and quit
//   bare_sdl window FONT DATA      open the font, lay out one line, then a 540 x 960
//                                  window whose first frame shows the line; "first
//                                  frame" on stderr once presented; then open the
//                                  sound device (silence; none when there is no sound
//                                  card), and at exit save as headless does and close
//                                  the device
//   bare_sdl offscreen FONT OUT    the same frame drawn in software off screen, read
//                                  back and saved as a BMP; "wrote" on stderr once saved
//
// Built apart from the benchmarks.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fribidi.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

bool ReadContent(const char* folder) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) return false;
        if (entry.path().extension() == ".json" &&
            nlohmann::json::parse(text.str(), nullptr, false).is_discarded())
            return false;
        ++files;
    }
    return files > 0;
}

bool SaveDurably(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/prefs.json", temp = path + ".tmp";
    const std::string text = "{\"lang\":\"en\",\"music\":1,\"sound\":1}";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && fsync(dir) == 0;
    if (dir >= 0) close(dir);
    return ok;
}

void Silence(void*, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
}

// The default output, or none (0) when the machine has no sound.
SDL_AudioDeviceID OpenSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 22050;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Silence;
    SDL_AudioSpec have;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

int Headless(const char* assets, const char* data) {
    if (SDL_Init(0) != 0 || !ReadContent(assets)) return 1;
    std::fprintf(stderr, "content read\n");
    const bool saved = SaveDurably(data);
    SDL_Quit();
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc == 4 && std::strcmp(argv[1], "window") == 0;
    const bool offscreen = argc == 4 && std::strcmp(argv[1], "offscreen") == 0;
    const bool headless = argc == 4 && std::strcmp(argv[1], "headless") == 0;
    if (!window && !offscreen && !headless) {
        std::fprintf(stderr,
                     "usage: bare_sdl headless ASSETS DATA, window FONT DATA, or offscreen FONT OUT\n");
        return 2;
    }
    // Each library the game is linked with is used, so none is left out at link time.
    if (fribidi_get_bidi_type(0x05D0) == 0 || png_access_version_number() == 0) return 1;
    if (headless) return Headless(argv[2], argv[3]);
    if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[2], 40);
    if (!font) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Runway Duel", SDL_Color{255, 255, 255, 255});
    if (!line) return 1;
    int status = 0;
    if (window) {
        SDL_Window* w =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!r && w) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, line) : nullptr;
        if (t) {
            SDL_SetRenderDrawColor(r, 255, 196, 226, 255);
            SDL_RenderClear(r);
            SDL_Rect dst{40, 40, line->w, line->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_RenderPresent(r);
            std::fprintf(stderr, "first frame\n");
            SDL_DestroyTexture(t);
            const SDL_AudioDeviceID sound = OpenSound();
            if (!SaveDurably(argv[3])) status = 1;
            if (sound) SDL_CloseAudioDevice(sound);
        } else {
            status = 1;
        }
        if (r) SDL_DestroyRenderer(r);
        if (w) SDL_DestroyWindow(w);
    }
    if (offscreen) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, line) : nullptr;
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 24, SDL_PIXELFORMAT_RGB24);
        if (t && shot) {
            SDL_SetRenderDrawColor(r, 255, 196, 226, 255);
            SDL_RenderClear(r);
            SDL_Rect dst{40, 40, line->w, line->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                     shot->pitch) == 0 &&
                SDL_SaveBMP(shot, argv[3]) == 0) {
                std::fprintf(stderr, "wrote %s\n", argv[3]);
            } else {
                status = 1;
            }
        } else {
            status = 1;
        }
        if (shot) SDL_FreeSurface(shot);
        if (t) SDL_DestroyTexture(t);
        if (r) SDL_DestroyRenderer(r);
        if (target) SDL_FreeSurface(target);
    }
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return status;
}
