// Giving back the resident pages of the libraries' code. A GL driver that
// draws on the processor brings a compiler with it (tens of MB of code),
// which runs when a new kind of draw first needs its shader and then lies
// idle; its pages stay counted in the window's memory until the process ends
// unless they are let go. They are clean copies of the files, so letting go
// costs nothing but a fault (from the system's file cache) when the code
// runs again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace wd {

// One mapping of a file that may be let go of.
struct CleanMapping {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::size_t residentKb = 0;
};

// From the text of /proc/PID/smaps: the mappings of files that are neither
// writable nor hold a page of their own (a page the process changed, as the
// loader does in the read-only data it relocates): only those read back
// exactly as they were from their file. Mappings with less than
// `leastResidentKb` resident are left out: giving them back would win little
// and cost faults of code that runs every frame.
std::vector<CleanMapping> CleanFileMappings(std::istream& smaps, std::size_t leastResidentKb);

// Lets go of the resident pages of this process's clean file mappings of at
// least `leastResidentKb` resident; returns the kB given back (0 where the
// system cannot tell or do it).
std::size_t GiveBackLibraryPages(std::size_t leastResidentKb);

// The clean mappings of `mappings` whose resident grew by `leastGrowthKb` or
// more since `seen` (begin address: resident kB at the last look, updated
// here). Code that runs every frame (the driver's own) comes back at once
// after it is given back and then stays as it is: it is left alone, where
// giving it back at every turn would cost its faults and the processor's
// caches at every turn. What a compile brought in of a compiler grows.
std::vector<CleanMapping> Grown(const std::vector<CleanMapping>& mappings,
                                std::map<std::uintptr_t, std::size_t>& seen, std::size_t leastGrowthKb);

// What is worth giving back: the code of a GL driver's compiler, of the
// driver itself, not the few hundred kB of a small library that runs every
// frame and would only fault in again.
constexpr std::size_t kLeastLibraryKb = 2048;

// Gives back, every `period` on a thread of its own (the look through smaps
// takes some milliseconds, which a frame cannot spare), the libraries' pages
// that grew since the last look: what a new kind of draw brought in for its
// shader goes again within that time. The first look is at once: all that
// is resident of at least kLeastLibraryKb goes then (what loading the GL
// driver left). Stops with the object.
class LibraryPageReturner {
public:
    // `look` gives back what grew (tests count the looks instead).
    explicit LibraryPageReturner(std::chrono::milliseconds period, std::function<void()> look = {});
    ~LibraryPageReturner();
    LibraryPageReturner(const LibraryPageReturner&) = delete;
    LibraryPageReturner& operator=(const LibraryPageReturner&) = delete;

    // A new screen is coming: looks at once, so that what the last one's
    // shaders brought in goes before the new screen's pictures come, and
    // then every `soon` for `looks` more times, so that what the new one's
    // shaders bring goes before the player moves on. Returns at once; a new
    // screen while those looks are still to come adds none.
    void LookSoon(std::chrono::milliseconds soon, int looks);
    // The first frame is shown: its shaders brought the compiler back in
    // while the first screen's pictures are all held, and the next few
    // frames' shaders bring more. As LookSoon(), but each of those looks
    // gives back, as the first look does, all that is resident of at least
    // kLeastLibraryKb and forgets what it saw: a regular look would take
    // the compiler's pages it gave back then for code that stays (what
    // they were, not much more), and keep them when the next compiles
    // bring them back. The regular looks start afresh after them.
    void LookAfresh(std::chrono::milliseconds soon, int looks);

private:
    void Run(std::chrono::milliseconds period);
    // `afresh`: see LookAfresh().
    void Look(bool afresh);

    std::function<void()> look_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool poked_ = false;
    int afreshLooks_ = 0;  // those of LookAfresh() still to come
    int quickLooks_ = 0;
    std::chrono::milliseconds soon_{0};
    std::map<std::uintptr_t, std::size_t> seen_;  // the worker's alone
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace wd
