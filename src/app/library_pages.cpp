#include "app/library_pages.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace wd {

namespace {

// "7f00-7f10 r-xp 00000000 08:01 1234   /usr/lib/x.so" -> true with the
// range, the permissions and whether a file is named.
bool ParseHeader(std::string_view line, std::uintptr_t& begin, std::uintptr_t& end, std::string_view& perms,
                 bool& file) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string_view::npos || space == std::string_view::npos || dash > space) return false;
    const char* first = line.data();
    if (std::from_chars(first, first + dash, begin, 16).ec != std::errc()) return false;
    if (std::from_chars(first + dash + 1, first + space, end, 16).ec != std::errc()) return false;
    if (end <= begin || line.size() < space + 5) return false;
    perms = line.substr(space + 1, 4);
    // offset, device, inode, then the path if any.
    std::size_t at = space + 5;
    for (int field = 0; field < 3; ++field) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return false;
        at = line.find(' ', at);
        if (at == std::string_view::npos) {
            file = false;
            return true;
        }
    }
    at = line.find_first_not_of(' ', at);
    file = at != std::string_view::npos && line[at] == '/';
    return true;
}

// "Anonymous:        12 kB" -> 12 in `kb` when the line is `name`'s.
bool Field(std::string_view line, std::string_view name, std::size_t& kb) {
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') return false;
    const std::size_t digits = line.find_first_not_of(' ', name.size() + 1);
    if (digits == std::string_view::npos) return false;
    return std::from_chars(line.data() + digits, line.data() + line.size(), kb).ec == std::errc();
}

}  // namespace

std::vector<CleanMapping> CleanFileMappings(std::istream& smaps, std::size_t leastResidentKb) {
    std::vector<CleanMapping> clean;
    struct Current {
        CleanMapping mapping;
        bool candidate = false;
        bool sawRss = false;
        bool sawAnonymous = false;
        bool ownPages = false;
    } current;
    const auto close = [&] {
        // Both counts must have been read: a mapping whose own pages cannot
        // be told is not touched.
        if (current.candidate && current.sawRss && current.sawAnonymous && !current.ownPages &&
            current.mapping.residentKb >= leastResidentKb && current.mapping.residentKb > 0) {
            clean.push_back(current.mapping);
        }
        current = Current{};
    };
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        std::string_view perms;
        bool file = false;
        // A header starts with an address; the fields start with a capital.
        if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') {
            std::size_t kb = 0;
            if (Field(line, "Rss", kb)) {
                current.mapping.residentKb = kb;
                current.sawRss = true;
            } else if (Field(line, "Anonymous", kb)) {
                current.sawAnonymous = true;
                current.ownPages = current.ownPages || kb > 0;
            }
            continue;
        }
        close();
        if (!ParseHeader(line, begin, end, perms, file)) continue;
        current.mapping.begin = begin;
        current.mapping.end = end;
        // Private (a shared mapping's pages may be another's to write) and
        // never writable now.
        current.candidate = file && perms[0] == 'r' && perms[1] != 'w' && perms[3] == 'p';
    }
    close();
    return clean;
}

std::vector<CleanMapping> Grown(const std::vector<CleanMapping>& mappings,
                                std::map<std::uintptr_t, std::size_t>& seen, std::size_t leastGrowthKb) {
    std::vector<CleanMapping> grown;
    std::map<std::uintptr_t, std::size_t> now;
    for (const CleanMapping& mapping : mappings) {
        const auto before = seen.find(mapping.begin);
        const std::size_t was = before != seen.end() ? before->second : 0;
        if (mapping.residentKb >= was + leastGrowthKb) grown.push_back(mapping);
        now[mapping.begin] = mapping.residentKb;
    }
    // A mapping gone (or not clean now) is forgotten.
    seen = std::move(now);
    return grown;
}

namespace {

std::vector<CleanMapping> ReadCleanMappings(std::size_t leastResidentKb) {
#ifdef __linux__
    std::ifstream smaps("/proc/self/smaps");
    if (smaps) return CleanFileMappings(smaps, leastResidentKb);
#endif
    (void)leastResidentKb;
    return {};
}

std::size_t GiveBack(const std::vector<CleanMapping>& mappings) {
    std::size_t given = 0;
#ifdef __linux__
    for (const CleanMapping& mapping : mappings) {
        // Dropping the page table entries of a clean private file mapping is
        // what reclaiming them would do: the next touch reads the file's page
        // again.
        if (madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin, MADV_DONTNEED) == 0) {
            given += mapping.residentKb;
        }
    }
#else
    (void)mappings;
#endif
    return given;
}

}  // namespace

std::size_t GiveBackLibraryPages(std::size_t leastResidentKb) { return GiveBack(ReadCleanMappings(leastResidentKb)); }

LibraryPageReturner::LibraryPageReturner(std::chrono::milliseconds period, std::function<void()> look)
    : look_(std::move(look)) {
    try {
        thread_ = std::thread([this, period] { Run(period); });
    } catch (const std::system_error&) {
        // No thread to be had: the pages stay, as they would anyway.
    }
}

LibraryPageReturner::~LibraryPageReturner() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LibraryPageReturner::LookSoon(std::chrono::milliseconds soon, int looks) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Frames of one new screen may each lack pictures (a picture that
        // grows is decoded again larger): the looks asked for first are
        // enough, and each look costs the compiler's faults if it runs.
        if (poked_ || quickLooks_ > 0) return;
        poked_ = true;
        soon_ = soon;
        quickLooks_ = looks;
    }
    wake_.notify_all();
}

void LibraryPageReturner::LookAfresh(std::chrono::milliseconds soon, int looks) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        poked_ = true;
        soon_ = soon;
        quickLooks_ = looks;
        afreshLooks_ = looks + 1;
    }
    wake_.notify_all();
}

void LibraryPageReturner::Run(std::chrono::milliseconds period) {
    // What loading the GL driver left goes at once. It is not remembered as
    // seen: most of it is start-up code that never runs again, and a later
    // compile that brings back less than loading did must still count as
    // grown, or its pages would stay for good.
    GiveBack(ReadCleanMappings(kLeastLibraryKb));
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const std::chrono::milliseconds wait = quickLooks_ > 0 ? std::min(soon_, period) : period;
        if (wake_.wait_for(lock, wait, [this] { return stopping_ || poked_; })) {
            if (stopping_) return;
            poked_ = false;
        } else if (quickLooks_ > 0) {
            --quickLooks_;
        }
        const bool afresh = afreshLooks_ > 0;
        if (afresh) --afreshLooks_;
        lock.unlock();
        Look(afresh);
        lock.lock();
    }
}

void LibraryPageReturner::Look(bool afresh) {
    if (look_) {
        look_();
    } else if (afresh) {
        GiveBack(ReadCleanMappings(kLeastLibraryKb));
        seen_.clear();
    } else {
        GiveBack(Grown(ReadCleanMappings(0), seen_, kLeastLibraryKb));
    }
}

}  // namespace wd
