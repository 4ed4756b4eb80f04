// The real program run from the command line, without a display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

class ProgramTest : public ::testing::Test {
protected:
    // Runs the program with `args` (already quoted for the shell), no display.
    ProgramRun Run(const std::string& args) const { return RunProgram(folder.Path(), args); }

    std::string Save() const { return "--save '" + (folder.Path() / "save.db").string() + "' "; }

    TempFolder folder;
};

TEST_F(ProgramTest, WrongCommandLineExitsTwoWithAHint) {
    for (const std::string args : {"--frobnicate", "--seed soon", "--screenshot", "--after 1"}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << args << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
    const ProgramRun missing = Run(Save() + "--console '" + (folder.Path() / "nope.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nope.txt"), std::string::npos);
    // A folder is no script either, though it opens as an empty one.
    const ProgramRun folderScript = Run(Save() + "--console '" + folder.Path().string() + "'");
    EXPECT_EQ(folderScript.status, 2);
    EXPECT_NE(folderScript.err.find(folder.Path().string()), std::string::npos) << folderScript.err;

    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

// A flag from a script gone wrong may hold anything; the terminal only
// sees it escaped.
TEST_F(ProgramTest, AWrongFlagIsShownEscaped) {
    const ProgramRun run = Run("\"$(printf -- '--frob\\033]0;owned\\007')\"");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--frob\\x1b]0;owned\\x07"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << run.err;
}

TEST_F(ProgramTest, ScreenshotWritesAFullCanvasPngWithoutADisplay) {
    const fs::path png = folder.Path() / "main.png";
    const ProgramRun run = Run(Save() + "--seed 1 --screenshot '" + png.string() + "' --after 0.5");
    ASSERT_EQ(run.status, 0) << run.err;
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    // What the window shows: not a pixel of it see-through.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr) << SDL_GetError();
    int seeThrough = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) seeThrough += row[x * 4 + 3] != 255 ? 1 : 0;
    }
    EXPECT_EQ(seeThrough, 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);

    const ProgramRun unwritable =
        Run(Save() + "--screenshot '" + (folder.Path() / "no/such/dir/x.png").string() + "'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("x.png"), std::string::npos) << unwritable.err;
}

