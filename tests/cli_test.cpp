// The real program run from the command line, without a display.
#include <SDL_image.h>
#include <gtest/gtest.h>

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

    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
}

TEST_F(ProgramTest, ScreenshotWritesAFullCanvasPngWithoutADisplay) {
    const fs::path png = folder.Path() / "main.png";
    const ProgramRun run = Run(Save() + "--seed 1 --screenshot '" + png.string() + "' --after 0.5");
    ASSERT_EQ(run.status, 0) << run.err;
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1920);
    EXPECT_EQ(picture->h, 1080);
    SDL_FreeSurface(picture);

    const ProgramRun unwritable =
        Run(Save() + "--screenshot '" + (folder.Path() / "no/such/dir/x.png").string() + "'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("x.png"), std::string::npos) << unwritable.err;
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

}  // namespace
}  // namespace wd
