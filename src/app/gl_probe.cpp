/*
 * Asks a child process for the GL renderer's name over a pipe, and holds the child's half of that
 * exchange as well. Start() spawns the child with its standard output on the pipe and keeps the
 * read end and the pid; Answer() reads until the child closes its end, then Reap() closes the pipe
 * and collects the process. AnswerGlProbe() runs in the child and prints the line whose newline
 * Answer() strips. Both halves meet only in that text: the exit status is collected but not looked
 * at. Outside Linux no child is started and the answer is empty.
 */
#include "app/gl_probe.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

#ifdef __linux__
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace wd {

GlRendererProbe::~GlRendererProbe() { Reap(true); }

bool GlRendererProbe::Start(const std::string& program) {
#ifdef __linux__
    // While a child is still held, another call keeps it, whatever `program` names. Answer() lets
    // go of it, after which a new one can be started.
    if (child_ > 0) return true;
    int fds[2];
    // O_CLOEXEC closes both descriptors in the spawned program; the copy that adddup2 puts on
    // standard output does not inherit the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The driver's complaints about a display it cannot use are not the
    // player's business: the game says what it chose.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string path = program;
    std::string argument = kGlProbeArgument;
    char* argv[] = {path.data(), argument.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go: while it is open, read() would not report end of file and
    // Answer() would wait out its whole time.
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return false;
    }
    child_ = pid;
    output_ = fds[0];
    return true;
#else
    (void)program;
    return false;
#endif
}

std::string GlRendererProbe::Answer(int timeoutMs) {
    std::string answer;
#ifdef __linux__
    if (output_ < 0) return answer;
    // One fixed deadline, so interrupted calls and answers arriving in pieces do not lengthen the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool complete = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                               std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{output_, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Only end of file marks a whole answer; after a read error or a timeout the text gathered
        // so far is thrown away.
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
        if (answer.size() > 4096) break;  // not a driver's name
    }
    Reap(!complete);
    if (!complete) return {};
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
#else
    (void)timeoutMs;
#endif
    return answer;
}

// Both fields return to -1, so the destructor finds nothing left to do after Answer(). Waiting for
// the child keeps it from staying behind as a zombie.
void GlRendererProbe::Reap(bool kill) {
#ifdef __linux__
    if (output_ >= 0) close(output_);
    output_ = -1;
    if (child_ <= 0) return;
    if (kill) ::kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
#else
    (void)kill;
#endif
}

int AnswerGlProbe() {
    // SDL would otherwise turn SIGINT and SIGTERM into quit events, and no event loop runs here to
    // read them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned int);
            auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned int kGlRenderer = 0x1F01;
            const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
            if (name != nullptr) {
                std::printf("%s\n", reinterpret_cast<const char*>(name));
                std::fflush(stdout);
                status = 0;
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}

}  // namespace wd
