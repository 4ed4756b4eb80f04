// The real program run from the command line, without a display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wd {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("wd-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the program with `args` (already quoted for the shell), no display.
    ProgramRun Run(const std::string& args) const {
        const fs::path out = folder / "out.txt";
        const fs::path err = folder / "err.txt";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                                    std::string(WD_PROGRAM) + "' " + args + " >'" + out.string() + "' 2>'" +
                                    err.string() + "' </dev/null";
        ProgramRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    std::string Save() const { return "--save '" + (folder / "save.db").string() + "' "; }

    fs::path folder;
};

TEST_F(ProgramTest, WrongCommandLineExitsTwoWithAHint) {
    for (const std::string args : {"--frobnicate", "--seed soon", "--screenshot", "--after 1"}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << args << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
    const ProgramRun missing = Run(Save() + "--console '" + (folder / "nope.txt").string() + "'");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nope.txt"), std::string::npos);

    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

TEST_F(ProgramTest, ScreenshotWritesAFullCanvasPngWithoutADisplay) {
    const fs::path png = folder / "main.png";
    const ProgramRun run = Run(Save() + "--seed 1 --screenshot '" + png.string() + "' --after 0.5");
    ASSERT_EQ(run.status, 0) << run.err;
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    SDL_FreeSurface(picture);

    const ProgramRun unwritable =
        Run(Save() + "--screenshot '" + (folder / "no/such/dir/x.png").string() + "'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("x.png"), std::string::npos) << unwritable.err;
}

TEST_F(ProgramTest, DamagedSaveIsAClearErrorAndIsLeftAlone) {
    // A damaged save is named in one error line and moved aside untouched;
    // the game starts as a first run on a new save file.
    const fs::path save = folder / "save.db";
    const std::string garbage(4096, '\x5a');
    std::ofstream(save, std::ios::binary) << garbage;
    const ProgramRun run = Run(Save() + "--screenshot '" + (folder / "x.png").string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("moved to"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(folder / "x.png"));
    std::vector<fs::path> aside;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("save.db.damaged-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u) << run.err;
    EXPECT_EQ(ReadFile(aside.front()), garbage);
    EXPECT_NE(run.err.find(aside.front().filename().string()), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(save), garbage);
}

}  // namespace
}  // namespace wd
