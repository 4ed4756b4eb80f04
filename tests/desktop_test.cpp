// The desktop's own parts: the player's settings file and the volume every
// sound plays at, where the canvas sits in a window of any size, and the
// keys and hover looks on the object tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/canvas_view.h"
#include "app/cli.h"
#include "app/input.h"
#include "app/keys.h"
#include "platform/engine.h"
#include "platform/settings.h"
#include "test_support.h"

namespace wd {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;

// --- the settings file -----------------------------------------------------------

TEST(SettingsFileTest, TextsThatAreNotSettingsAreRefusedWhole) {
    // One row of the table. The read member matters only when good is true; refused rows leave it
    // empty because nothing compares it.
    struct Case {
        std::string text;
        bool good;
        SettingsValues read;
    };
    SettingsValues older;  // a file from before a setting existed: that one's default
    older.volume = 30;
    // The second row carries an unknown key, "later", and is still accepted, so a file with extra
    // settings stays readable. The refused rows cover text that is not JSON, JSON that is not an
    // object, a volume just outside 0 to 100 on either side, a fraction, and values of the wrong
    // type.
    const std::vector<Case> cases{
        {R"({"volume": 30})", true, older},
        {R"({"volume": 0, "muted": true, "fullScreen": true, "skipWishAnimation": true, "later": 1})", true,
         SettingsValues{0, true, true, true}},
        {"", false, {}},
        {"{ not json", false, {}},
        {"[1, 2]", false, {}},
        {R"({"volume": 101})", false, {}},
        {R"({"volume": -1})", false, {}},
        {R"({"volume": 50.5})", false, {}},
        {R"({"volume": "50"})", false, {}},
        {R"({"volume": 50, "muted": "yes"})", false, {}},
        {R"({"fullScreen": 1})", false, {}},
    };
    for (const Case& c : cases) {
        SettingsValues values;
        values.volume = 77;  // must stay as it was when the text is refused
        std::string error;
        EXPECT_EQ(ReadSettingsText(c.text, values, error), c.good) << c.text;
        if (c.good) {
            EXPECT_EQ(values, c.read) << c.text;
        } else {
            // The row with volume 50 and a bad "muted" is the telling one: its volume is fine by
            // itself, yet 77 must survive. Values may therefore be handed over only after the
            // whole text has passed.
            EXPECT_EQ(values.volume, 77) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

TEST(SettingsFileTest, ChangesAreWrittenAtOnceAndReadBack) {
    TempFolder folder;
    const std::string file = SettingsFileIn(folder / "deeper/wishes-dishes");
    {
        auto settings = PlayerSettings::Open(file);
        EXPECT_EQ(settings->Values(), SettingsValues{});
        EXPECT_TRUE(settings->TakeProblem().empty());
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";
        settings->SetVolume(250);
        settings->SetSkipWishAnimation(true);
        EXPECT_EQ(settings->Values().volume, 100) << "held to the top";
        // Too low a volume is held to 0, which shows up in the values read back below.
        settings->SetVolume(-5);
        settings->SetMuted(true);
    }
    // A second object shares nothing with the first but the file, so these values must come from
    // disk: volume went 250 to 100 and then -5 to 0, full screen was never touched, and the other
    // two were switched on.
    const auto again = PlayerSettings::Open(file);
    EXPECT_EQ(again->Values(), (SettingsValues{0, true, false, true}));
    // A finished write leaves no side file with this suffix next to the settings.
    EXPECT_FALSE(std::filesystem::exists(file + ".partial"));
}

TEST(SettingsFileTest, DamagedFileGivesDefaultsAndIsKeptAsideOnlyWhenASettingChanges) {
    TempFolder folder;
    const std::string file = SettingsFileIn(folder.Path().string());
    // This is well-formed JSON with a value of the wrong type, so the problem text can name the
    // setting as well as the file.
    folder.Write("settings.json", R"({"volume": "loud"})");
    auto settings = PlayerSettings::Open(file);
    EXPECT_EQ(settings->Values(), SettingsValues{});
    // Taking the problem also clears it, so the text is kept in a local for the two searches; a
    // second call returns an empty string.
    const std::string problem = settings->TakeProblem();
    EXPECT_NE(problem.find(file), std::string::npos) << problem;
    EXPECT_NE(problem.find("volume"), std::string::npos) << problem;
    EXPECT_TRUE(settings->TakeProblem().empty()) << "told once";

    // Full screen is already false by default. Writing here would replace the player's damaged
    // file although nothing was changed.
    settings->SetFullScreen(false);  // no change: the file stays as it is
    EXPECT_EQ(ReadFile(file), R"({"volume": "loud"})");
    // The first real change has to write, so the old text moves to the ".damaged" name and the
    // settings file becomes readable again.
    settings->SetFullScreen(true);
    EXPECT_EQ(ReadFile(file + ".damaged"), R"({"volume": "loud"})");
    EXPECT_TRUE(PlayerSettings::Open(file)->Values().fullScreen);
}

TEST(SettingsFileTest, AFileThatCannotBeWrittenIsToldAndTheChangeStillHolds) {
    TempFolder folder;
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    folder.Write("taken", "a file where the folder should be");
    auto settings = PlayerSettings::Open(SettingsFileIn(folder / "taken"));
    int told = 0;
    // The count of one below shows that watchers hear of a change even when saving it failed: the
    // new value holds in memory either way.
    const int watch = settings->Watch([&told] { ++told; });
    settings->SetMuted(true);
    EXPECT_TRUE(settings->Values().muted);
    EXPECT_EQ(told, 1);
    EXPECT_NE(settings->TakeProblem().find("cannot write"), std::string::npos);
    // The watcher refers to told, which is declared after settings and so is destroyed first; it
    // must not be called once told is gone.
    settings->Unwatch(watch);
    settings->SetMuted(false);
    EXPECT_EQ(told, 1) << "an unwatched watcher hears nothing";
}

TEST(SettingsFileTest, DefaultFolderFollowsTheDesktopsConfigurationHome) {
    {
        // The inner block ends this setting before the next one for the same variable begins.
        test_support::ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(DefaultSettingsDir(), "/tmp/cfg/wishes-dishes");
    }
    // The desktop convention allows only absolute paths here, so a relative one counts as not set
    // and the folder falls back to .config under HOME.
    test_support::ScopedEnvironment noConfig("XDG_CONFIG_HOME", "relative/is/ignored");
    test_support::ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(DefaultSettingsDir(), "/home/player/.config/wishes-dishes");
}

TEST(SettingsFileTest, ConfigDirOptionIsAFolderGivenOnce) {
    const ParsedCommandLine good = ParseCommandLine({"--config-dir", "/tmp/c", "--console", "s.txt"});
    ASSERT_TRUE(good.line) << good.error;
    EXPECT_EQ(good.line->configDir, "/tmp/c");
    // Refused in turn: no value at all, an empty value after the equals sign, the option given
    // twice, and the option combined with a save export.
    const std::vector<std::vector<std::string>> bad{{"--config-dir"},
                                                    {"--config-dir="},
                                                    {"--config-dir", "a", "--config-dir", "b"},
                                                    {"--export-save", "b.json", "--config-dir", "a"}};
    for (const std::vector<std::string>& args : bad) {
        EXPECT_FALSE(ParseCommandLine(args).line) << args[0];
    }
}

// --- the player's volume ----------------------------------------------------------

// Remembers each voice's volume as the device last got it.
class VolumeRecorder final : public AudioDevice {
public:
    // Voices are numbered from 1 in the order they start, which is how the test below knows that 1
    // is the looping music and 2 the one-shot.
    int Play(const SoundClip&, float volume, bool) override {
        volumes[next] = volume;
        return next++;
    }
    // Erasing the entry keeps the map equal to the set of voices now playing, which IsPlaying
    // relies on.
    void Stop(int voice) override { volumes.erase(voice); }
    void SetVolume(int voice, float volume) override { volumes[voice] = volume; }
    bool IsPlaying(int voice) const override { return volumes.count(voice) != 0; }

    std::map<int, float> volumes;
    int next = 1;
};

TEST(PlayerVolumeTest, EverySoundOfTheSceneFollowsVolumeAndMuteWhilePlaying) {
    // The services hold plain pointers to the device and the settings, so both are declared before
    // the engine and outlive it.
    VolumeRecorder device;
    PlayerSettings settings;
    settings.SetVolume(50);
    EngineServices services;
    services.audio = &device;
    services.settings = &settings;
    Engine engine(WD_TEST_DATA_DIR, services);
    const SoundClip clip{"x", "x.wav", 1.0};

    Object& object = *engine.Root().CreateChild("Music");
    SoundSource& music = object.AddSound(&engine.Sound());
    music.clip = &clip;
    music.volume = 0.8f;
    music.loop = true;
    music.Play();
    music.PlayOneShot(&clip, 0.5f);
    // The count is asserted before any lookup because indexing a map adds a missing voice with
    // volume 0, which would let the mute check pass for a voice that never started.
    ASSERT_EQ(device.volumes.size(), 2u);
    // The device gets the source's volume times the player's: 0.8 x 0.5 = 0.4. The one-shot has
    // its own factor as well: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(device.volumes[1], 0.4f);
    EXPECT_FLOAT_EQ(device.volumes[2], 0.2f);

    settings.SetMuted(true);
    EXPECT_FLOAT_EQ(device.volumes[1], 0.0f) << "the looping voice goes quiet at once";
    // A change made while muted is remembered but must not reach the device as sound.
    music.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(device.volumes[1], 0.0f);
    settings.SetMuted(false);
    settings.SetVolume(100);
    EXPECT_FLOAT_EQ(device.volumes[1], 0.6f) << "its own volume comes back, as last set";
    // The one-shot keeps the source volume it started with: 0.8 x 0.5 at full player volume is
    // 0.4. Following the later 0.6 would give 0.3.
    EXPECT_FLOAT_EQ(device.volumes[2], 0.4f);
}

TEST(PlayerVolumeTest, ADamagedFileIsLoggedOnceAcrossRebuiltScenes) {
    TempFolder folder;
    folder.Write("settings.json", "{ not json");
    // These settings outlive both engines. The first engine takes the problem and logs it, so the
    // second finds nothing left to tell.
    auto settings = PlayerSettings::Open(SettingsFileIn(folder.Path().string()));
    EngineServices services;
    services.settings = settings.get();
    Engine first(WD_TEST_DATA_DIR, services);
    first.Logger().echoToStderr = false;
    EXPECT_EQ(test_support::ErrorLines(first.Logger()), 1);
    Engine rebuilt(WD_TEST_DATA_DIR, services);
    EXPECT_EQ(test_support::ErrorLines(rebuilt.Logger()), 0);
}

// --- the canvas in the window --------------------------------------------------------

TEST(CanvasViewTest, TheCanvasFillsTheWindowItHasNowWithBarsOnTheRest) {
    // Window sizes and pointer positions are in the window's points, output sizes in pixels; the
    // two differ on high-density screens.
    struct Case {
        int windowWidth, windowHeight, outputWidth, outputHeight;
        Vec2 window;  // a pointer position in the window
        Vec2 canvas;  // where it is on the canvas
    };
    const std::vector<Case> cases{
        {1920, 1080, 1920, 1080, {100, 200}, {100, 200}},
        {1280, 720, 1280, 720, {1280, 720}, {1920, 1080}},
        {1280, 720, 1280, 720, {640, 360}, {960, 540}},
        // Wider than 16:9: bars left and right.
        {2560, 1080, 2560, 1080, {320, 0}, {0, 0}},
        {2560, 1080, 2560, 1080, {100, 540}, {-220, 540}},
        // Taller: bars above and below.
        {1280, 1024, 1280, 1024, {0, 152}, {0, 0}},
        {1280, 1024, 1280, 1024, {1280, 872}, {1920, 1080}},
        // A high-density screen: twice the output pixels of the window's points.
        {1280, 720, 2560, 1440, {640, 360}, {960, 540}},
        {1280, 720, 2560, 1440, {1280, 720}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        // The scale is the smaller of the two ratios, and the rest is split into equal bars. For
        // 1280x1024 it is 1280/1920 = 2/3, the canvas is 720 high and each bar is (1024 - 720) / 2
        // = 152. A pointer on a bar is not clamped: x = 100 with a bar of 320 gives -220.
        const Vec2 at = WindowToCanvas(c.window, c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight);
        EXPECT_NEAR(at.x, c.canvas.x, 1.0f) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_NEAR(at.y, c.canvas.y, 1.0f) << c.windowWidth << "x" << c.windowHeight;
    }
    // What the renderer is told draws the canvas where the pointer lands.
    const CanvasView wide = FitCanvas(2560, 1080);
    EXPECT_FLOAT_EQ(wide.scale, 1.0f);
    EXPECT_EQ(wide.viewportX, 320);
    EXPECT_EQ(wide.viewportY, 0);
    // A window without a size still gets a usable scale, since a scale of 0 could not be divided
    // by when mapping a pointer back.
    const CanvasView degenerate = FitCanvas(0, 0);
    EXPECT_FLOAT_EQ(degenerate.scale, 1.0f);
}

TEST(CanvasViewTest, FullScreenOnAndOffLeavesTheWindowsMappingAsBefore) {
    // The mapping is worked out from the sizes of the moment: after full
    // screen and back, a click lands where it did before.
    const Vec2 before = WindowToCanvas({400, 300}, 1280, 720, 1280, 720);
    const Vec2 full = WindowToCanvas({400, 300}, 1920, 1080, 1920, 1080);
    const Vec2 after = WindowToCanvas({400, 300}, 1280, 720, 1280, 720);
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.y, after.y);
    EXPECT_FLOAT_EQ(full.x, 400);
    // The canvas is drawn at 2/3 size in this window, so 400 / (2/3) = 600.
    EXPECT_NEAR(before.x, 600, 0.5f);
}

TEST(CanvasViewTest, MinimumWindowKeepsTextReadableButFitsSmallDesktops) {
    int width = 0;
    int height = 0;
    MinimumWindowSize(1920, 1080, width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    MinimumWindowSize(0, 0, width, height);  // the desktop's size is not known
    EXPECT_EQ(width, 960);
    // Half the canvas, 960, is wider than this desktop, so the width drops to 800 and the height
    // follows at 16:9: 800 x 9 / 16 = 450.
    MinimumWindowSize(800, 600, width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 450);
}

// --- keys and hover --------------------------------------------------------------------

class KeysTest : public ::testing::Test {
protected:
    // Adds a button with a picture, given its centre in canvas coordinates from the top left
    // corner. The counter is held by reference and must live for as long as the button may be
    // pressed.
    Object* AddButton(Object& parent, const std::string& name, Vec2 at, Vec2 size,
                      std::vector<std::string> keys, int& clicks) {
        Object* o = parent.CreateChild(name);
        // Objects are placed from their parent's centre, so (1800, 80) becomes (840, -460). This
        // holds only for parents that are centred and fill the canvas.
        o->position = {at.x - 960, at.y - 540};
        o->size = size;
        o->AddImage();
        Button& button = o->AddButton();
        button.keys = std::move(keys);
        button.onClick = [&clicks] { ++clicks; };
        return o;
    }

    Object root{"Root"};
    int exitKitchen = 0;
    int closePanel = 0;
    int next = 0;
};

TEST_F(KeysTest, EscapePressesTheTopmostUncoveredButtonBoundToIt) {
    root.size = {1920, 1080};
    AddButton(root, "ExitKitchen", {1800, 80}, {80, 80}, {"Escape"}, exitKitchen);
    // The panel has no picture of its own, so it does not cover the kitchen's button although it
    // is as large as the canvas.
    Object* panel = root.CreateChild("Panel");
    panel->size = {1920, 1080};
    Object* close = AddButton(*panel, "Close", {1400, 200}, {80, 80}, {"Escape"}, closePanel);
    AddButton(root, "Next", {960, 900}, {200, 80}, {"Space", "Enter"}, next);

    EXPECT_TRUE(PressKey(root, "Escape"));
    EXPECT_EQ(closePanel, 1) << "the open panel's close button is drawn last";
    EXPECT_EQ(exitKitchen, 0);

    close->GetButton()->interactable = false;
    EXPECT_TRUE(PressKey(root, "Escape"));
    EXPECT_EQ(exitKitchen, 1) << "a disabled close button gives the key to the one below";

    // Next lies outside the panel and stays active; both of its keys press the same button, hence
    // two clicks.
    panel->SetActive(false);
    EXPECT_TRUE(PressKey(root, "Enter"));
    EXPECT_TRUE(PressKey(root, "Space"));
    EXPECT_EQ(next, 2);
    EXPECT_EQ(closePanel, 1);
}

TEST_F(KeysTest, AKeyDoesNothingUnderACoverOrWhenNothingIsBound) {
    root.size = {1920, 1080};
    AddButton(root, "ExitKitchen", {1800, 80}, {80, 80}, {"Escape"}, exitKitchen);
    Object* cover = root.CreateChild("Dimmer");  // a full-screen picture over everything
    cover->size = {1920, 1080};
    // The picture is what makes this object a cover; it needs no button to block the key.
    cover->AddImage();
    EXPECT_FALSE(PressKey(root, "Escape"));
    EXPECT_FALSE(PressKey(root, "Space"));
    EXPECT_EQ(exitKitchen, 0);

    // An open option list takes Escape first and nothing is clicked.
    cover->SetActive(false);
    Object* list = root.CreateChild("Language");
    list->size = {300, 60};
    Dropdown& dropdown = list->AddDropdown();
    dropdown.options = {"English", "Русский"};
    dropdown.expanded = true;
    // The key counts as used when it only closes the list, so the caller sees true without a
    // click. The second press finds the list closed and reaches the button.
    EXPECT_TRUE(PressKey(root, "Escape"));
    EXPECT_FALSE(dropdown.expanded);
    EXPECT_EQ(exitKitchen, 0);
    EXPECT_TRUE(PressKey(root, "Escape"));
    EXPECT_EQ(exitKitchen, 1);
}

TEST_F(KeysTest, HoverLightsButtonsThatDoSomethingButNotTapAnywhereAreas) {
    root.size = {1920, 1080};
    int clicks = 0;
    // This area has a click handler just as Shop does, but it spans the whole canvas, and lighting
    // it up would light the entire screen.
    Object* anywhere = AddButton(root, "TapZone", {960, 540}, {1920, 1080}, {}, clicks);
    Object* button = AddButton(root, "Shop", {300, 300}, {200, 100}, {}, clicks);
    Object* inert = root.CreateChild("Backdrop");
    inert->position = {1500 - 960, 300 - 540};
    inert->size = {200, 100};
    inert->AddImage();
    // Unlike the helper's buttons, this one gets no click handler, so hovering it must promise
    // nothing.
    inert->AddButton();  // only swallows clicks
    EXPECT_EQ(HoverTarget(root, {300, 300}), button);
    EXPECT_EQ(HoverTarget(root, {960, 900}), nullptr) << anywhere->Name();
    EXPECT_EQ(HoverTarget(root, {1500, 300}), nullptr);
    button->GetButton()->interactable = false;
    // The disabled button does not pass the hover on to the tap area beneath it.
    EXPECT_EQ(HoverTarget(root, {300, 300}), nullptr);
}

TEST(ScrollBarTest, ThumbShowsWhereTheListIsAndOnlyWhenItScrolls) {
    Object viewport("List");
    viewport.size = {600, 400};
    Object* content = viewport.CreateChild("Content");
    ScrollView& scroll = viewport.AddScrollView();
    scroll.content = content;
    struct Case {
        float contentHeight;
        float position;
        bool shown;
        float top, bottom;
    };
    // Edges are measured from the viewport's centre, so a 400 high list runs from -200 to 200. The
    // thumb takes the visible share, 400 x 400 / 800 = 200, and moves over the remaining 200: at
    // 0.5 its top is -200 + 100 = -100. In the last row the share would be only 4, and the thumb
    // is held at 48, from 152 to 200.
    const std::vector<Case> cases{
        {400, 0.0f, false, 0, 0},      // fits: no bar
        {800, 0.0f, true, -200, 0},    // half shown, at the top
        {800, 1.0f, true, 0, 200},     // at the bottom
        {800, 0.5f, true, -100, 100},
        {40000, 1.0f, true, 152, 200},  // very long: the thumb keeps a size to grab
    };
    for (const Case& c : cases) {
        content->size = {600, c.contentHeight};
        scroll.position.y = c.position;
        const std::optional<ScrollThumb> thumb = VerticalScrollThumb(viewport);
        ASSERT_EQ(thumb.has_value(), c.shown) << c.contentHeight;
        if (!thumb) continue;
        EXPECT_NEAR(thumb->top, c.top, 0.01f) << c.contentHeight << " at " << c.position;
        EXPECT_NEAR(thumb->bottom, c.bottom, 0.01f) << c.contentHeight << " at " << c.position;
    }
}

}  // namespace
}  // namespace wd
