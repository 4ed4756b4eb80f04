// What the engine asks of the machine: text resources, the data folder,
// links, memory, HTTP and the media library's file headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/http.h"
#include "platform/library.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

// --- resources ---------------------------------------------------------------

TEST(Resources, LoadsTextByNameAndRefusesToLeaveTheDataFolder) {
    TempFolder dir;
    const std::string data = dir / "data";
    WriteFile(data + "/Languages/en.txt", "hello = Hello\n");
    WriteFile(data + "/notes.json", "{}");
    // This file lies beside en.txt, so the bare name "Languages/en" has two candidates. The first
    // case below expects the text of en.txt, which means the .txt file wins over a file with
    // exactly the asked name.
    WriteFile(data + "/Languages/en", "no extension");
    WriteFile(dir / "secret.txt", "outside");
    const Resources resources(data);

    struct Case {
        std::string name;
        // std::nullopt stands for a missing file and for a refused name alike; an existing but
        // empty file would be an empty string instead.
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"Languages/en", "hello = Hello\n"},
        {"Languages/en.txt", "hello = Hello\n"},
        {"notes.json", "{}"},
        {"Languages/fr", std::nullopt},
        // Each of these would reach a real file outside the data folder.
        {"../secret", std::nullopt},
        {"Languages/../../secret", std::nullopt},
        {(dir / "secret.txt"), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resources.LoadText(c.name), c.text) << "name: " << c.name;
    }
    // The answer is expected as an absolute path, whichever way the data folder was given to the
    // constructor.
    EXPECT_EQ(resources.PathOf("Languages/en.txt"),
              (fs::absolute(data) / "Languages/en.txt").string());
}

TEST(Resources, AppendLineAddsLinesAndReportsFailure) {
    TempFolder dir;
    const std::string log = dir / "wishes.log";
    // The file does not exist yet, so the first append has to create it. The newline is added by
    // AppendLine, not by the caller.
    EXPECT_TRUE(Resources::AppendLine(log, "first wish"));
    EXPECT_TRUE(Resources::AppendLine(log, "second wish"));
    EXPECT_EQ(ReadFile(log), "first wish\nsecond wish\n");
    // A missing parent folder is not created; the call returns false and the line is lost. The
    // next check gets the same answer for a path that is itself a folder.
    EXPECT_FALSE(Resources::AppendLine(dir / "no-such-folder/x.log", "lost"));
    EXPECT_FALSE(Resources::AppendLine(dir.Path().string(), "a folder"));
}

TEST(FindDataDir, PrefersTheEnvironmentThenTheFolderNextToTheProgram) {
    TempFolder dir;
    const std::string fromEnvironment = dir / "env-data";
    const std::string installed = dir / "prefix/share/wishes-dishes";
    // The installed layout: from prefix/bin the data is found one level up, under
    // prefix/share/wishes-dishes. The program file is written too, so that its path names
    // something real.
    const std::string program = dir / "prefix/bin/wishes-dishes";
    WriteFile(fromEnvironment + "/scene/main.json", "{}");
    WriteFile(installed + "/scene/main.json", "{}");
    WriteFile(program, "");
    fs::create_directories(dir / "not-data");

    {
        ScopedEnvironment env("WISHES_DISHES_DATA", fromEnvironment.c_str());
        EXPECT_EQ(FindDataDir(program), fromEnvironment);
    }
    // A variable naming a folder without the scene is passed over.
    {
        ScopedEnvironment env("WISHES_DISHES_DATA", (dir / "not-data").c_str());
        EXPECT_EQ(FindDataDir(program), installed);
    }
    {
        ScopedEnvironment env("WISHES_DISHES_DATA", nullptr);
        // The program path takes a detour through "..", yet the result must equal the plain
        // spelling of the installed folder, so the path has to be normalised and not merely
        // joined.
        EXPECT_EQ(FindDataDir(dir / "prefix/bin/../bin/wishes-dishes"), installed);
    }
}

// --- links and memory -----------------------------------------------------------

