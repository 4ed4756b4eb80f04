/*
 * Checks the simulate command at two levels. The first test hands argument lists straight to
 * ParseCommandLine and looks at the parsed fields or the error text. The second goes through
 * RunProgram, which runs the built program in a shell, and then checks the JSON it prints against
 * the rules of the draw for banners 0 to 3.
 */
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"

namespace wd {
namespace {

TEST(SimulateCommandLine, TakesABannerAWishCountAndASeed) {
    const ParsedCommandLine good =
        ParseCommandLine({"simulate", "--banner", "2", "--wishes", "5000", "--seed", "9"});
    // Stops the test here when parsing fails, because the checks below dereference line.
    ASSERT_TRUE(good.line) << good.error;
    EXPECT_EQ(good.line->mode, CommandLine::Mode::Simulate);
    EXPECT_EQ(good.line->simulateBanner, 2);
    EXPECT_EQ(good.line->simulateWishes, 5000);
    EXPECT_EQ(good.line->seed, 9u);

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment searched for inside the error, so the wording around it may
    // change freely.
    const Bad bad[] = {
        {{"simulate", "--wishes", "10"}, "simulate needs --banner"},
        {{"simulate", "--banner", "1"}, "simulate needs --wishes"},
        {{"simulate", "--banner", "4", "--wishes", "10"}, "--banner wants a whole number from 0 to 3"},
        {{"simulate", "--banner", "0", "--wishes", "0"}, "--wishes wants a whole number from 1"},
        {{"simulate", "--banner", "0", "--wishes", "ten"}, "not \"ten\""},
        {{"simulate", "--banner", "0", "--wishes", "1", "--screenshot", "x.png"}, "simulate takes"},
        {{"--banner", "0"}, "unknown option --banner"},
    };
    for (const Bad& b : bad) {
        const ParsedCommandLine parsed = ParseCommandLine(b.args);
        EXPECT_FALSE(parsed.line) << b.message;
        EXPECT_NE(parsed.error.find(b.message), std::string::npos) << parsed.error;
    }
}

// Runs the program through the shell and returns what it printed. Standard error is merged into
// the same text, so an error message ends up in the output, breaks the JSON parse and is shown by
// the failing assertion. When the pipe cannot be opened the result is empty, which does not parse
// either.
std::string RunProgram(const std::string& arguments) {
    const std::string command = std::string("\"") + WD_PROGRAM + "\" " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    // fgets takes at most 4095 characters a time; a longer line arrives in pieces that are joined
    // again.
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    pclose(pipe);
    return output;
}

// The real program on the game's own tables: the figures add up and the
// pity caps every wait (90 on the event banners, 71 on the standard one).
TEST(SimulateProgram, PrintsFiguresThatFollowTheRules) {
    for (int banner = 0; banner <= 3; ++banner) {
        const std::string output =
            RunProgram("simulate --banner " + std::to_string(banner) + " --wishes 200000 --seed 11");
        nlohmann::json figures;
        ASSERT_NO_THROW(figures = nlohmann::json::parse(output)) << output;
        EXPECT_EQ(figures["banner"], banner);
        EXPECT_EQ(figures["wishes"], 200000);
        const long long three = figures["three_star"], four = figures["four_star"],
                        five = figures["five_star"];
        EXPECT_EQ(three + four + five, 200000);
        EXPECT_GT(five, 0);
        EXPECT_LE(figures["longest_wait_for_five_star"].get<int>(), banner == 3 ? 71 : 90);
        // The mean is all wishes over all five-stars, so 2500 of them would give 80. The tolerance
        // allows for rounding in the printed number.
        EXPECT_NEAR(figures["mean_wishes_per_five_star"].get<double>(), 200000.0 / five, 1e-6);
        if (banner == 3) {
            EXPECT_EQ(figures["featured_five_star"], 0);
        } else {
            // The 50/50 with its guarantee gives the featured item more than half.
            EXPECT_GT(figures["featured_five_star"].get<long long>() * 2, five);
        }
        // At least one 4-star in every ten wishes.
        EXPECT_GE(four + five, 200000 / 10);
    }
    // The same seed gives the same figures.
    EXPECT_EQ(RunProgram("simulate --banner 1 --wishes 5000 --seed 3"), RunProgram("simulate --banner 1 --wishes 5000 --seed 3"));
}

}  // namespace
}  // namespace wd
