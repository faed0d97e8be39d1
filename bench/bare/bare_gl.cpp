// SPDX-License-Identifier: MIT
// The smallest program that does what the game's start does with a display:
// SDL2 video, a 1280x720 window with an OpenGL 3.3 core context (offscreen
// with --headless, as the game's --headless --gl), one clear and one swap.
// It links SDL2 and libepoxy only. The whole-process benchmarks compare the
// game's launch time and peak memory with it.
//
// It prints "first_frame" on standard output once the frame is swapped (the
// benchmark stops its clock there), then "peak_kb N" before it leaves.
#include <SDL.h>
#include <sys/resource.h>

#include <epoxy/gl.h>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) headless = headless || std::strcmp(argv[i], "--headless") == 0;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_gl: SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_gl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(headless ? 0 : 1);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glViewport(0, 0, 1280, 720);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("first_frame\n");
    std::fflush(stdout);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak_kb %ld\n", u.ru_maxrss);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
