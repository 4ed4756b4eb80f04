#include "platform/system.h"

#include <cerrno>
#include <fstream>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace wd {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Starts `argv` as a process of its own, detached from ours: an intermediate
// child spawns it and exits at once, so the opener is adopted by init and no
// zombie is left behind for us to collect. True when the program started.
bool SpawnDetached(char* const argv[]) {
    // Everything the intermediate child needs is prepared before the fork.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaultSignals;
    sigfillset(&defaultSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes, static_cast<short>(POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF |
                                                             POSIX_SPAWN_SETSID));

    const pid_t middle = fork();
    if (middle == 0) {
        pid_t opener = 0;
        const int spawned = posix_spawnp(&opener, argv[0], nullptr, &attributes, argv, environ);
        _exit(spawned == 0 ? 0 : 127);
    }
    posix_spawnattr_destroy(&attributes);
    if (middle < 0) return false;

    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(middle, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) return errno == ECHILD;  // children are reaped elsewhere: assume it started
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsWebUrl(const std::string& url) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#') {
        return false;  // no host
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;  // spaces, controls, raw non-ASCII
    }
    return true;
}

bool System::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    return SpawnDetached(argv);
}

std::size_t System::MemoryInUse() const {
    std::ifstream statm("/proc/self/statm");
    unsigned long long totalPages = 0;
    unsigned long long residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return 0;
    return static_cast<std::size_t>(residentPages * static_cast<unsigned long long>(pageSize));
}

bool RecordingSystem::OpenUrl(const std::string& url) {
    // Refuses what the real one refuses, so tests see the same answers.
    if (!IsWebUrl(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace wd
