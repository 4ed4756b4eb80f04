// The desktop front-end without a display: the command line, pointer input
// on hand-built object trees, and offscreen drawing read back pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/input.h"
#include "app/renderer.h"
#include "app/scene_host.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace wd {
namespace {

// --- command line ------------------------------------------------------------

TEST(CommandLineTest, GoodArguments) {
    using Mode = CommandLine::Mode;
    // One accepted command line and the whole result expected from it. A field that the arguments
    // do not touch carries its default, so a row also proves that an option leaves the others
    // alone: without --after the delay is 1.0, and without --seed the seed stays empty instead of
    // becoming 0.
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        std::string save;
        std::optional<std::uint64_t> seed;
        std::string screenshot;
        double after;
        std::string console;
    };
    // The rows cover the edges of the grammar: 18446744073709551615 is the largest 64-bit unsigned
    // value and must survive without a detour through a signed or floating type. --after may come
    // before the --screenshot it belongs to, and --console followed by another option takes no
    // file, so in "--console --seed 7" the 7 still reaches the seed.
    const std::vector<Case> cases{
        {{}, Mode::Window, "", std::nullopt, "", 1.0, ""},
        {{"--save", "/tmp/a.db", "--seed", "42"}, Mode::Window, "/tmp/a.db", 42, "", 1.0, ""},
        {{"--seed=18446744073709551615"}, Mode::Window, "", 18446744073709551615ull, "", 1.0, ""},
        {{"--screenshot", "out.png", "--after", "2.5"},
         Mode::Screenshot,
         "",
         std::nullopt,
         "out.png",
         2.5,
         ""},
        {{"--after", "0", "--screenshot", "s.png"}, Mode::Screenshot, "", std::nullopt, "s.png", 0.0, ""},
        {{"--console", "script.txt", "--seed", "1"}, Mode::Console, "", 1, "", 1.0, "script.txt"},
        // Without a file (or with "-") the commands come from standard input.
        {{"--console", "--seed", "7"}, Mode::Console, "", 7, "", 1.0, ""},
        {{"--console"}, Mode::Console, "", std::nullopt, "", 1.0, ""},
        {{"--console", "-"}, Mode::Console, "", std::nullopt, "", 1.0, ""},
        {{"--seed", "3", "--help"}, Mode::Help, "", 3, "", 1.0, ""},
        {{"-h"}, Mode::Help, "", std::nullopt, "", 1.0, ""},
        {{"--version"}, Mode::Version, "", std::nullopt, "", 1.0, ""},
    };
    for (const Case& c : cases) {
        // The arguments glued together label each failure, since the loop runs many rows through
        // the same lines.
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // This has to be an ASSERT: the lines below dereference the optional, which must not
        // happen when parsing failed.
        ASSERT_TRUE(parsed.line.has_value()) << joined << ": " << parsed.error;
        EXPECT_EQ(parsed.line->mode, c.mode) << joined;
        EXPECT_EQ(parsed.line->savePath, c.save) << joined;
        EXPECT_EQ(parsed.line->seed, c.seed) << joined;
        EXPECT_EQ(parsed.line->screenshotFile, c.screenshot) << joined;
        EXPECT_DOUBLE_EQ(parsed.line->screenshotAfter, c.after) << joined;
        EXPECT_EQ(parsed.line->consoleFile, c.console) << joined;
    }
}

// The two flags are independent of the mode and of each other, and they may stand before or after
// the option that picks the mode. In the last row "--console --diagnostics" must read as console
// mode from standard input plus the flag, not as a script named "--diagnostics".
TEST(CommandLineTest, DiagnosticsAndDemoGoWithEveryWayOfPlaying) {
    using Mode = CommandLine::Mode;
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        bool diagnostics;
        bool demo;
    };
    const std::vector<Case> cases{
        {{}, Mode::Window, false, false},
        {{"--diagnostics"}, Mode::Window, true, false},
        {{"--demo", "--save", "a.db"}, Mode::Window, false, true},
        {{"--screenshot", "d.png", "--diagnostics", "--demo", "--after", "3"}, Mode::Screenshot, true, true},
        {{"--demo", "--console", "script.txt"}, Mode::Console, false, true},
        {{"--console", "--diagnostics"}, Mode::Console, true, false},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(parsed.line.has_value()) << joined << ": " << parsed.error;
        EXPECT_EQ(parsed.line->mode, c.mode) << joined;
        EXPECT_EQ(parsed.line->diagnostics, c.diagnostics) << joined;
        EXPECT_EQ(parsed.line->demo, c.demo) << joined;
    }
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A piece of the message, not all of it, so the wording around it may change. It names the
        // option or quotes the value at fault, which is what the user needs to see.
        std::string mentions;
    };
    // Neighbouring rows separate cases that are easily merged: "--save" lacks its value while
    // "--save=" gives an empty one, and the messages differ. "--seed --save" counts as a missing
    // value, but "--seed -1" as a bad one. 18446744073709551616 is one more than 64 bits hold and
    // must be refused, not wrapped to 0. "nan" reads as a floating-point number in the standard
    // conversions, so the delay needs a check beyond mere parsing.
    const std::vector<Case> cases{
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"-x"}, "unknown option -x"},
        {{"play"}, "unexpected argument \"play\""},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "--save", "a.db"}, "--seed needs"},
        {{"--seed", "abc"}, "\"abc\""},
        {{"--seed", "-1"}, "\"-1\""},
        {{"--seed", "12x"}, "\"12x\""},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--save"}, "--save needs"},
        {{"--save="}, "--save wants a file"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--screenshot", "a.png", "--after", "soon"}, "\"soon\""},
        {{"--screenshot", "a.png", "--after", "-2"}, "\"-2\""},
        {{"--screenshot", "a.png", "--after", "nan"}, "\"nan\""},
        {{"--screenshot", "a.png", "--after", "99999"}, "\"99999\""},
        {{"--after", "1"}, "--after needs --screenshot"},
        {{"--screenshot", "a.png", "--console"}, "cannot be combined"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--demo=yes"}, "--demo takes no value"},
        {{"--diagnostics", "--diagnostics"}, "--diagnostics is given more than once"},
        {{"simulate", "--banner", "0", "--wishes", "10", "--demo"}, "simulate takes --banner K"},
        {{"--export-save", "b.json", "--diagnostics"}, "--export-save takes only --save, not --diagnostics"},
        {{"--import-save", "b.json", "--demo"}, "--import-save takes only --save, not --demo"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // EXPECT is enough here, because the lines below read only the error text and not the
        // optional. One wrongly accepted row therefore does not hide the results of the rows after
        // it.
        EXPECT_FALSE(parsed.line.has_value()) << joined;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << joined << "-> " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
    }
}

