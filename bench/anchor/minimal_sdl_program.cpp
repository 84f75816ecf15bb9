// The anchor of the start-up and memory benchmarks: a minimal SDL program that draws one frame
// off screen in the software renderer, as the game's probe does, and exits printing its
// milliseconds since the process started. Given pictures (`FILE X Y WIDTH HEIGHT` after the
// screen size), it first decodes each once, converts it to the screen's format at the size it
// is drawn at, frees the file's copy and draws each at its place: what a hand-written program
// showing the game's frames would do and hold.
//
// `--peak-of PROGRAM ARGS...` instead runs PROGRAM and prints its peak resident memory: a
// child inherits the peak of the process that starts it, so a large benchmark process would
// count its own memory into every child it measures.
#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

double MillisecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
           static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

SDL_Texture* LoadSized(SDL_Renderer* sdl, const char* file, int width, int height) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* sized =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(argb, nullptr, sized, nullptr);
    SDL_FreeSurface(argb);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, sized);
    SDL_FreeSurface(sized);
    return texture;
}

int PeakOf(char** argv) {
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return 1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 1;
    std::printf("peak_kb %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--peak-of") return PeakOf(argv + 2);
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280,
              height = argc > 2 ? std::atoi(argv[2]) : 720;
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    if (!sdl) return 1;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> pictures;
    for (int i = 3; i + 4 < argc; i += 5) {
        const SDL_Rect at{std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]),
                          std::atoi(argv[i + 4])};
        if (SDL_Texture* t = LoadSized(sdl, argv[i], at.w, at.h)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            pictures.emplace_back(t, at);
        }
    }
    SDL_SetRenderDrawColor(sdl, 24, 28, 40, 255);
    SDL_RenderClear(sdl);
    for (const auto& [t, at] : pictures) SDL_RenderCopy(sdl, t, nullptr, &at);
    SDL_RenderFlush(sdl);
    std::printf("first_frame_ms %.1f pictures %zu\n", MillisecondsSinceProcessStart(),
                pictures.size());
    std::fflush(stdout);
    for (const auto& [t, at] : pictures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
    return 0;
}
