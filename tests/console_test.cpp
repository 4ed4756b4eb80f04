// The console over the real scene (built from the test data with a store in
// memory), with a probe controller and a few hand-built objects added to it.
#include "app/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_host.h"
#include "platform/store.h"
#include "scene/game_scene.h"
#include "test_support.h"

namespace wd {
namespace {

using namespace test_support;

// What one script produced: the status that RunConsole returned and the whole text it wrote. In
// these tests a script that reaches its end or a quit gives 0, and one stopped by an error or a
// failed expectation gives 1.
struct ConsoleRun {
    int status = 0;
    std::string out;
};

// One scene serves all the scripts of a test, so field values, recorded calls and the quit count
// carry over from one Run to the next unless the test resets them.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<SceneHost>(GameSceneOptions(&store, 1));
        AddProbe();
    }

    // Asked of the host each time, because Engine.Reload replaces the scene; a reference kept
    // across a reload would still mean the old engine.
    Engine& CurrentEngine() { return host->Scene().GetEngine(); }

    // "Probe": a field of each plain kind and an operation that records its
    // arguments, so that a test sees exactly what the console passed on.
    void AddProbe() {
        // The fields are tied to the fixture's own members, so a test can check a script's "set"
        // in plain C++. They are registered with the current engine alone, and a reload loses
        // them.
        Automation& automation = CurrentEngine().Console();
        automation.StringField("Probe", "Name", name);
        automation.IntField("Probe", "Count", count);
        automation.FloatField("Probe", "Volume", volume);
        automation.Op("Probe", "Record",
                      [this](const std::vector<std::string>& args) { calls.push_back(args); });
        // Counts the quit notifications, which is how the tests see that a run ended in an orderly
        // way, even after an error.
        CurrentEngine().onQuit.push_back([this] { ++quits; });
    }

    // Feeds the script as the console's whole input, so the end of the string is the end of the
    // input. Hooks are handed over here, which means a test has to set them before it calls this.
    ConsoleRun Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        ConsoleRun run;
        run.status = RunConsole(*host, in, out, hooks);
        run.out = out.str();
        return run;
    }

    // Declared before the host, which is given its address: members are destroyed in reverse
    // order, so the store outlives the scene that uses it.
    MemoryStore store;
    std::unique_ptr<SceneHost> host;
    // Empty unless a test fills it in; with no screenshot hook the command answers "screenshot:
    // not available".
    ConsoleHooks hooks;
    std::string name;
    int count = 0;
    float volume = 0.0f;
    std::vector<std::vector<std::string>> calls;
    int quits = 0;
};

TEST_F(ConsoleTest, WordsQuotesAndComments) {
    const ConsoleRun run =
        Run("# a comment line\n"
            "\n"
            "   \t\n"
            "call Probe.Record a \"b c\" \"\" \"say \\\"hi\\\"\" back\\slash # trailing\n"
            "call Probe.Record x#y \"#FF0000\" pre\"mid dle\"post\r\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(calls.size(), 2u);
    // Inside quotes \" stands for a quote, while the backslash of the bare word back\slash is kept
    // as it is. The empty pair of quotes still counts as an argument, and the comment after the
    // last word adds none.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"a", "b c", "", "say \"hi\"", "back\\slash"}));
    // A # starts a comment only where a word would start, so x#y stays whole, and quotes protect
    // the colour. A quoted piece joins the text it touches: pre"mid dle"post is one word. The
    // carriage return before the line end is dropped.
    EXPECT_EQ(calls[1], (std::vector<std::string>{"x#y", "#FF0000", "premid dlepost"}));
}

TEST_F(ConsoleTest, QuotedWordsAreStringsOtherWordsJsonWhenTheyRead) {
    const ConsoleRun run =
        Run("set Probe.Name Hello\n"
            "get Probe.Name\n"
            "set Probe.Name \"two words\"\n"
            "get Probe.Name\n"
            "set Probe.Name \"10\"\n"
            "get Probe.Name\n"
            "set Probe.Name \"\\\"quoted\\\"\"\n"
            "get Probe.Name\n"
            "set Probe.Count 10\n"
            "get Probe.Count\n"
            "set Probe.Volume 0.1\n"
            "get Probe.Volume\n"
            "expect Probe.Volume 0.1\n"
            "expect Probe.Count 10.0\n"
            "set Probe.Count \"10\"\n");
    // The last line is the one that fails: a quoted "10" is a string, which an integer field
    // refuses. The expectations before it pass, so 10.0 equals the integer 10, and a float field
    // set to 0.1 compares and prints as 0.1, without the digits of its rounding.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "\"Hello\"\n"
              "\"two words\"\n"
              "\"10\"\n"
              "\"\\\"quoted\\\"\"\n"
              "10\n"
              "0.1\n"
              "error at line 15: field \"Probe.Count\" takes an integer, not \"10\"\n");
    EXPECT_EQ(count, 10);
}