// --- pointer input -------------------------------------------------------------

// A root the size of the canvas with helpers to hang widgets on it.
class PointerTest : public ::testing::Test {
protected:
    // A button of `size` centred at canvas point `at`, counting its clicks.
    Object* AddButton(Object& parent, const std::string& name, Vec2 at, Vec2 size, int& clicks) {
        Object* o = parent.CreateChild(name);
        // Only the translation of the parent is taken off, so `at` is met exactly when the parent
        // is neither scaled nor turned. The root has its origin at the canvas centre (960, 540): a
        // button wanted at (500, 500) gets the position (-460, -40).
        const Transform2D parentWorld = parent.WorldTransform();
        o->position = {at.x - parentWorld.tx, at.y - parentWorld.ty};
        o->size = size;
        o->AddImage();
        // The handler keeps a reference to the caller's counter, so the counter has to live for as
        // long as the button can be clicked.
        o->AddButton().onClick = [&clicks] { ++clicks; };
        return o;
    }

    // Both halves use the same point, so this is a click without any movement that could count as
    // a drag. Tests of dragging or sliding off call the pointer's methods themselves.
    void Click(Vec2 at) {
        pointer.Press(root, at);
        pointer.Release(root, at);
    }

    Object root{"Root"};
    // One instance serves the whole test because it remembers the pressed button or drag from
    // Press through Move to Release.
    PointerInput pointer;
};

// The buttons overlap on purpose: "Below" covers x 400..600 and "Above" x 450..650, both y
// 400..600. So (560, 500) lies in both, and (420, 500) in the lower one alone.
TEST_F(PointerTest, TopmostShownEnabledButtonTakesTheClick) {
    int below = 0;
    int above = 0;
    AddButton(root, "Below", {500, 500}, {200, 200}, below);
    Object* top = AddButton(root, "Above", {550, 500}, {200, 200}, above);

    Click({560, 500});  // both are there: the later sibling is on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Click({420, 500});  // only the lower one
    EXPECT_EQ(below, 1);

    top->GetButton()->interactable = false;  // a disabled button still swallows the press
    Click({560, 500});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    // Null, and not "Below": the search stops at the topmost button even though that one cannot
    // take the press.
    EXPECT_EQ(PressTarget(root, {560, 500}), nullptr);

    top->SetActive(false);  // hidden: the one below gets it
    Click({560, 500});
    EXPECT_EQ(below, 2);
}

TEST_F(PointerTest, HiddenParentsAndClosedOpacityGroupsLetThePointerThrough) {
    int back = 0;
    int front = 0;
    AddButton(root, "Back", {960, 540}, {400, 400}, back);
    // The panel covers the canvas but has no image of its own. Only the button on it competes with
    // "Back", and both are centred on the same point, so the state of the panel alone decides
    // which one is hit.
    Object* panel = root.CreateChild("Panel");
    panel->size = {1920, 1080};
    AddButton(*panel, "Front", {960, 540}, {100, 100}, front);

    Click({960, 540});
    EXPECT_EQ(front, 1);

    panel->SetActive(false);
    Click({960, 540});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);

    // Shown again first, so that the next result can come only from the group.
    panel->SetActive(true);
    // A closed group differs from a disabled button: the button swallows the press, while
    // everything in the group is passed over and the press reaches "Back" underneath.
    panel->AddOpacityGroup().interactable = false;
    Click({960, 540});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 2);
    EXPECT_EQ(TopmostUnder(root, {960, 540})->Name(), "Back");
}

