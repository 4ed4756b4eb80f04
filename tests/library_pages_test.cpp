// Letting go of the libraries' resident code: only mappings that read back
// exactly from their files are touched, and what the process changed in a
// mapping (the relocated data of a library) survives.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/library_pages.h"

namespace wd {
namespace {

// One mapping of smaps, with the fields the choice reads.
std::string Mapping(const std::string& header, int rssKb, int anonymousKb) {
    std::ostringstream out;
    out << header << "\n"
        << "Size:             " << rssKb * 2 << " kB\n"
        << "Rss:              " << rssKb << " kB\n"
        << "Private_Dirty:    " << anonymousKb << " kB\n"
        << "Anonymous:        " << anonymousKb << " kB\n"
        << "VmFlags: rd ex mr mw me\n";
    return out.str();
}

TEST(LibraryPages, OnlyCleanPrivateFileMappingsLargeEnoughAreChosen) {
    const std::string smaps =
        Mapping("7f0000000000-7f0006000000 r-xp 00100000 08:01 42    /usr/lib/libcompiler.so.1", 46000, 0) +
        // Its relocated read-only data: pages of the process's own.
        Mapping("7f0006000000-7f0006800000 r--p 06000000 08:01 42    /usr/lib/libcompiler.so.1", 8000, 8000) +
        Mapping("7f0006800000-7f0006900000 rw-p 06800000 08:01 42    /usr/lib/libcompiler.so.1", 900, 900) +
        Mapping("7f0007000000-7f0007100000 r--p 00000000 08:01 43    /usr/lib/libsmall.so", 12, 0) +
        Mapping("7f0008000000-7f0008500000 r--s 00000000 00:01 44    /dev/shm/shared", 5000, 0) +
        Mapping("7f0009000000-7f0009800000 rw-p 00000000 00:00 0 ", 8000, 8000) +
        Mapping("7f000a000000-7f000a400000 r-xp 00000000 00:00 0     [vdso]", 4000, 0) +
        Mapping("7f000c000000-7f000c400000 r--p 00000000 08:01 46    /usr/lib/libdata.so", 3000, 0) +
        // Cut short before its own pages are told: left alone.
        "7f000d000000-7f000d400000 r-xp 00000000 08:01 47    /usr/lib/libcut.so\nRss:  4000 kB\n" +
        "not a line of smaps\n";
    std::istringstream in(smaps);
    const std::vector<CleanMapping> chosen = CleanFileMappings(in, 100);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].begin, 0x7f0000000000u);
    EXPECT_EQ(chosen[0].end, 0x7f0006000000u);
    EXPECT_EQ(chosen[0].residentKb, 46000u);
    EXPECT_EQ(chosen[1].begin, 0x7f000c000000u);
    EXPECT_EQ(chosen[1].residentKb, 3000u);

    std::istringstream empty("");
    EXPECT_TRUE(CleanFileMappings(empty, 0).empty());
}

TEST(LibraryPages, OnlyMappingsThatGrewSinceTheLastLookAreGivenBackAgain) {
    // Code that runs every frame came back after the last turn and stays as
    // it is; a compile brought in more of another.
    std::map<std::uintptr_t, std::size_t> seen{{0x1000, 3000}, {0x2000, 100}, {0x9000, 5000}};
    const std::vector<CleanMapping> now{
        {0x1000, 0x1800, 3500},  // the driver's own: a little more, left alone
        {0x2000, 0x2800, 8000},  // the compiler after a new shader
        {0x3000, 0x3800, 1000},  // new, small
        {0x4000, 0x4800, 5000},  // new, large
    };
    const std::vector<CleanMapping> grown = Grown(now, seen, 2048);
    ASSERT_EQ(grown.size(), 2u);
    EXPECT_EQ(grown[0].begin, 0x2000u);
    EXPECT_EQ(grown[1].begin, 0x4000u);
    const std::map<std::uintptr_t, std::size_t> remembered{
        {0x1000, 3500}, {0x2000, 8000}, {0x3000, 1000}, {0x4000, 5000}};
    EXPECT_EQ(seen, remembered) << "what is mapped now, the mapping gone forgotten";
    EXPECT_TRUE(Grown(now, seen, 2048).empty()) << "nothing grew since";
}

