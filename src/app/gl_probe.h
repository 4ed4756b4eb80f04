// Asks what the GL driver is without loading it into the game: a software
// GL driver, once loaded, keeps some 60 MB of code mapped for the life of
// the process even when its context is gone. A child process (this program
// run with kGlProbeArgument) makes a context, prints GL_RENDERER and exits,
// while the game builds its scene.
#pragma once

#include <string>
#include <sys/types.h>

namespace wd {

inline constexpr const char* kGlProbeArgument = "--answer-gl-renderer";

class GlRendererProbe {
public:
    GlRendererProbe() = default;
    ~GlRendererProbe();
    GlRendererProbe(const GlRendererProbe&) = delete;
    GlRendererProbe& operator=(const GlRendererProbe&) = delete;

    // Starts the child, `program` run with kGlProbeArgument (this program by
    // default); false when it could not be started (then Answer() is empty).
    bool Start(const std::string& program = "/proc/self/exe");
    // The child's GL_RENDERER, waiting at most `timeoutMs` for it; empty when
    // the child could make no context, died or took too long.
    std::string Answer(int timeoutMs);

private:
    void Reap(bool kill);

    pid_t child_ = -1;
    int output_ = -1;
};

// The child's side: prints GL_RENDERER of a hidden window's context and
// returns the exit status.
int AnswerGlProbe();

}  // namespace wd
