// Counts the frames a program shows. Loaded before SDL (LD_PRELOAD), it
// stands in for SDL_RenderPresent and the window surface's updates, passes
// each call on, and keeps the running count in the file $LP_FRAMES_FILE, so
// a benchmark can read it from outside.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The file is opened once and the count written over itself at a fixed
// width: opening and closing it for every frame cost more CPU than the
// frames being counted.
void countFrame() {
  static unsigned long frames = 0;
  static const int fd = [] {
    const char* name = std::getenv("LP_FRAMES_FILE");
    return name != nullptr ? open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }();
  ++frames;
  if (fd < 0) return;
  char text[24];
  const int n = std::snprintf(text, sizeof text, "%20lu\n", frames);
  if (pwrite(fd, text, static_cast<size_t>(n), 0) != n) return;
}

// SDL comes with the devices module, loaded after this library and outside
// the search of RTLD_NEXT: then it is looked up in SDL itself.
template <typename F>
F realFunction(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (f == nullptr) {
    if (void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD)) f = dlsym(sdl, name);
  }
  return reinterpret_cast<F>(f);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = realFunction<Present>("SDL_RenderPresent");
  if (real != nullptr) real(renderer);
  countFrame();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Update = int (*)(SDL_Window*);
  static const Update real = realFunction<Update>("SDL_UpdateWindowSurface");
  const int rc = real != nullptr ? real(window) : -1;
  countFrame();
  return rc;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                            int numrects) {
  using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
  static const Update real = realFunction<Update>("SDL_UpdateWindowSurfaceRects");
  const int rc = real != nullptr ? real(window, rects, numrects) : -1;
  countFrame();
  return rc;
}
