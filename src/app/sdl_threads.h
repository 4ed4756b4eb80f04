// What must be settled on one thread before others call SDL.
#pragma once

namespace wd {

// SDL finds out what the processor can do (its vector instructions, the
// alignment they want) the first time anything asks, and without a lock: a
// thread that asks while another is still finding out is told of only some
// of them. Its pictures are then scaled and blended by other routines, which
// round otherwise, and the same frame comes out a shade different now and
// then. Call this before starting a thread that calls SDL.
void SettleSdlBeforeThreads();

}  // namespace wd