// A screenshot that cannot be written whole is an error, from the command
// line and from the console alike, and leaves no truncated PNG behind: on a
// full device, and on a file cut off by the largest file size this process
// may write (well below the size of a screenshot).
TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenWholeFailsAndLeavesNoPartialFile) {
    const fs::path png = folder.Path() / "cut.png";
    folder.Write("shot.txt", "screenshot /dev/full\n");
    folder.Write("cut.txt", "screenshot '" + png.string() + "'\n");
    const std::string limited = "bash -c \"trap '' XFSZ; ulimit -f 100; exec \\\"\\$0\\\" \\\"\\$@\\\"\" ";
    const struct {
        const char* what;
        std::string command;  // prefix of the program's name
        std::string args;
        const char* says;
    } cases[] = {
        {"--screenshot on a full device", "", Save() + "--screenshot /dev/full", "/dev/full"},
        {"console screenshot on a full device", "", Save() + "--console '" + (folder.Path() / "shot.txt").string() + "'",
         "/dev/full"},
        {"--screenshot cut off", limited, Save() + "--screenshot '" + png.string() + "'", "cut.png"},
        {"console screenshot cut off", limited, Save() + "--console '" + (folder.Path() / "cut.txt").string() + "'",
         "cut.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProgram(folder.Path(), c.args, c.command);
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(fs::exists(png));
    }
}

// The window builds the scene while it opens. A data file that cannot be
// read is still told before a missing display, and either stops the start
// with status 1; with a display the game starts and closes cleanly.
TEST_F(ProgramTest, AWindowThatCannotStartSaysWhyAsBefore) {
    const fs::path copy = CopyGameData(folder);
    std::ofstream(copy / "tables" / "wallet.json") << R"({"Aurelites": "lots"})";
    folder.Write("close.txt", "wait 0.2\nclose\n");
    const std::string settings = "XDG_CONFIG_HOME='" + (folder / "config") + "' ";
    const std::string noDisplay = "env -u SDL_VIDEODRIVER " + settings;
    const std::string display = "env " + settings + "SDL_VIDEODRIVER=dummy WISHES_DISHES_WINDOW_SCRIPT='" +
                                (folder / "close.txt") + "' ";
    const std::string broken = "WISHES_DISHES_DATA='" + copy.string() + "' ";
    const struct {
        const char* what;
        std::string environment;
        int status;
        const char* says;
        const char* saysNot;
    } cases[] = {
        {"no display", noDisplay, 1, "error: cannot open a window", "wallet.json"},
        {"a broken data file and no display", noDisplay + broken, 1, "error: data/tables/wallet.json: Aurelites",
         "cannot open a window"},
        {"a broken data file", display + broken, 1, "error: data/tables/wallet.json: Aurelites", "first frame"},
        {"a display", display, 0, "first frame shown", "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProgram(folder.Path(), Save(), c.environment);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(c.saysNot), std::string::npos) << run.err;
    }
}

TEST_F(ProgramTest, DamagedSaveIsAClearErrorAndIsLeftAlone) {
    // A damaged save is named in one error line and moved aside untouched;
    // the game starts as a first run on a new save file.
    const fs::path save = folder.Path() / "save.db";
    const std::string garbage(4096, '\x5a');
    std::ofstream(save, std::ios::binary) << garbage;
    const ProgramRun run = Run(Save() + "--screenshot '" + (folder.Path() / "x.png").string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("moved to"), std::string::npos) << run.err;
    // One sentence that says what happened, not also what did not.
    EXPECT_EQ(run.err.find("left as it is"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(fs::exists(folder.Path() / "x.png"));
    std::vector<fs::path> aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_EQ(ReadFile(aside.front()), garbage);
    EXPECT_NE(run.err.find(aside.front().filename().string()), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(save), garbage);
}

TEST_F(ProgramTest, DemoPlaysOnACopyOfTheProgressAndNeverWritesTheSave) {
    const fs::path save = folder.Path() / "save.db";
    // The loop spends ten of the wishes held at 1.5 s and moves on at 4 s.
    const auto demo = [this](int held) {
        folder.Write("demo.txt", "advance 1.5\nexpect MyMoney.EventGacha " + std::to_string(held - 10) +
                                     "\nadvance 2.5\nexpect Banners.ButtonNumber 1\ncall Test.Stop\n");
        return Run(Save() + "--demo --console '" + (folder.Path() / "demo.txt").string() + "'");
    };

    // No save yet: the demo starts a new game (20 event wishes) and leaves none behind.
    const ProgramRun fresh = demo(20);
    EXPECT_EQ(fresh.status, 0) << fresh.out << fresh.err;
    EXPECT_FALSE(fs::exists(save));

    folder.Write("keep.txt", "set MyMoney.EventGacha 30\n");
    ASSERT_EQ(Run(Save() + "--console '" + (folder.Path() / "keep.txt").string() + "'").status, 0);
    const std::string kept = ReadFile(save);
    ASSERT_FALSE(kept.empty());
    const ProgramRun copied = demo(30);
    EXPECT_EQ(copied.status, 0) << copied.out << copied.err;
    EXPECT_EQ(ReadFile(save), kept);

    // A damaged save is named and left where it is; the demo plays a new game.
    const std::string garbage(4096, '\x5a');
    std::ofstream(save, std::ios::binary | std::ios::trunc) << garbage;
    const ProgramRun damaged = demo(20);
    EXPECT_EQ(damaged.status, 0) << damaged.out << damaged.err;
    EXPECT_EQ(damaged.err.rfind("error: ", 0), 0u) << damaged.err;
    EXPECT_NE(damaged.err.find("left alone"), std::string::npos) << damaged.err;
    EXPECT_EQ(ReadFile(save), garbage);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

TEST_F(ProgramTest, DiagnosticsShowsTheCornerAndChangesNothingElseOnScreen) {
    const auto shot = [this](const std::string& name, const std::string& flags) {
        const fs::path png = folder.Path() / name;
        const ProgramRun run = Run(Save() + "--seed 1 " + flags + "--screenshot '" + png.string() + "' --after 1.5");
        EXPECT_EQ(run.status, 0) << run.err;
        return IMG_Load(png.string().c_str());
    };
    SDL_Surface* plain = shot("plain.png", "");
    SDL_Surface* corner = shot("corner.png", "--diagnostics ");
    ASSERT_NE(plain, nullptr) << IMG_GetError();
    ASSERT_NE(corner, nullptr) << IMG_GetError();
    ASSERT_EQ(plain->format->format, corner->format->format);
    // The corner: the top left 340x28 pixels of the canvas.
    int inside = 0;
    int outside = 0;
    // Where the differences outside lie, to tell a wide corner from a
    // picture drawn differently.
    int left = plain->w, top = plain->h, right = -1, bottom = -1;
    const int bytes = plain->format->BytesPerPixel;
    for (int y = 0; y < plain->h; ++y) {
        for (int x = 0; x < plain->w; ++x) {
            const auto* a = static_cast<const Uint8*>(plain->pixels) + y * plain->pitch + x * bytes;
            const auto* b = static_cast<const Uint8*>(corner->pixels) + y * corner->pitch + x * bytes;
            if (std::equal(a, a + bytes, b)) continue;
            if (x < 340 && y < 28) {
                ++inside;
                continue;
            }
            ++outside;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GT(inside, 340 * 28 / 2);  // darkened behind its texts
    EXPECT_EQ(outside, 0) << "differences from (" << left << "," << top << ") to (" << right << "," << bottom << ")";
    SDL_FreeSurface(plain);
    SDL_FreeSurface(corner);
}

}  // namespace
}  // namespace wd