TEST(System, OnlyWebLinksAreOpened) {
    struct Case {
        std::string url;
        bool web;
    };
    // The refused links cover a wrong scheme, a missing host, blanks and control characters. The
    // one with the NUL is built with an explicit length of 13, 12 visible characters and the NUL
    // itself, because a plain literal would end before it and look like a good link.
    const std::vector<Case> cases = {
        {"https://a.b/c", true},
        {"http://example.org/menu?dish=soup&size=2#top", true},
        {"HTTPS://A.B/", true},
        {"https://a.b/$(id);`id`|x>y", true},  // harmless: never given to a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://x y", false},
        {"https://a.b/\nsecond line", false},
        {"https://a.b/\t", false},
        {std::string("https://a.b/\0x", 13), false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https:a.b", false},
        {"ftp://a.b/", false},
        {" https://a.b/", false},
        {"--help", false},
        {"", false},
    };
    RecordingSystem recorder;
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebUrl(c.url), c.web) << "url: " << c.url;
        // OpenUrl must agree with IsWebUrl on each link, so a caller may rely on the return value
        // without checking the link first.
        EXPECT_EQ(recorder.OpenUrl(c.url), c.web) << "url: " << c.url;
        if (c.web) expectedOpened.push_back(c.url);
    }
    // Comparing the whole list shows two things at once: accepted links arrive unchanged and in
    // order, and refused ones leave no entry.
    EXPECT_EQ(recorder.opened, expectedOpened);
}

// The opener is looked up on PATH; a stand-in shows the spawn result is
// reported both ways, and a refused link starts nothing at all.
TEST(System, OpenUrlReportsWhetherTheOpenerStarted) {
    TempFolder dir;
    const std::string withOpener = dir / "with-opener";
    const std::string withoutOpener = dir / "without-opener";
    WriteFile(withOpener + "/xdg-open", "#!/bin/sh\nexit 0\n");
    // A freshly written file normally has no execute permission, and without it the script could
    // not be started. The owner's permissions are enough, since the test runs as the owner.
    fs::permissions(withOpener + "/xdg-open", fs::perms::owner_all);
    fs::create_directories(withoutOpener);

    System system;
    {
        // PATH is replaced and not extended, so a real xdg-open on the machine cannot be picked
        // up. The script still runs, because its first line names /bin/sh by absolute path.
        ScopedEnvironment path("PATH", withOpener.c_str());
        EXPECT_TRUE(system.OpenUrl("https://a.b/c"));
        // An opener is available here, so this false can only come from the refusal of the link.
        EXPECT_FALSE(system.OpenUrl("file:///etc/passwd"));
    }
    {
        ScopedEnvironment path("PATH", withoutOpener.c_str());
        EXPECT_FALSE(system.OpenUrl("https://a.b/c"));
    }
}

// Where the block's address goes, so that the compiler cannot see the block
// is only read once and leave it out (clang does, given the chance).
char* volatile blockSeenOutside = nullptr;

TEST(System, MemoryInUseFollowsWhatThisProcessTouches) {
    const System system;
    const std::size_t before = system.MemoryInUse();
    EXPECT_GT(before, 0u);
    std::vector<char> block(64u << 20, 1);  // filled, so every page is resident
    blockSeenOutside = block.data();
    const std::size_t after = system.MemoryInUse();
    // The block is 64 MiB but growth of only 32 MiB is demanded. The slack allows for other pages
    // of the process being given back between the two readings.
    EXPECT_GE(after, before + (32u << 20));
    EXPECT_EQ(block[block.size() / 2], 1);
}

// --- HTTP --------------------------------------------------------------------------

TEST(UrlEncode, KeepsUnreservedCharactersAndEncodesTheRest) {
    // Encoding works on bytes, not characters: "è" is C3 A8 in UTF-8 and becomes two escapes. The
    // last case has bytes at both ends of the range; 0xFF is negative where char is signed and
    // must still give exactly two hex digits. Its length is explicit because it begins with a NUL.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"two words", "two%20words"},
        {"a+b&c=d/e?f#g", "a%2Bb%26c%3Dd%2Fe%3Ff%23g"},
        {"100%", "100%25"},
        {"crème brûlée", "cr%C3%A8me%20br%C3%BBl%C3%A9e"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
    };
    for (const auto& [plain, encoded] : cases) EXPECT_EQ(UrlEncode(plain), encoded) << plain;
}

