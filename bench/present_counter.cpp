// Counts the frames a program shows. Loaded before SDL (LD_PRELOAD), it
// stands in for SDL_RenderPresent, passes each call on, and keeps the running
// count in the file $LP_FRAMES_FILE, so a benchmark can read it from outside.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static unsigned long frames = 0;
  if (real != nullptr) real(renderer);
  ++frames;
  if (const char* name = std::getenv("LP_FRAMES_FILE")) {
    if (std::FILE* f = std::fopen(name, "w")) {
      std::fprintf(f, "%lu\n", frames);
      std::fclose(f);
    }
  }
}
