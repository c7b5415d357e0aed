// The floor for the start-up figures: a bare SDL2 + SDL2_ttf program that does the
// least a game must do before its first picture, and nothing of ours.
//
//   bare_sdl headless FONT      init, open the font, lay out one line ("laid out" on
//                               stderr), quit
//   bare_sdl window FONT        the same, then a 540 x 960 window whose first frame
//                               shows the line; "first frame" on stderr once presented
//   bare_sdl offscreen FONT OUT the same frame drawn in software off screen, read back
//                               and saved as a BMP; "wrote" on stderr once saved
//
// Built apart from the benchmarks, linked with SDL2 and SDL2_ttf only.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool window = argc == 3 && std::strcmp(argv[1], "window") == 0;
    const bool offscreen = argc == 4 && std::strcmp(argv[1], "offscreen") == 0;
    if (!window && !offscreen && !(argc == 3 && std::strcmp(argv[1], "headless") == 0)) {
        std::fprintf(stderr, "usage: bare_sdl headless|window FONT, or offscreen FONT OUT\n");
        return 2;
    }
    if (SDL_Init(window ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) return 1;
    TTF_Font* font = TTF_OpenFont(argv[2], 40);
    if (!font) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Runway Duel", SDL_Color{255, 255, 255, 255});
    if (!line) return 1;
    const bool headless = !window && !offscreen;
    if (headless) std::fprintf(stderr, "laid out\n");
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