// A one-thread HTTP server on the loopback interface. Each connection gets one
// answer chosen by path and is then closed. It stops after `connections`
// requests, or when no client has come for a few seconds (so a failing test
// cannot hang).
class LocalServer {
public:
    // The socket is already listening when the constructor returns, so a client may connect at
    // once; until the thread reaches accept, the connection waits in the queue.
    explicit LocalServer(int connections) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide.
        // getsockname below reads back which one it was.
        address.sin_port = 0;
        timeval patience{5, 0};
        // On a listening socket the receive timeout also limits accept, which then fails after 5
        // seconds without a client. This is what ends the thread when fewer requests come than
        // expected.
        setsockopt(listener_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 4) != 0) {
            throw std::runtime_error("cannot listen on the loopback interface");
        }
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, once the listener and port are set, because the thread works on this
        // object's members.
        thread_ = std::thread([this, connections] { Serve(connections); });
    }
    ~LocalServer() {
        // Joining comes before closing, as Serve may still be waiting in accept on the listener.
        // The join returns once the expected connections are served or one wait has timed out, so
        // asking for too many connections costs about 5 seconds here.
        thread_.join();
        close(listener_);
    }
    // The thread holds a pointer to this object and the destructor closes the descriptor, so a
    // copy would share both.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve(int connections) {
        for (int i = 0; i < connections; ++i) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request can arrive in several pieces, so reading goes on until the blank line that
            // ends the headers. A GET has no body to wait for. If the client hangs up early,
            // whatever came is answered.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            const std::string answer = Answer(request);
            const ssize_t sent = write(client, answer.data(), answer.size());
            // The result is dropped on purpose: a failed send shows up in the client's response,
            // which the test checks.
            static_cast<void>(sent);
            close(client);
        }
    }

    static std::string Answer(const std::string& request) {
        // The path is the second word of the request line. In "GET /start HTTP/1.1" the first
        // space is at 3, so start is 4; the next is at 10, giving 6 characters, "/start". With no
        // space at all, npos + 1 wraps to 0 and the whole text is taken as the path, which ends in
        // the 404 below.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/start") {
            // The Location has no host, so the client must resolve it against the address it
            // asked, port included, and keep the query.
            return "HTTP/1.1 302 Found\r\nLocation: /final?x=1\r\nContent-Length: 0\r\n"
                   "Connection: close\r\n\r\n";
        }
        if (path == "/final?x=1") {
            return "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\ndish served";
        }
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnone";
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpClient, FollowsRedirectsAndReportsStatusAndBody) {
    // Three connections: /start and its redirect target take two, as the server closes after each
    // answer, and /missing takes the third.
    LocalServer server(3);
    HttpClient client;

    const HttpResponse found = client.Get(server.Url("/start"), 10);
    EXPECT_TRUE(found.ok) << found.error;
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, "dish served");

    // Any completed exchange is ok; the status tells the rest.
    const HttpResponse missing = client.Get(server.Url("/missing"), 10);
    EXPECT_TRUE(missing.ok) << missing.error;
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "none");
}

TEST(HttpClient, AnEncryptedRequestIsNeverRedirectedToPlainHttp) {
    // The scheme is matched without regard to case, and as a whole: "httpsx" begins with the same
    // letters but is not https, so it gets the wider list.
    const struct {
        const char* url;
        const char* schemes;
    } cases[] = {
        {"https://translate.example/v1?key=secret", "https"},
        {"HTTPS://translate.example/", "https"},
        {"http://translate.example/", "http,https"},
        {"httpsx", "http,https"},
        {"", "http,https"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedirectSchemes(c.url), c.schemes) << c.url;
}

TEST(HttpClient, ReportsRequestsThatCannotComplete) {
    // A port that was just free: nothing answers there.
    int port = 0;
    {
        // The probe is bound but never listens. The zeroed address asks for port 0, so the system
        // chooses a free one, and closing the probe releases it.
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        close(probe);
    }
    HttpClient client;
    // Three kinds of failure: a refused connection, a scheme that is not for the web, and text
    // that is no URL. The file named in the second exists on many machines, so a client that read
    // local files would show it in the body.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/",
                                  std::string("file:///etc/hostname"), std::string("not a url")}) {
        const HttpResponse response = client.Get(url, 5);
        EXPECT_FALSE(response.ok) << url;
        EXPECT_NE(response.error, "") << url;
        EXPECT_EQ(response.body, "") << url;
    }
}