TEST_F(ConsoleTest, ClickPressesOnlyAShownEnabledButton) {
    Object& root = CurrentEngine().Root();
    int presses = 0;
    Object* panel = root.CreateChild("ProbePanel");
    Button& press = panel->CreateChild("Press")->AddButton();
    press.onClick = [&] { ++presses; };
    panel->CreateChild("Label")->AddText().text = "just text";
    panel->CreateChild("Off")->AddButton().interactable = false;
    Object* hidden = panel->CreateChild("Hidden");
    hidden->SetActive(false);
    // Deep is itself active and is hidden only through its grandparent, so the click has to look
    // up the whole chain. The message names the ancestor that hides it.
    hidden->CreateChild("Inner")->CreateChild("Deep")->AddButton().onClick = [&] { ++presses; };
    Object* blocker = panel->CreateChild("Blocker");
    // The button below is enabled in its own right; the group on its parent is what blocks the
    // click.
    blocker->AddOpacityGroup().interactable = false;
    blocker->CreateChild("Behind")->AddButton().onClick = [&] { ++presses; };
    Object* self = panel->CreateChild("SelfHidden");
    self->AddButton().onClick = [&] { ++presses; };
    self->SetActive(false);

    const double before = CurrentEngine().Now();
    const ConsoleRun run =
        Run("click ProbePanel/Press\n"
            "click ProbePanel/Missing\n"
            "click ProbePanel/Hidden/Inner/Deep\n"
            "click ProbePanel/SelfHidden\n"
            "click ProbePanel/Label\n"
            "click ProbePanel/Off\n"
            "click ProbePanel/Blocker/Behind\n"
            "click Press\n");
    // A click that cannot be made is reported but is no error: the script goes on to its last line
    // and the status stays 0.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out,
              "click: no object ProbePanel/Missing\n"
              "click: ProbePanel/Hidden/Inner/Deep is hidden (Root/ProbePanel/Hidden is hidden)\n"
              "click: ProbePanel/SelfHidden is hidden (Root/ProbePanel/SelfHidden is hidden)\n"
              "click: ProbePanel/Label has no button\n"
              "click: ProbePanel/Off is disabled\n"
              "click: ProbePanel/Blocker/Behind is behind an opacity group that blocks clicks "
              "(Root/ProbePanel/Blocker)\n");
    // The first click and the last one, where the bare name Press finds the button inside
    // ProbePanel without its full path.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(CurrentEngine().Now(), before);  // a click does not move time on
}

TEST_F(ConsoleTest, ShowAndExpectReadAnObjectsState) {
    Object* panel = CurrentEngine().Root().CreateChild("ProbePanel");
    Object* bar = panel->CreateChild("Bar");
    Image& image = bar->AddImage();
    image.tint = Color::Rgb(255, 0, 0, 128);
    // Makes this a partly filled image, which is why Bar has a "fill" key in the output below;
    // Label, with no image, has none.
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.3f;
    bar->AddButton().interactable = false;
    Object* label = panel->CreateChild("Label");
    label->AddText().text = "Hello there";
    label->GetText()->color = Color::Rgb(0, 255, 0);
    // Gives Label its "value" key, just as the button gives Bar a true or false "enabled" where
    // Label has null.
    label->AddSlider().SetValue(0.25f);
    // Hides both children without changing their own flags: they report "active" true but "shown"
    // false, while the panel itself has "active" false.
    panel->SetActive(false);

    const ConsoleRun run =
        Run("show ProbePanel/Bar\n"
            "show ProbePanel/Label\n"
            "expect show:ProbePanel/Label.text \"Hello there\"\n"
            "expect show:ProbePanel/Bar.fill 0.3\n"
            "expect show:ProbePanel/Bar.shown false\n"
            "expect show:ProbePanel.active false\n"
            "expect show:ProbePanel.text null\n"
            "expect show:ProbePanel/Label.tint \"#00FF00\"\n"
            "expect show:ProbePanel/Label.value 0.25\n"
            "expect show:ProbePanel/Label.fill 1\n");
    EXPECT_EQ(run.status, 1);
    // The tint comes from the image of Bar and from the text colour of Label. Alpha is written
    // only when the colour is not opaque: 128 gives the 80 at the end of #FF000080, and the opaque
    // green is plain #00FF00. A key that is present but null can be compared, as with the panel's
    // text; a key that is absent is an error listing those there are.
    EXPECT_EQ(run.out,
              "{\"path\":\"Root/ProbePanel/Bar\",\"shown\":false,\"active\":true,\"text\":null,"
              "\"picture\":null,\"tint\":\"#FF000080\",\"enabled\":false,\"fill\":0.3}\n"
              "{\"path\":\"Root/ProbePanel/Label\",\"shown\":false,\"active\":true,"
              "\"text\":\"Hello there\",\"picture\":null,\"tint\":\"#00FF00\",\"enabled\":null,"
              "\"value\":0.25}\n"
              "error at line 10: expect show:ProbePanel/Label.fill: show ProbePanel/Label has no "
              "\"fill\" (it has path, shown, active, text, picture, tint, enabled, value)\n");
}

