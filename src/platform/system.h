// What the game asks of the operating system: opening a link in the
// player's browser and the memory in use.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace wd {

class System {
public:
    virtual ~System() = default;
    // Opens `url` (http or https only) with the desktop's opener, passing it
    // as one argument to a spawned process, never through a shell.
    virtual bool OpenUrl(const std::string& url);
    // Resident memory of this process in bytes (0 when unknown).
    virtual std::size_t MemoryInUse() const;
};

// Records links instead of opening them; for tests and headless runs.
class RecordingSystem final : public System {
public:
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> opened;
};

bool IsWebUrl(const std::string& url);

}  // namespace wd