TEST_F(PointerTest, ChildImageOnAButtonClicksTheButton) {
    int clicks = 0;
    Object* button = AddButton(root, "Button", {300, 300}, {200, 80}, clicks);
    Object* icon = button->CreateChild("Icon");
    icon->size = {40, 40};
    icon->AddImage();
    // The two lookups answer different questions. TopmostUnder gives the object that is really
    // under the point, and PressTarget the button that would take the press. The icon has no
    // button, so the press goes to its parent.
    EXPECT_EQ(TopmostUnder(root, {300, 300}), icon);
    EXPECT_EQ(PressTarget(root, {300, 300}), button);
    Click({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, RotatedButtonIsHitInsideItsTurnedRectangle) {
    int clicks = 0;
    Object* bar = AddButton(root, "Bar", {960, 540}, {400, 40}, clicks);
    // The bar reaches 200 px along its length and 20 px across. Upright it covers x 940..980 and y
    // 340..740, so (960, 720) is inside. (1140, 540), which the level bar would contain, is now
    // outside.
    bar->rotation = 90;  // now tall and thin
    EXPECT_EQ(PressTarget(root, {960, 720}), bar);
    EXPECT_EQ(PressTarget(root, {1140, 540}), nullptr);
    // Both probes are about 141 px from the centre. Up-right lies exactly along the bar, within
    // its 200 px; down-right lies straight across it, far beyond the 20 px. With the turn going
    // the wrong way the two results would swap.
    bar->rotation = 45;
    EXPECT_EQ(PressTarget(root, {960 + 100, 540 - 100}), bar);  // up-right: counter-clockwise
    EXPECT_EQ(PressTarget(root, {960 + 100, 540 + 100}), nullptr);
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheButton) {
    int clicks = 0;
    AddButton(root, "Wish", {400, 400}, {100, 100}, clicks);
    pointer.Press(root, {400, 400});
    EXPECT_EQ(pointer.PressedButton()->Name(), "Wish");
    pointer.Release(root, {700, 700});  // slid off before letting go
    EXPECT_EQ(clicks, 0);
    // Release forgets the pressed button whether or not a click came of it, otherwise a later
    // release over the button could click without a press.
    EXPECT_EQ(pointer.PressedButton(), nullptr);

    // Removed while held down: the release touches nothing that is gone.
    pointer.Press(root, {400, 400});
    // The name is looked up again instead of keeping the pointer from AddButton, and the object is
    // removed between the two halves of the click.
    root.RemoveChild(root.Find("Wish"));
    pointer.Release(root, {400, 400});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, SliderDragFollowsItsWidthAndStaysWithinBounds) {
    Object* holder = root.CreateChild("Holder");
    holder->scale = {2, 2};  // the slider is 400 canvas pixels wide
    Object* object = holder->CreateChild("Volume");
    object->size = {200, 20};
    // Set up before the handler is added below, so `seen` records only the values that the pointer
    // causes.
    Slider& slider = object->AddSlider();
    slider.SetMax(10);
    slider.SetMin(0);
    slider.SetWholeNumbers(true);
    std::vector<float> seen;
    slider.onValueChanged.push_back([&seen](float v) { seen.push_back(v); });

    // The doubled scale makes the track run over canvas x 760..1160. The press lands at x 880,
    // which is 120 of 400 px, so 0.3 of the range 0..10 gives 3. Pressing alone already sets the
    // value; no move is needed.
    pointer.Press(root, {960 - 200 + 120, 540});  // 30% along
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    pointer.Move(root, {960 + 500, 500});  // far past the right end, off the track
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    pointer.Move(root, {100, 540});
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // The release position counts as the last step of the drag: x 960 is the middle of the track,
    // so the value goes from 0 to 5.
    pointer.Release(root, {960, 540});
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    pointer.Move(root, {960 + 200, 540});  // released: no more dragging
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    // One call for each change, in order, and none for the move after the release.
    EXPECT_EQ(seen, (std::vector<float>{3, 10, 0, 5}));

    slider.interactable = false;
    // On an enabled slider this point, 380 of 400 px along, would give a value near the maximum.
    // The 5 shows that the press was ignored.
    pointer.Press(root, {960 + 180, 540});
    EXPECT_FLOAT_EQ(slider.Value(), 5);
}

TEST_F(PointerTest, ScrollViewDragsWheelsAndClipsItsContent) {
    Object* view = root.CreateChild("List");
    view->size = {400, 200};  // canvas y 440..640
    view->AddImage();
    Object* content = view->CreateChild("Content");
    content->size = {400, 1200};
    ScrollView& scroll = view->AddScrollView();
    // The scroll view moves this object, a child of the view. It is 1200 px tall in a 200 px
    // viewport, so 1000 px can be scrolled and a position of 0.1 stands for 100 px.
    scroll.content = content;
    int clicks = 0;
    Object* row = content->CreateChild("Row");
    row->size = {400, 100};
    row->AddImage();
    row->AddButton().onClick = [&clicks] { ++clicks; };
    // The content's top at the viewport's top: the row sits at canvas y 490.
    content->position = {0, -100 + 600};
    // The content's centre is at canvas y 540 + 500 = 1040, so its top is at 440, the top of the
    // viewport. The row's centre is 550 px above that centre, at 490.
    row->position = {0, -600 + 50};

    Click({960, 490});
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the row scrolls instead of clicking.
    pointer.Press(root, {960, 500});
    // Half of the way is covered by the move and half by the release, from y 500 to 450 to 400.
    // The full 100 px are expected below, so the release has to scroll as well.
    pointer.Move(root, {960, 450});
    pointer.Release(root, {960, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(scroll.position.y, 100.0f / 1000.0f, 1e-4f);  // dragged up 100 px of a 1000 px range

    // A negative notch count moves towards the end of the list and adds to the 100 px already
    // scrolled.
    pointer.Wheel(root, {960, 540}, -2);  // two notches down
    EXPECT_NEAR(scroll.position.y, (100.0f + 2 * PointerInput::kWheelStep) / 1000.0f, 1e-4f);
    // Far more than the way back, so the position must stop at 0. This also puts the content back
    // where it started, which the canvas position of the row in the last check relies on.
    pointer.Wheel(root, {960, 540}, 50);
    EXPECT_FLOAT_EQ(scroll.position.y, 0.0f);

    // Content outside the viewport cannot be hit.
    row->position = {0, -600 + 50 + 300};  // canvas y 790, below the viewport
    EXPECT_EQ(PressTarget(root, {960, 790}), nullptr);
}

// The list hangs below the closed box, with 60 px for a row: row 0 is centred at y 300, row 1 at
// 360 and row 2 at 420. A click at (960, 360) therefore picks index 1, "Русский".
TEST_F(PointerTest, DropdownOpensPicksAnOptionAndCloses) {
    Object* object = root.CreateChild("Language");
    object->position = {0, -300};  // canvas (960, 240), rows every 60 px below
    object->size = {300, 60};
    Dropdown& dropdown = object->AddDropdown();
    dropdown.options = {"English", "Русский", "Deutsch"};
    int changes = 0;
    dropdown.onValueChanged.push_back([&changes](int) { ++changes; });
    int clicks = 0;
    // Added after the dropdown, so by sibling order this button would be on top. The open list has
    // to win against that order as well.
    AddButton(root, "Under", {960, 360}, {300, 60}, clicks);  // hidden by the open list

    Click({960, 240});
    EXPECT_TRUE(dropdown.expanded);
    EXPECT_EQ(ExpandedDropdown(root), object);
    EXPECT_EQ(DropdownRowAt(*object, {960, 360}), 1);

    Click({960, 360});  // second row, over the button
    EXPECT_FALSE(dropdown.expanded);
    EXPECT_EQ(dropdown.Value(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);

    Click({960, 240});
    Click({100, 1000});  // anywhere else closes the list and does nothing more
    EXPECT_FALSE(dropdown.expanded);
    EXPECT_EQ(dropdown.Value(), 1);
    // The same point as the pick above, now with the list closed. It reaches the button, which
    // shows that the list and not the layout kept the earlier click away.
    Click({960, 360});
    EXPECT_EQ(clicks, 1);
}

// --- offscreen drawing -------------------------------------------------------

// Draws a hand-built engine onto a 1920x1080 surface and reads it back.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The RGBA32 format puts the bytes in the order r, g, b, a in memory on either byte order,
        // which is what At reads. Drawing goes into this surface, so no window or display is
        // needed.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        software = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(software, nullptr) << SDL_GetError();
        renderer = std::make_unique<Renderer>(software);
        // Problems are collected instead of printed, so a test can demand that there were none.
        renderer->report = [this](const std::string& problem) { problems.push_back(problem); };
    }
    void TearDown() override {
        // The order matters: the Renderer works through the SDL renderer, and that one draws into
        // the surface, so they go in the reverse order of their creation. The null checks are
        // needed because GoogleTest runs TearDown even when an ASSERT in SetUp has failed.
        renderer.reset();
        if (software) SDL_DestroyRenderer(software);
        if (surface) SDL_FreeSurface(surface);
    }

    void Draw() {
        renderer->Draw(engine.Root());
        // SDL may queue drawing commands. Presenting carries them out, so the surface holds the
        // picture only after this call.
        SDL_RenderPresent(software);
    }

    SDL_Color At(int x, int y) const {
        // A row is stepped by the pitch in bytes, which may be larger than width times 4. The
        // coordinates are not checked and must lie within the surface.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Pixels in the rectangle that are not black.
    int Lit(int x0, int y0, int x1, int y1) const {
        int lit = 0;
        // The right and bottom edges are excluded, so rectangles that share a border count no
        // pixel twice.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const SDL_Color c = At(x, y);
                // The limit is on the sum of the channels, which leaves out very faint edges of
                // smoothed letters: (20, 20, 20) is not counted, while pure blue is.
                if (c.r + c.g + c.b > 60) ++lit;
            }
        }
        return lit;
    }

    // The position is that of the rectangle's centre, measured from the parent's centre with y
    // growing downwards. Under the root, (-600, -300) becomes canvas (360, 240).
    Object* AddRect(Object& parent, const std::string& name, Vec2 position, Vec2 size, Color tint) {
        Object* o = parent.CreateChild(name);
        o->position = position;
        o->size = size;
        o->AddImage().tint = tint;
        return o;
    }

    Object* AddText(const std::string& name, Vec2 position, Vec2 size, const std::string& text, bool wrap) {
        Object* o = engine.Root().CreateChild(name);
        o->position = position;
        o->size = size;
        Text& t = o->AddText();
        t.text = text;
        t.fontSize = 40;
        t.wrap = wrap;
        return o;
    }

    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    MemoryStore store;
    Engine engine{"", EngineServices{&store, nullptr, nullptr, nullptr, 1}};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* software = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> problems;
};

// Three steps either way absorb the rounding of blending: half of 255 is 127.5 and may come out as
// 127 or 128. Alpha is not compared.
void ExpectColor(SDL_Color got, int r, int g, int b, const char* where) {
    EXPECT_NEAR(got.r, r, 3) << where;
    EXPECT_NEAR(got.g, g, 3) << where;
    EXPECT_NEAR(got.b, b, 3) << where;
}

TEST_F(OffscreenTest, ImagesShowTheirTintOpacityAndOrder) {
    Object& root = engine.Root();
    AddRect(root, "Red", {-600, -300}, {200, 200}, {1, 0, 0, 1});           // canvas (360, 240)
    AddRect(root, "HalfGreen", {-200, -300}, {200, 200}, {0, 1, 0, 0.5f});  // canvas (760, 240)
    Object* faded = root.CreateChild("Faded");
    faded->position = {200, -300};  // canvas (1160, 240)
    faded->AddOpacityGroup().alpha = 0.5f;
    Object* inner = faded->CreateChild("Inner");
    // Nested groups multiply: 0.5 x 0.5 leaves a quarter of white, and 255 / 4 is about 64.
    inner->AddOpacityGroup().alpha = 0.5f;
    AddRect(*inner, "White", {0, 0}, {200, 200}, {1, 1, 1, 1});
    // Later siblings cover earlier ones; hidden objects are not drawn.
    AddRect(root, "Under", {-600, 200}, {200, 200}, {1, 0, 0, 1});  // canvas (360, 740)
    AddRect(root, "Over", {-600, 200}, {100, 100}, {0, 0, 1, 1});
    AddRect(root, "Hidden", {200, 200}, {200, 200}, {1, 1, 1, 1})->SetActive(false);
    Object* turned = AddRect(root, "Turned", {600, 200}, {400, 20}, {1, 1, 0, 1});  // canvas (1560, 740)
    // Turned, the strip covers x 1550..1570 and y 540..940. That is why (1560, 900) is yellow and
    // (1700, 740), inside the level strip, is black.
    turned->rotation = 90;
    Draw();

    ExpectColor(At(360, 240), 255, 0, 0, "red");
    ExpectColor(At(760, 240), 0, 128, 0, "half green over black");
    ExpectColor(At(1160, 240), 64, 64, 64, "white under two half opacity groups");
    ExpectColor(At(360, 740), 0, 0, 255, "on top");
    ExpectColor(At(300, 690), 255, 0, 0, "under, where not covered");
    ExpectColor(At(1160, 740), 0, 0, 0, "hidden");
    ExpectColor(At(1560, 900), 255, 255, 0, "turned upright");
    ExpectColor(At(1700, 740), 0, 0, 0, "not along its old width");
    ExpectColor(At(5, 5), 0, 0, 0, "cleared to black");
}

// The probes sit on either side of the expected fill edges. "Across" covers x 460..660 and its
// quarter ends at 510, between 470 and 540. "Up" covers y 440..640 and fills from the bottom to
// 540, between 600 and 480. The dial's half turn from the top ends at the bottom, so both probes
// right of x 1360 are lit.
TEST_F(OffscreenTest, FillMethodsShowTheFilledPart) {
    Object& root = engine.Root();
    Image& across = *AddRect(root, "Across", {-400, 0}, {200, 200}, {1, 1, 1, 1})->GetImage();  // (560, 540)
    across.fillMethod = FillMethod::Horizontal;
    across.fillAmount = 0.25f;
    Image& up = *AddRect(root, "Up", {0, 0}, {200, 200}, {1, 1, 1, 1})->GetImage();  // (960, 540)
    up.fillMethod = FillMethod::Vertical;
    up.fillAmount = 0.5f;
    Image& dial = *AddRect(root, "Dial", {400, 0}, {200, 200}, {1, 1, 1, 1})->GetImage();  // (1360, 540)
    dial.fillMethod = FillMethod::Radial;
    dial.fillAmount = 0.5f;
    Draw();

    ExpectColor(At(470, 540), 255, 255, 255, "left quarter filled");
    ExpectColor(At(540, 540), 0, 0, 0, "rest of the bar empty");
    ExpectColor(At(960, 600), 255, 255, 255, "lower half filled");
    ExpectColor(At(960, 480), 0, 0, 0, "upper half empty");
    ExpectColor(At(1420, 480), 255, 255, 255, "clockwise from the top: right half");
    ExpectColor(At(1420, 600), 255, 255, 255, "right half, lower");
    ExpectColor(At(1300, 480), 0, 0, 0, "left half empty");
}

TEST_F(OffscreenTest, TextsAreDrawnAlignedAndMeasured) {
    AddText("Left", {-400, -400}, {600, 60}, "Wishes & Dishes", false)->GetText()->align = TextAlign::Left;
    Object* cyrillic = AddText("Cyrillic", {400, -400}, {600, 60}, "Желания", false);
    cyrillic->GetText()->color = {0, 1, 0, 1};
    Object* wrapped = AddText("Wrapped", {0, 200}, {300, 60},
                              "a long line of words that cannot fit into three hundred pixels", true);
    AddText("Tagged", {0, -100}, {800, 60}, "<color=#FF0000>red</color> <color=#0000FF>blue</color>", false);
    Draw();

    // Left aligned: ink near the left edge of the rectangle (x 260..860, y 110..170).
    EXPECT_GT(Lit(260, 110, 400, 170), 100);
    EXPECT_EQ(Lit(760, 110, 860, 170), 0);
    // Cyrillic letters are drawn, in the text's colour.
    EXPECT_GT(Lit(1060, 110, 1660, 170), 200);
    // One clearly green pixel on the middle row of the text will do. The limits on green and red
    // rule out white letters and dim edge pixels.
    bool green = false;
    for (int x = 1060; x < 1660 && !green; ++x) green = At(x, 140).g > 200 && At(x, 140).r < 60;
    EXPECT_TRUE(green);
    // Rich-text runs keep their own colours.
    int red = 0;
    int blue = 0;
    // The box of the "Tagged" text. A pixel counts only when one channel is strong and the other
    // weak, so a white letter adds to neither count.
    for (int y = 410; y < 470; ++y) {
        for (int x = 560; x < 1360; ++x) {
            const SDL_Color c = At(x, y);
            if (c.r > 200 && c.b < 60) ++red;
            if (c.b > 200 && c.r < 60) ++blue;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    // A wrapped text reports its height over several lines, and no line is
    // wider than its rectangle.
    const float height = wrapped->GetText()->preferredHeight;
    // More than three times the font size of 40 can only come from several lines. The rectangle
    // itself is just 60 px high, so the measured height does not simply repeat it.
    EXPECT_GT(height, 3 * 40.0f);
    EXPECT_TRUE(renderer->MeasuredNewHeights());
    // The rectangle spans x 810..1110. Both sides are checked for stray ink with 10 px of slack,
    // and the lines are expected around its centre at y 740, half of the measured height each way.
    EXPECT_EQ(Lit(0, 700, 800, 1080), 0);
    EXPECT_GT(Lit(810, 740 - static_cast<int>(height / 2), 1110, 740 + static_cast<int>(height / 2)), 300);
    EXPECT_EQ(Lit(1120, 600, 1920, 1080), 0);
    // front() on an empty list would be invalid, but GoogleTest evaluates the streamed message
    // only when the check fails, and then there is an entry.
    EXPECT_TRUE(problems.empty()) << problems.front();

    Draw();  // the same heights again
    EXPECT_FALSE(renderer->MeasuredNewHeights());
}

// The content reaches over y 40..1040, so the probes at 700 and 400 are on the content and outside
// the viewport only. Black there can come from clipping alone.
TEST_F(OffscreenTest, ScrollViewClipsItsContentToTheViewport) {
    Object& root = engine.Root();
    Object* view = root.CreateChild("View");
    view->size = {400, 200};  // canvas x 760..1160, y 440..640
    Object* content = AddRect(*view, "Content", {0, 0}, {400, 1000}, {1, 1, 1, 1});
    view->AddScrollView().content = content;
    Draw();
    ExpectColor(At(960, 540), 255, 255, 255, "inside the viewport");
    ExpectColor(At(960, 700), 0, 0, 0, "content below the viewport");
    ExpectColor(At(960, 400), 0, 0, 0, "content above the viewport");
}

TEST_F(OffscreenTest, FarPlaneVideoIsDrawnBehindEverything) {
    VideoClip clip;
    clip.name = "sky";
    clip.seconds = 2;
    clip.background = {0, 0, 1, 1};
    VideoLayer star;
    star.kind = VideoLayer::Kind::Stars;
    star.count = 1;
    // Equal limits leave no choice of radius, and the 1 by 1 area below leaves none of place, so
    // the star can be probed at a fixed pixel.
    star.minRadius = star.maxRadius = 20;
    star.position = {300, 300};
    star.size = {1, 1};  // the one star sits at (300, 300)
    clip.layers.push_back(star);
    // The player is given the address of the clip held by the engine's media, not of the local one
    // that was used to fill it in.
    VideoClip& kept = engine.Media().AddVideo(clip);

    Object* screen = engine.Root().CreateChild("Screen");
    VideoPlayer& video = screen->AddVideo();
    video.clip = &kept;
    video.cameraAlpha = 0.5f;
    AddRect(engine.Root(), "Panel", {0, 0}, {200, 200}, {1, 0, 0, 1});

    Draw();  // not started: nothing of it shows
    ExpectColor(At(100, 100), 0, 0, 0, "stopped video");

    video.Play();
    Draw();
    ExpectColor(At(100, 100), 0, 0, 128, "background at half camera alpha");
    ExpectColor(At(960, 540), 255, 0, 0, "the UI on top");
    const SDL_Color starPixel = At(300, 300);
    // The background has neither red nor green, so these channels can come only from the star. At
    // half camera alpha even full white reaches just 128, hence the modest limit.
    EXPECT_GT(starPixel.r, 100);  // a white glow over the blue
    EXPECT_GT(starPixel.g, 100);
}

TEST_F(OffscreenTest, TextCacheStaysWithinItsBound) {
    Object* label = AddText("Counter", {0, 0}, {400, 60}, "", false);
    // Every round draws a text not seen before, 200 more than the cache may hold, so old entries
    // have to be dropped along the way. The bound is checked after each draw and not only at the
    // end.
    for (std::size_t i = 0; i < Renderer::kMaxCachedTexts + 200; ++i) {
        label->GetText()->text = std::to_string(i);
        renderer->Draw(engine.Root());
        ASSERT_LE(renderer->CachedTextCount(), static_cast<int>(Renderer::kMaxCachedTexts));
    }
    EXPECT_GT(Lit(760, 510, 1160, 570), 0);  // the last one is still drawn
}

// Large pictures turned, mirrored or zoomed: SDL's software renderer works
// out texture coordinates in 32-bit integers, and one big triangle of a big
// picture used to read far outside it (a crash, or the wrong pixels).
class OffscreenLargePictureTest : public OffscreenTest {
protected:
    // A picture as big as the canvas in four quarters: red top left, green
    // top right, blue bottom left, white bottom right.
    void SetUp() override {
        OffscreenTest::SetUp();
        // The process id keeps test processes that run at the same time from overwriting or
        // deleting each other's picture.
        file = std::filesystem::temp_directory_path() /
               ("wd-frontend-quarters-" + std::to_string(::getpid()) + ".png");
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(art, nullptr) << SDL_GetError();
        const std::uint32_t colors[4] = {
            SDL_MapRGB(art->format, 255, 0, 0), SDL_MapRGB(art->format, 0, 255, 0),
            SDL_MapRGB(art->format, 0, 0, 255), SDL_MapRGB(art->format, 255, 255, 255)};
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the column and the quotient the row: i = 2 gives (0, 540), the
            // blue quarter at the bottom left.
            const SDL_Rect quarter{(i % 2) * 960, (i / 2) * 540, 960, 540};
            SDL_FillRect(art, &quarter, colors[i]);
        }
        const int saved = IMG_SavePNG(art, file.c_str());
        // Freed before the result is checked, because a failing ASSERT returns at once.
        SDL_FreeSurface(art);
        ASSERT_EQ(saved, 0) << IMG_GetError();
        quarters = {"test/quarters", file.string(), 1920, 1080};
    }
    void TearDown() override {
        OffscreenTest::TearDown();
        // With an error code, remove reports failure without throwing, so a file that was not
        // written does not disturb the clean-up.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    Object* AddPicture(float rotation, Vec2 scale, float alpha) {
        // The name is fixed because the tests find the previous picture by it and remove it before
        // they add the next.
        Object* o = engine.Root().CreateChild("Quarters");
        o->size = {1920, 1080};
        o->rotation = rotation;
        o->scale = scale;
        Image& image = o->AddImage();
        image.picture = &quarters;
        image.tint = {1, 1, 1, alpha};
        return o;
    }

    // The colour the picture should show at its own point `local`, or
    // nothing when the point is too close to an edge or a border between
    // quarters to judge (filtering may mix colours there).
    static std::optional<SDL_Color> QuarterAt(Vec2 local, float margin, bool topLeftShown) {
        // The local origin is the picture's centre; from here on the top left corner is (0, 0).
        // Local (100, -200) becomes (1060, 340), which is right of 960 and above 540, so green is
        // expected.
        const float x = local.x + 960;
        const float y = local.y + 540;
        const auto near = [margin](float v, float line) { return std::fabs(v - line) < margin; };
        if (near(x, 0) || near(x, 960) || near(x, 1920) || near(y, 0) || near(y, 540) || near(y, 1080)) {
            return std::nullopt;
        }
        // Outside the picture the cleared black canvas must show. These points are judged too, so
        // drawing beyond the edges counts as wrong.
        if (x < 0 || x > 1920 || y < 0 || y > 1080) return SDL_Color{0, 0, 0, 255};
        const bool right = x > 960;
        if (y < 540 && !right && !topLeftShown) return SDL_Color{0, 0, 0, 255};
        if (y < 540) return right ? SDL_Color{0, 255, 0, 255} : SDL_Color{255, 0, 0, 255};
        return right ? SDL_Color{255, 255, 255, 255} : SDL_Color{0, 0, 255, 255};
    }

    // Canvas pixels that do not show what the picture (at `alpha` over
    // black) should show there; `first` describes the first of them.
    int WrongPixels(const Object& object, float alpha, std::string& first, bool topLeftShown = true) const {
        // The check runs backwards: each canvas pixel is taken through the inverse of the world
        // transform to a point of the picture, and the colour there is compared. That needs a
        // determinant other than zero, so neither scale may be 0.
        const Transform2D w = object.WorldTransform();
        const float det = w.a * w.d - w.b * w.c;
        // The smaller scale sets the margin, as canvas pixels cover the most picture pixels there:
        // a scale of 0.6 gives 3 + 3 / 0.6 = 8, and a scale of 9 about 3.3. Absolute values are
        // taken because a mirrored picture may have a negative scale.
        const Vec2 scale = w.Scale();
        // A few picture pixels, and a few canvas pixels more.
        const float margin = 3.0f + 3.0f / std::min(std::fabs(scale.x), std::fabs(scale.y));
        int wrong = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                // Half a pixel is added because a pixel is judged at its centre.
                const float dx = static_cast<float>(x) + 0.5f - w.tx;
                const float dy = static_cast<float>(y) + 0.5f - w.ty;
                const Vec2 local{(w.d * dx - w.c * dy) / det, (w.a * dy - w.b * dx) / det};
                const std::optional<SDL_Color> want = QuarterAt(local, margin, topLeftShown);
                if (!want) continue;
                const SDL_Color got = At(x, y);
                const auto off = [alpha](std::uint8_t g, std::uint8_t wanted) {
                    // At alpha 0.5 a full channel should read 128. Drawn twice it would be about
                    // 191 and left out 0, both far beyond the tolerance of 3.
                    return std::abs(g - static_cast<int>(std::lround(wanted * alpha))) > 3;
                };
                if (off(got.r, want->r) || off(got.g, want->g) || off(got.b, want->b)) {
                    // The post-increment counts this pixel and is 0 only for the first one, so the
                    // text describes the topmost wrong pixel, the leftmost in its row.
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                                std::to_string(got.r) + "," + std::to_string(got.g) + "," +
                                std::to_string(got.b) + " instead of " + std::to_string(want->r) + "," +
                                std::to_string(want->g) + "," + std::to_string(want->b) + " x " +
                                std::to_string(alpha);
                    }
                }
            }
        }
        return wrong;
    }

    std::filesystem::path file;
    Picture quarters;
};

