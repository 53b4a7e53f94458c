/* The floor for start-up figures: open a window, load the game's font, draw one line. */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <time.h>

/* Prints two wall-clock times in nanoseconds, one once the window exists and one once the first
   text is presented, then waits until the window is closed. Wall-clock time can be set against a
   start time taken in another process. Each line is flushed at once, because the program lives on
   after it. */
static void Stamp(const char* what) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    /* The cast comes before the multiplication, so the seconds are scaled in 64 bits: 2 s and 5 ns
       print as 2000000005. */
    printf("%s %lld\n", what, (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    fflush(stdout);
}

int main(int argc, char** argv) {
    const char* font_path = argc > 1 ? argv[1] : "content/Fonts/NanumGothic.ttf";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1920, 1080, 0);
    if (!window) return 1;
    Stamp("window-ns");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    TTF_Font* font = TTF_OpenFont(font_path, 40);
    if (!renderer || !font) return 1;
    SDL_Color ink = {255, 255, 255, 255};
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "봄은 늘 이삿짐 냄새와 함께 왔다.", ink);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect where = {100, 900, text->w, text->h};
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, NULL, &where);
    SDL_RenderPresent(renderer);
    Stamp("first-text-ns");
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
        if (e.type == SDL_WINDOWEVENT) SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_Quit();
    return 0;
}
