// The automation console: reads commands, one a line, and drives the running
// scene with them (clicks, controller fields and operations, virtual time).
// docs/CONSOLE.md is the command reference.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace wd {

class SceneHost;

struct ConsoleHooks {
    // Renders the current scene to a PNG; false (with `error` set) on failure.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
};

// Runs the commands from `in` until `quit` or the end of the input and
// returns the exit status: 0 when every command ran and every expectation
// held, 1 at the first error or failed expectation. Results and errors go to
// `out`, one a line. Every way out sends the quit notification, so that the
// game saves what the commands did (unless a reload could not rebuild the
// scene: then there is no game left to save).
int RunConsole(SceneHost& host, std::istream& in, std::ostream& out, const ConsoleHooks& hooks);

}  // namespace wd
