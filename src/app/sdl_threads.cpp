#include "app/sdl_threads.h"

#include <SDL.h>

namespace wd {

void SettleSdlBeforeThreads() {
    // Any question about the processor makes SDL find out all it will ask.
    (void)SDL_HasSSE2();
}

}  // namespace wd