TEST_F(OffscreenLargePictureTest, TurnedMirroredAndZoomedPicturesShowEveryPixelOnce) {
    struct Case {
        const char* name;
        float rotation;
        Vec2 scale;
        float alpha;  // below 1 a pixel drawn twice, or not at all, shows
    };
    // The zoomed cases show only about 213 by 120 picture pixels around the centre, where the four
    // quarters meet, while most of the picture lies off the canvas. The squashed and turned ones
    // leave canvas free around the picture, so its outer edges are tested as well.
    const std::vector<Case> cases{
        {"level", 0, {1, 1}, 1},
        {"level, zoomed far past the canvas", 0, {9, 9}, 0.5f},
        {"turned a degree", 1, {1, 1}, 0.5f},
        {"turned and squashed", 37, {0.7f, 0.6f}, 0.5f},
        {"mirrored", 0, {-0.9f, 0.9f}, 0.5f},
        {"upside down", 180, {1, 1}, 0.5f},
        {"on its side", 90, {0.5f, 1.2f}, 0.5f},
        {"zoomed far past the canvas", 10, {9, 9}, 0.5f},
    };
    for (const Case& c : cases) {
        // The picture of the previous round must go first, or it would shine through the half
        // transparent new one and spoil the colours.
        engine.Root().RemoveChild(engine.Root().Find("Quarters"));
        const Object* picture = AddPicture(c.rotation, c.scale, c.alpha);
        Draw();
        std::string first;
        EXPECT_EQ(WrongPixels(*picture, c.alpha, first), 0) << c.name << ": " << first;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(OffscreenLargePictureTest, RadialFillOfALargePictureShowsItsFilledQuarters) {
    // Level and turned: the fill is judged in the picture's own coordinates, so the empty quarter
    // has to turn with the picture.
    const std::vector<std::pair<float, Vec2>> turns{{0.0f, {1, 1}}, {20.0f, {0.8f, 0.8f}}};
    for (const auto& [rotation, scale] : turns) {
        engine.Root().RemoveChild(engine.Root().Find("Quarters"));
        Object* picture = AddPicture(rotation, scale, 0.5f);
        picture->GetImage()->fillMethod = FillMethod::Radial;
        // Three quarters of a turn end exactly on the horizontal line through the centre, so the
        // edges of the fill fall on the borders between the coloured quarters and QuarterAt needs
        // no angles.
        picture->GetImage()->fillAmount = 0.75f;  // clockwise from the top: all but the top left
        Draw();
        std::string first;
        EXPECT_EQ(WrongPixels(*picture, 0.5f, first, false), 0) << "turned " << rotation << ": " << first;
    }
}

// --- scene host --------------------------------------------------------------

Task ReloadAfter(Engine& engine, double seconds) {
    // The coroutine keeps only a reference to the engine across the wait, so that engine must
    // still exist when the time is up. It merely asks for the reload; the host carries it out.
    co_await Wait(seconds);
    engine.RequestReload();
}

TEST(SceneHostTest, RebuildsTheSceneWhenAskedKeepingTheStoreAndTheClockRunning) {
    MemoryStore store;
    SceneOptions options;
    options.dataDir = WD_TEST_DATA_DIR;
    // The store belongs to the test and is declared before the host, so it outlives each scene the
    // host builds.
    options.services.store = &store;
    options.services.seed = 1;
    SceneHost host(options);
    Engine& first = host.Scene().GetEngine();
    first.Root().CreateChild("Marker");
    store.SetString("FrontendTest.Kept", "yes");

    host.Advance(0.25);
    EXPECT_EQ(host.Reloads(), 0);
    EXPECT_EQ(host.Scene().GetEngine().Tasks().Now(), SecondsToMicros(0.25));

    // A reload asked for in the middle of an advance: the new scene runs
    // the rest of the time.
    first.Tasks().Start(nullptr, ReloadAfter(first, 0.2));
    // The clock stands at 0.25 s and the request comes 0.2 s later, at 0.45 s. The advance ends at
    // 0.75 s, so about 0.3 s are left for the new scene, whose own clock starts at 0. The check
    // allows one frame of 1/60 s either way.
    host.Advance(0.5);
    EXPECT_EQ(host.Reloads(), 1);
    // Fetched again because `first` refers to the engine of the scene that was replaced and must
    // not be used after the reload.
    Engine& second = host.Scene().GetEngine();
    EXPECT_FALSE(second.ReloadRequested());
    EXPECT_EQ(second.Find("Marker"), nullptr);  // a fresh tree
    EXPECT_NEAR(second.Now(), 0.3, 1.0 / 60);
    EXPECT_EQ(&second.Store(), &store);
    EXPECT_EQ(store.GetString("FrontendTest.Kept"), "yes");

    second.RequestReload();
    host.Frame(1.0 / 60);
    EXPECT_EQ(host.Reloads(), 2);
    // The reload has happened within this Frame call, yet the new engine has not run a frame of
    // its own.
    EXPECT_EQ(host.Scene().GetEngine().FrameCount(), 0);
}

}  // namespace
}  // namespace wd
