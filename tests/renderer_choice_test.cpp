/*
 * Pins how a renderer is picked. The text of a variable is parsed into a RendererOverride, that
 * override and the driver's name together give a RendererKind, and on Linux the name can be had by
 * starting a child process and reading what it prints. The steps are tested apart, so no test here
 * feeds the probe's answer into the choice. An empty string links them: the probe gives it when
 * the child fails, and under Auto the choice turns it into Accelerated.
 */
#include "app/renderer_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/gl_probe.h"

#include <string>
#include <vector>

namespace wd {
namespace {

TEST(RendererChoiceTest, SoftwareGlDriversGoToTheSoftwareRendererAndGpusStayOnGl) {
    struct Case {
        const char* glRenderer;
        RendererKind kind;
    };
    // Neither the word LLVM nor the start of the name can decide a case: the Radeon row contains
    // "LLVM 15.0.6" and stays accelerated, while the zink row has llvmpipe in the middle and goes
    // to software.
    const std::vector<Case> cases{
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"softpipe", RendererKind::Software},
        {"Software Rasterizer", RendererKind::Software},
        {"Mesa swrast", RendererKind::Software},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", RendererKind::Software},
        {"GDI Generic", RendererKind::Software},
        {"D3D12 (Microsoft Basic Render Driver)", RendererKind::Software},
        {"Apple Software Renderer", RendererKind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::Accelerated},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", RendererKind::Accelerated},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", RendererKind::Accelerated},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", RendererKind::Accelerated},
        // The driver could not be asked: as before, through GL.
        {"", RendererKind::Accelerated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseRenderer(RendererOverride::Auto, c.glRenderer), c.kind) << c.glRenderer;
    }
}

TEST(RendererChoiceTest, ThePlayersChoiceWinsOverTheDriversName) {
    EXPECT_EQ(ChooseRenderer(RendererOverride::Gl, "llvmpipe (LLVM 15.0.6, 256 bits)"), RendererKind::Accelerated);
    EXPECT_EQ(ChooseRenderer(RendererOverride::Software, "NVIDIA GeForce GTX 1060/PCIe/SSE2"),
              RendererKind::Software);
    EXPECT_EQ(ChooseRenderer(RendererOverride::Software, ""), RendererKind::Software);
    // Unasked, the window draws through GL whatever the driver.
    EXPECT_EQ(ChooseRenderer(RendererOverride::None, "llvmpipe (LLVM 15.0.6, 256 bits)"), RendererKind::Accelerated);
}

TEST(RendererChoiceTest, TheVariableTakesGlOrSoftwareAndAnythingElseIsSaidAndIgnored) {
    struct Case {
        const char* value;  // null: not set
        RendererOverride expected;
        bool error;
    };
    const std::vector<Case> cases{
        {nullptr, RendererOverride::None, false},  {"", RendererOverride::None, false},
        {"  ", RendererOverride::None, false},     {"gl", RendererOverride::Gl, false},
        {"GL", RendererOverride::Gl, false},       {" software\n", RendererOverride::Software, false},
        {"Software", RendererOverride::Software, false}, {"opengl", RendererOverride::None, true},
        {"auto", RendererOverride::Auto, false},           {" AUTO ", RendererOverride::Auto, false},
        {"soft", RendererOverride::None, true},    {"gl software", RendererOverride::None, true},
    };
    for (const Case& c : cases) {
        // The leftover text makes the check work both ways: accepting a value must clear the
        // string, so a parser that merely leaves it alone fails the rows without an error.
        std::string error = "stale";
        EXPECT_EQ(ParseRendererOverride(c.value, error), c.expected) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(!error.empty(), c.error) << (c.value ? c.value : "(unset)");
        if (c.error) {
            // A refusal has to quote both the variable and the rejected value. The value can't be
            // null here, as the null row expects no error.
            EXPECT_NE(error.find(kRendererVariable), std::string::npos) << error;
            EXPECT_NE(error.find(c.value), std::string::npos) << error;
        }
    }
}

#ifdef __linux__
// The child stands in for the game asked about its GL driver: what it says,
// and what becomes of a child that says nothing or cannot be started.
TEST(GlProbeTest, TheChildsLineIsTheAnswerAndSilenceOrFailureIsNone) {
    struct Case {
        const char* script;  // the body of a shell script; null: no program at all
        std::string answer;
    };
    // The third script speaks only if its first argument is --answer-gl-renderer, so that row also
    // pins how the probe calls the program.
    const std::vector<Case> cases{
        {"echo 'llvmpipe (LLVM 15.0.6, 256 bits)'", "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"printf 'softpipe'", "softpipe"},
        {"[ \"$1\" = --answer-gl-renderer ] && echo asked", "asked"},
        {"exit 1", ""},
        {"kill -9 $$", ""},
        {nullptr, ""},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wd_gl_probe_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const Case& c : cases) {
        const std::filesystem::path program = dir / ("probe" + std::to_string(n++));
        if (c.script != nullptr) {
            // The unnamed stream is destroyed at the end of this statement, which closes the
            // script before it is run; Linux refuses to execute a file still open for writing.
            std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
            chmod(program.c_str(), 0700);
        }
        GlRendererProbe probe;
        probe.Start(program.string());
        EXPECT_EQ(probe.Answer(10000), c.answer) << (c.script ? c.script : "(none)");
        // An answer is handed out once, so a second call on the same probe is empty even when the
        // child did speak.
        EXPECT_EQ(probe.Answer(10000), "") << "asked twice";
    }
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
}  // namespace wd