// A file of `pages` pages, each filled with its own number.
class MappedFile : public ::testing::Test {
protected:
    void SetUp() override {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        path_ = std::filesystem::temp_directory_path() / ("wd-library-pages-" + std::to_string(getpid()));
        std::ofstream out(path_, std::ios::binary);
        for (std::size_t p = 0; p < kPages; ++p) out << std::string(page_, static_cast<char>('a' + p));
    }
    void TearDown() override { std::filesystem::remove(path_); }

    static constexpr std::size_t kPages = 8;
    std::size_t page_ = 4096;
    std::filesystem::path path_;
};

// The resident kB of the mapping that starts at `at`, from smaps.
std::size_t ResidentKb(const void* at) {
    std::ifstream smaps("/proc/self/smaps");
    char start[32];
    std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(at));
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.rfind(start, 0) == 0) inside = true;
        if (inside && line.rfind("Rss:", 0) == 0) return std::stoul(line.substr(4));
    }
    return 0;
}

TEST_F(MappedFile, CleanPagesAreGivenBackAndReadAgainWhileChangedOnesStay) {
    const std::size_t size = kPages * page_;
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    auto* clean = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(file), 0));
    // As the loader does with relocated data: written, then made read-only.
    auto* changed = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fileno(file), 0));
    std::fclose(file);
    ASSERT_NE(clean, MAP_FAILED);
    ASSERT_NE(changed, MAP_FAILED);
    int sum = 0;
    for (std::size_t p = 0; p < kPages; ++p) sum += clean[p * page_];
    EXPECT_EQ(sum, 8 * 'a' + 28);
    for (std::size_t p = 0; p < kPages; ++p) changed[p * page_] = 'Z';
    ASSERT_EQ(mprotect(changed, size, PROT_READ), 0);
    ASSERT_GT(ResidentKb(clean), 0u);

    EXPECT_GT(GiveBackLibraryPages(0), 0u);

    EXPECT_EQ(ResidentKb(clean), 0u);
    for (std::size_t p = 0; p < kPages; ++p) {
        EXPECT_EQ(clean[p * page_ + 1], static_cast<char>('a' + p)) << "page " << p;
        EXPECT_EQ(changed[p * page_], 'Z') << "page " << p;
        EXPECT_EQ(changed[p * page_ + 1], static_cast<char>('a' + p)) << "page " << p;
    }
    munmap(clean, size);
    munmap(changed, size);
}

// A read-only private mapping of a library-sized file of `fill`, every page
// read once (resident), the file itself gone; null when it cannot be made.
class LibrarySizedMapping {
public:
    explicit LibrarySizedMapping(char fill) : fill_(fill) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("wd-library-" + std::string(1, fill) + "-" + std::to_string(getpid()));
        std::ofstream(path, std::ios::binary) << std::string(kSize, fill);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file != nullptr) {
            void* mapped = mmap(nullptr, kSize, PROT_READ, MAP_PRIVATE, fileno(file), 0);
            std::fclose(file);
            if (mapped != MAP_FAILED) at_ = static_cast<char*>(mapped);
        }
        std::filesystem::remove(path);
    }
    ~LibrarySizedMapping() {
        if (at_ != nullptr) munmap(at_, kSize);
    }
    LibrarySizedMapping(const LibrarySizedMapping&) = delete;
    LibrarySizedMapping& operator=(const LibrarySizedMapping&) = delete;

    const char* At() const { return at_; }
    // Reads every page; true when each holds what the file did.
    bool ReadAll() const {
        int sum = 0;
        for (std::size_t at = 0; at < kSize; at += 4096) sum += at_[at];
        return sum == static_cast<int>(kSize / 4096) * fill_;
    }

    static constexpr std::size_t kSize = (kLeastLibraryKb + 1024) * 1024;

private:
    char fill_;
    char* at_ = nullptr;
};

// The looks run on the returner's thread: waits for one to give `library`
// back, within reason; true once it has.
bool GivenBack(const LibrarySizedMapping& library) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ResidentKb(library.At()) != 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return ResidentKb(library.At()) == 0;
}