// --- media library -----------------------------------------------------------------

void PutBigEndian32(std::string& bytes, std::uint32_t value) {
    // Highest byte first, as PNG stores its numbers: 4096 is 0x00001000 and gives 00 00 10 00.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
}

// Lowest byte first, as WAV stores its numbers, for `size` bytes: 8000 is 0x1F40 and in two bytes
// gives 40 1F. Anything above `size` bytes is dropped.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// The signature and IHDR chunk of a PNG (the CRC is not checked by the reader).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The length of the IHDR body: 4 bytes of width, 4 of height and the 5 appended after them.
    // The type name and the CRC are not counted.
    PutBigEndian32(bytes, 13);
    bytes += "IHDR";
    PutBigEndian32(bytes, width);
    PutBigEndian32(bytes, height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    PutBigEndian32(bytes, 0);
    return bytes;
}

// A RIFF chunk: four-character id, size, body. The size field holds the true length without the
// pad byte, so Chunk("LIST", "abc") is 12 bytes long while its size field says 3.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string bytes = id;
    PutLittleEndian(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes += body;
    if (body.size() % 2 != 0) bytes.push_back('\0');
    return bytes;
}

std::string FormatChunk(int encoding, int channels, std::uint32_t rate, int bits) {
    std::string body;
    // Bytes for one sample of all channels: 2 channels of 16 bits give 4, and at 44100 Hz a byte
    // rate of 176400. The division is whole, so one channel of 4 bits gives 0, and both fields are
    // then 0 in the "compressed" case.
    const int blockAlign = channels * bits / 8;
    PutLittleEndian(body, static_cast<std::uint32_t>(encoding), 2);
    PutLittleEndian(body, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(body, rate, 4);
    PutLittleEndian(body, rate * static_cast<std::uint32_t>(blockAlign), 4);
    PutLittleEndian(body, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittleEndian(body, static_cast<std::uint32_t>(bits), 2);
    // Ids are four characters, hence the trailing space. The body is 16 bytes, which makes 24 with
    // the chunk's own header.
    return Chunk("fmt ", body);
}

std::string Wav(const std::string& chunks) {
    std::string bytes = "RIFF";
    // The RIFF size counts what follows the field: the 4 bytes of "WAVE" and the chunks, but not
    // the first 8 bytes.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(chunks.size() + 4), 4);
    return bytes + "WAVE" + chunks;
}

TEST(MediaHeaders, PngSizeComesFromTheHeaderOrNotAtAll) {
    TempFolder dir;
    struct Case {
        std::string name;
        std::string bytes;
        bool readable;
        int width;
        int height;
    };
    std::string wrongChunk = PngHeader(3, 2);
    // The type name starts at byte 12, after 8 bytes of signature and 4 of length.
    wrongChunk.replace(12, 4, "IDAT");
    std::string wrongLength = PngHeader(3, 2);
    // Byte 11 is the lowest byte of the big-endian length at 8 to 11, so this turns 13 into 12 and
    // leaves the rest intact.
    wrongLength[11] = 12;
    // 70000 does not fit in 16 bits, so all four bytes must be read. The fake GIF is 36 bytes,
    // longer than a whole header, so it fails on its signature and not its length. Cutting at 20
    // keeps the width but loses the height. 0x80000000 is one more than a 32-bit int can hold.
    const std::vector<Case> cases = {
        {"tiny", PngHeader(3, 2), true, 3, 2},
        {"large", PngHeader(4096, 70000), true, 4096, 70000},
        {"not a png", "GIF89a" + std::string(30, '\0'), false, 0, 0},
        {"cut short", PngHeader(3, 2).substr(0, 20), false, 0, 0},
        {"first chunk not IHDR", wrongChunk, false, 0, 0},
        {"IHDR of the wrong length", wrongLength, false, 0, 0},
        {"zero width", PngHeader(0, 2), false, 0, 0},
        {"width past int", PngHeader(0x80000000u, 2), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir / "picture.png";
        WriteFile(file, c.bytes);
        // Starting from -1 shows that the reader really wrote the sizes. After a failure the
        // values are not looked at, so nothing is promised about them.
        int width = -1;
        int height = -1;
        EXPECT_EQ(ReadPngSize(file, width, height), c.readable);
        if (c.readable) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
    int width = 0;
    int height = 0;
    EXPECT_FALSE(ReadPngSize(dir / "missing.png", width, height));
}

TEST(MediaHeaders, WavLengthComesFromFormatAndData) {
    TempFolder dir;
    // 2000 samples of 2 bytes, 4000 bytes in all; at 8000 samples a second they last 0.25 seconds.
    const std::string quarterSecondMono = std::string(8000 / 4 * 2, '\0');  // 8 kHz, 16 bit
    // A reader that skips 3 bytes and forgets the pad byte would look for the next chunk one byte
    // too early and miss the data.
    const std::string oddList = Chunk("LIST", "abc");                       // padded to 4
    struct Case {
        std::string name;
        std::string bytes;
        double seconds;
    };
    // Seconds are data bytes over bytes per second; the float case is 2000 / (1000 * 4) = 0.5. The
    // cut file keeps 44 bytes of headers (12 for RIFF, 24 for the format, 8 for the data chunk)
    // and 2000 of data, so it lasts 2000 / 16000 = 0.125 although its size field still says 4000.
    const std::vector<Case> cases = {
        {"mono 16 bit", Wav(FormatChunk(1, 1, 8000, 16) + Chunk("data", quarterSecondMono)), 0.25},
        {"stereo after an odd-sized chunk",
         Wav(FormatChunk(1, 2, 44100, 16) + oddList + Chunk("data", std::string(44100 * 4, 'x'))),
         1.0},
        {"float samples", Wav(FormatChunk(3, 1, 1000, 32) + Chunk("data", std::string(2000, 'f'))),
         0.5},
        {"data cut short: what is there counts",
         Wav(FormatChunk(1, 1, 8000, 16) + Chunk("data", quarterSecondMono)).substr(0, 44 + 2000),
         0.125},
        {"compressed", Wav(FormatChunk(2, 1, 8000, 4) + Chunk("data", quarterSecondMono)), 0.0},
        {"data before format",
         Wav(Chunk("data", quarterSecondMono) + FormatChunk(1, 1, 8000, 16)), 0.0},
        {"no data chunk", Wav(FormatChunk(1, 1, 8000, 16)), 0.0},
        {"not RIFF", "RIFX" + Wav(FormatChunk(1, 1, 8000, 16)).substr(4), 0.0},
        {"empty file", "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir / "sound.wav";
        WriteFile(file, c.bytes);
        EXPECT_DOUBLE_EQ(ReadWavSeconds(file), c.seconds);
    }
    // A missing file gives 0.0 just like a damaged one, so a caller cannot tell the two apart from
    // this value.
    EXPECT_DOUBLE_EQ(ReadWavSeconds(dir / "missing.wav"), 0.0);
}

TEST(MediaLibrary, NamesFilesByTheirPathBelowTheFolder) {
    TempFolder dir;
    const std::string pictures = dir / "pictures";
    WriteFile(pictures + "/ui/button_gold.png", PngHeader(3, 2));
    WriteFile(pictures + "/deep/a/b/plate.png", PngHeader(5, 5));
    // The extension is matched without regard to case, while the name keeps its capital: the
    // picture is "Banner".
    WriteFile(pictures + "/Banner.PNG", PngHeader(7, 1));
    WriteFile(pictures + "/ui/readme.txt", "not a picture");
    const std::string sounds = dir / "sounds";
    WriteFile(sounds + "/sfx/wish_click.wav",
              Wav(FormatChunk(1, 1, 8000, 16) + Chunk("data", std::string(8000, '\0'))));

    MediaLibrary library;
    EXPECT_EQ(library.AddPictures(pictures), 3);
    EXPECT_EQ(library.AddSounds(sounds), 1);
    // A folder that does not exist counts as an empty one and raises no error.
    EXPECT_EQ(library.AddPictures(dir / "no-such-folder"), 0);

    // Names come back sorted by byte value, not in the order the files were written, so the
    // capital "B" stands before "d" and "u".
    EXPECT_EQ(library.PictureNames(),
              (std::vector<std::string>{"Banner", "deep/a/b/plate", "ui/button_gold"}));
    const Picture* button = library.FindPicture("ui/button_gold");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 3);
    EXPECT_EQ(button->height, 2);
    EXPECT_TRUE(fs::path(button->file).is_absolute());
    // Compares the files themselves and not the spelling of their paths, which may differ when the
    // temporary folder is reached through a link.
    EXPECT_TRUE(fs::equivalent(button->file, pictures + "/ui/button_gold.png"));
    const SoundClip* click = library.FindSound("sfx/wish_click");
    ASSERT_NE(click, nullptr);
    EXPECT_DOUBLE_EQ(click->seconds, 0.5);

    // The extension is not part of the name, so asking with it finds nothing. Failed lookups give
    // a null pointer and never an exception, even for kinds of media the library holds none of.
    EXPECT_EQ(library.FindPicture("ui/button_gold.png"), nullptr);
    EXPECT_EQ(library.FindPicture("missing"), nullptr);
    EXPECT_EQ(library.FindSound("missing"), nullptr);
    EXPECT_EQ(library.FindVideo("missing"), nullptr);
    EXPECT_EQ(library.FindAnimation("missing"), nullptr);
}

TEST(MediaLibrary, ReplacingAnEntryKeepsItsAddress) {
    MediaLibrary library;
    // Kept across the second AddPicture: a pointer to an entry must stay good when its name is
    // added again, and must then show the new contents.
    const Picture* first = &library.AddPicture({"bowl", "/a.png", 1, 1});
    library.AddPicture({"bowl", "/b.png", 2, 2});
    EXPECT_EQ(library.FindPicture("bowl"), first);
    EXPECT_EQ(first->file, "/b.png");
    EXPECT_EQ(library.PictureCount(), 1);

    VideoClip video;
    video.name = "intro";
    const VideoClip* clip = &library.AddVideo(video);
    // Videos follow the same rule: the second add must carry the new length into the entry that
    // `clip` already points at.
    video.seconds = 4.0;
    library.AddVideo(video);
    EXPECT_EQ(library.FindVideo("intro"), clip);
    EXPECT_DOUBLE_EQ(clip->seconds, 4.0);
}

TEST(MediaLibrary, UnreadableFilesAreReportedByName) {
    TempFolder dir;
    // A good picture beside the broken one does not save the load; one damaged file is enough to
    // make it throw.
    WriteFile(dir / "pictures/good.png", PngHeader(2, 2));
    WriteFile(dir / "pictures/broken.png", "not a png at all");
    // Only the first four bytes of a WAV. ReadWavSeconds answers such a file with 0.0, but loading
    // it into the library is an error.
    WriteFile(dir / "sounds/broken.wav", "RIFF");
    MediaLibrary library;
    // Each lambda has a type of its own, so both are wrapped in std::function to stand in one
    // list.
    for (const auto& load : {std::function<void()>([&] { library.AddPictures(dir / "pictures"); }),
                             std::function<void()>([&] { library.AddSounds(dir / "sounds"); })}) {
        try {
            load();
            ADD_FAILURE() << "a damaged file was accepted";
        } catch (const std::runtime_error& error) {
            // The dot after "broken" lets one check serve both the .png and the .wav, and shows
            // that the message names the file with its extension.
            EXPECT_NE(std::string(error.what()).find("broken."), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace wd