TEST_F(ConsoleTest, AFailedExpectationStopsWithItsLineAndBothValues) {
    const ConsoleRun run =
        Run("set Probe.Count 3\n"
            "expect Probe.Count 3\n"
            "expect Probe.Count \"3\"\n"
            "call Probe.Record after\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "expect failed at line 3: Probe.Count is 3, expected \"3\"\n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(quits, 1);  // the game still gets to save
}

TEST_F(ConsoleTest, MistakesStopTheScriptWithTheirLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is a part of the expected output. Columns count from 1: in the line with the
    // open quote, "call " and "Probe.Record" take 17 characters and a space the 18th, so the quote
    // is at column 19.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"call Probe.Nothing", "no operation \"Probe.Nothing\" (operations of Probe: Record)"},
        {"get Probe.Nothing", "no field \"Probe.Nothing\" (fields of Probe: Count, Name, Volume)"},
        {"set Engine.time 3", "field \"Engine.time\" is read-only"},
        {"get", "get takes 1 argument (get Controller.field), got 0"},
        {"set Probe.Name two words", "set takes 2 arguments (set Controller.field VALUE), got 3"},
        {"show Nowhere/Thing", "show: no object Nowhere/Thing"},
        {"expect show:Nowhere.text 1", "expect: no object Nowhere"},
        {"expect show:text 1", "expected show:PATH.key"},
        {"call Probe.Record \"open", "unterminated quote (opened at column 19)"},
        {"advance", "advance takes 1 argument"},
        {"advance soon", "\"soon\" is not a number of seconds"},
        {"advance -1", "\"-1\" is not a number of seconds"},
        {"advance 1e3", "\"1e3\" is not a number of seconds"},
        {"advance nan", "\"nan\" is not a number of seconds"},
        {"advance 1.2.3", "\"1.2.3\" is not a number of seconds"},
        {"advance 100000", "at most 86400 seconds at once"},
        {"quit now", "quit takes no arguments (quit), got 1"},
        {"screenshot", "screenshot takes 1 argument"},
        {"screenshot /tmp/x.png", "screenshot: not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // All cases share one fixture, so the call recorded by the previous case has to go before
        // the count below means anything.
        calls.clear();
        const ConsoleRun run =
            Run("call Probe.Record first\n" + std::string(c.line) + "\ncall Probe.Record never\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out.rfind("error at line 2: ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_EQ(calls.size(), 1u);
    }
}

// Lines no one would type, as a generated or damaged script holds them: a
// short, printable error, and the field keeps its value.
TEST_F(ConsoleTest, CraftedLinesGiveAShortPrintableError) {
    // The brackets balance, so the depth alone is at fault. It has to end in an error message, not
    // in a recursion that exhausts the stack.
    std::string deep;
    for (int i = 0; i < 100'000; ++i) deep += "[";
    for (int i = 0; i < 100'000; ++i) deep += "]";
    const std::string huge(10'000'000, '7');
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"set Probe.Count " + deep, "nest more than 100 deep"},
        {"expect Probe.Count " + deep, "nest more than 100 deep"},
        {"set Probe.Count \"" + huge + "\"", "takes an integer, not \"777"},
        {"set Probe.Count " + huge, "takes an integer, not \"777"},  // past any number: the word
        {"expect Probe.Count " + huge, "expected \"777"},
        {"jump\x1b[2J\x07 1", "unknown command \"jump\\x1b[2J\\x07\""},
        {"get Probe.\x1b]0;title\x07", "no field \"Probe.\\x1b]0;title\\x07\""},
        {"advance " + huge + "x", "is not a number of seconds"},
        {"call Probe." + huge, "no operation \"Probe.777"},
        {"call CookController.ChooseCharacterBonus " + huge, "no bonus card is named \"777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Set anew for each case, to values that no case's line contains, so that a write by a
        // refused command would show.
        count = 5;
        name = "kept";
        const ConsoleRun run = Run(c.line + "\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out.substr(0, 500);
        // Ten million digits go in, so this holds only if the message cuts short the word it
        // quotes.
        EXPECT_LT(run.out.size(), 500u) << run.out.substr(0, 500);
        EXPECT_EQ(run.out.find_first_of("\x1b\x07"), std::string::npos) << run.out;
        EXPECT_EQ(count, 5);
        EXPECT_EQ(name, "kept");
    }
}

TEST_F(ConsoleTest, TheEndOfTheInputAndQuitSendTheQuitNotificationOnce) {
    ConsoleRun run = Run("advance 0.5\n");
    // The script has no quit; reaching the end of the input sends the notification.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(quits, 1);

    run = Run("quit\ncall Probe.Record never\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // One more than before, not two: after quit the run ends at once, and the end of the input
    // does not notify again.
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConsoleTest, AdvancePauseAndResumeReachTheEngine) {
    const ConsoleRun run =
        Run("advance 1.5\n"
            "get Engine.time\n"
            "advance .25\n"
            "expect Engine.time 1.75\n"
            "pause\n"
            "get Engine.paused\n"
            "resume\n"
            "get Engine.paused\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // Time adds up over the two advances, 1.5 + 0.25 = 1.75, and a number may start with its
    // point. A passed expectation prints nothing, so the output holds just the three gets.
    EXPECT_EQ(run.out, "1.5\ntrue\nfalse\n");
    EXPECT_GE(CurrentEngine().FrameCount(), 105);  // 1.75 s in frames of at most 1/60 s
}

TEST_F(ConsoleTest, AReloadGivesTheNextCommandsTheNewScene) {
    const ConsoleRun run =
        Run("advance 1\n"
            "call Engine.Reload\n"
            "expect Engine.time 0\n"
            "call Probe.Record gone\n");
    // The probe belonged to the old scene: the new one does not know it.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("error at line 4: no operation \"Probe.Record\""), std::string::npos)
        << run.out;
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConsoleTest, ScreenshotsGoThroughTheHook) {
    std::vector<std::string> files;
    // The hook reports failure by returning false with the reason in "error"; the console puts the
    // line number and the command before it.
    hooks.screenshot = [&](const std::string& file, std::string& error) {
        files.push_back(file);
        if (file == "bad.png") {
            error = "cannot write bad.png";
            return false;
        }
        return true;
    };
    const ConsoleRun run =
        Run("screenshot \"shot one.png\"\n"
            "screenshot bad.png\n"
            "screenshot never.png\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "error at line 2: screenshot bad.png: cannot write bad.png\n");
    EXPECT_EQ(files, (std::vector<std::string>{"shot one.png", "bad.png"}));
}

TEST(ConsoleReload, AReloadThatCannotBuildTheSceneEndsTheRunWithItsMessage) {
    const TempFolder folder;
    // A copy of its own, because this test damages a table that the other tests read too.
    const std::filesystem::path data = CopyGameData(folder);
    MemoryStore store;
    SceneOptions options = GameSceneOptions(&store, 1);
    options.dataDir = data.string();
    // Has to come before the table is overwritten: this first build needs good data, and only the
    // reload is meant to fail.
    SceneHost host(options);
    // The data goes bad while the game runs: the rebuild fails and the host
    // is left without a scene, which the console must not touch again.
    std::ofstream(data / "tables" / "wallet.json") << R"({"Aurelites": "lots"})";

    std::istringstream in("call Engine.Reload\nget Engine.time\n");
    std::ostringstream out;
    EXPECT_EQ(RunConsole(host, in, out, {}), 1);
    EXPECT_EQ(out.str().rfind("error at line 1: data/tables/wallet.json", 0), 0u) << out.str();
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << out.str();
}

}  // namespace
}  // namespace wd