// The window's returner gives back what loading the GL driver left at once,
// beside the first frame, not a period later: a returner stopped as soon as
// it is made has given back a library-sized clean mapping.
TEST(LibraryPageReturnerTest, TheFirstLookIsAtOnce) {
    const LibrarySizedMapping library('q');
    ASSERT_NE(library.At(), nullptr);
    EXPECT_TRUE(library.ReadAll());
    ASSERT_GE(ResidentKb(library.At()), kLeastLibraryKb);

    { const LibraryPageReturner returner(std::chrono::hours(1)); }

    EXPECT_EQ(ResidentKb(library.At()), 0u);
    EXPECT_EQ(library.At()[LibrarySizedMapping::kSize - 1], 'q') << "read again from the file";
}

// Loading the driver leaves more resident than a later compile brings
// back: what the first look gave back is given back again at the next look
// once it has come back, and is not taken for code that stays.
TEST(LibraryPageReturnerTest, WhatTheFirstLookGaveBackGoesAgainWhenItComesBack) {
    const LibrarySizedMapping library('r');
    ASSERT_NE(library.At(), nullptr);
    EXPECT_TRUE(library.ReadAll());
    const auto waitGivenBack = [&] { GivenBack(library); };
    LibraryPageReturner returner(std::chrono::hours(1));
    waitGivenBack();
    ASSERT_EQ(ResidentKb(library.At()), 0u) << "the first look did not come";
    EXPECT_TRUE(library.ReadAll());
    ASSERT_GE(ResidentKb(library.At()), kLeastLibraryKb);
    returner.LookSoon(std::chrono::milliseconds(1), 0);
    waitGivenBack();
    EXPECT_EQ(ResidentKb(library.At()), 0u) << "given back once, then kept for good";
}

// The first frame's look and the quick ones after it give back all they
// find, as the first look does. A regular look keeps what came back no
// larger than it was when that look last gave it back (the driver's own code,
// which comes straight back): the compiler's pages would then stay once the
// first frames' shaders brought them back again.
TEST(LibraryPageReturnerTest, TheFirstFrameLooksAfresh) {
    const LibrarySizedMapping library('s');
    ASSERT_NE(library.At(), nullptr);
    EXPECT_TRUE(library.ReadAll());
    const auto givenBack = [&] { return GivenBack(library); };
    LibraryPageReturner returner(std::chrono::hours(1));
    ASSERT_TRUE(givenBack()) << "the first look did not come";
    EXPECT_TRUE(library.ReadAll());
    returner.LookSoon(std::chrono::milliseconds(1), 0);
    ASSERT_TRUE(givenBack()) << "grown since the first look";
    EXPECT_TRUE(library.ReadAll());  // back as large as that look saw it
    returner.LookAfresh(std::chrono::milliseconds(1), 0);
    EXPECT_TRUE(givenBack()) << "the look of the first frame kept it";
    EXPECT_TRUE(library.ReadAll());
}

// The looks of a returner whose turn never comes in a test: only a new
// screen brings them, at once and then the few asked for, and they stop.
TEST(LibraryPageReturnerTest, ANewScreenBringsALookAtOnceAndTheQuickOnesAfter) {
    std::mutex mutex;
    std::condition_variable looked;
    int looks = 0;
    LibraryPageReturner returner(std::chrono::hours(1), [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        ++looks;
        looked.notify_all();
    });
    const auto lookCount = [&](int count) {
        std::unique_lock<std::mutex> lock(mutex);
        return looked.wait_for(lock, std::chrono::seconds(30), [&] { return looks >= count; });
    };
    returner.LookSoon(std::chrono::milliseconds(1), 2);
    EXPECT_TRUE(lookCount(3)) << "at once and twice soon after";
    returner.LookSoon(std::chrono::milliseconds(1), 0);
    EXPECT_TRUE(lookCount(4)) << "a new screen again";
    // Once a look is done the returner waits for its hour again: a stop
    // now must not wait for it.
}

}  // namespace
}  // namespace wd
