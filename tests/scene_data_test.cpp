/*
 * Checks how JSON data files become a scene, and how faulty ones are turned into messages that
 * point at the file and the entry. A test writes its files into a fresh DataFolder, then either
 * builds them with its own Engine and SceneBuilder and inspects the objects, or calls BuildError
 * and looks for a fragment of the message. Pictures and clips are registered with the engine's
 * media before the scene that may name them is built. The last test leaves the small hand-written
 * files behind and runs the game's own data, first as it stands and then as a copy with one broken
 * table.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "scene/data_files.h"
#include "scene/game_scene.h"
#include "scene/scene_builder.h"
#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;

using namespace test_support;

// A throw-away data folder with one picture, written by the test.
class DataFolder {
public:
    DataFolder() {
        // The header of a 64x32 PNG is all the engine reads before drawing.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                     'I', 'H', 'D', 'R', 0, 0, 0, 64, 0, 0, 0, 32, 8, 6, 0, 0, 0};
        // The string is built from the array's two ends because the data holds zero bytes; built
        // from a bare pointer, it would stop at the first of them.
        folder_.Write("pictures/ui/panel.png", std::string(std::begin(png), std::end(png)));
    }

    // The path is relative to the folder. Some tests write the same path twice and rely on the
    // second text replacing the first.
    void Write(const std::string& relative, const std::string& text) const { folder_.Write(relative, text); }
    std::string Path() const { return folder_.Path().string(); }

private:
    // Tests declare their DataFolder before the Engine, so the engine is destroyed first and the
    // folder object outlives it.
    TempFolder folder_;
};

// Builds data/scene/main.json in a bare engine and returns the error, if any.
std::string BuildError(const DataFolder& data) {
    // The engine is made outside the try block, so only a DataError from loading, building or
    // binding becomes a returned message. Any other exception leaves the function and fails the
    // calling test.
    Engine engine(data.Path(), {});
    try {
        engine.Media().AddPictures(data.Path() + "/pictures");
        // Clips are loaded before the scene is built, so a faulty clip file is reported even when
        // the scene has no objects. Many tests write no clip files at all, and reach their scene
        // error only because loading gets past that.
        LoadClips(data.Path(), engine.Media());
        SceneBuilder builder(engine, data.Path());
        builder.Build("scene/main.json", engine.Root());
        builder.BindButtons();
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

TEST(SceneData, BuildsObjectsAndWidgetsFromTheFile) {
    DataFolder data;
    data.Write("scene/main.json", R"({"objects": [
        {"name": "Panel", "position": [10, -20], "size": [300, 200], "rotation": 15,
         "image": {"picture": "ui/panel", "tint": "#FF000080", "fill": "radial", "fillAmount": 0.25},
         "children": [
           {"name": "Label", "active": false, "text": {"text": "<color=Red>x 10</color>", "size": 40}},
           {"include": "scene/extra"}
         ]}]})");
    data.Write("scene/extra.json", R"({"objects": [{"name": "Slider", "slider": {"min": 1, "max": 5, "value": 9, "whole": true}}]})");
    Engine engine(data.Path(), {});
    engine.Media().AddPictures(data.Path() + "/pictures");
    // The builder is a temporary that is gone after this statement; the checks below read objects
    // held by the engine. Buttons are not bound here, as the scene has none.
    SceneBuilder(engine, data.Path()).Build("scene/main.json", engine.Root());

    Object* panel = engine.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->position, (Vec2{10, -20}));
    EXPECT_FLOAT_EQ(panel->rotation, 15);
    ASSERT_NE(panel->GetImage(), nullptr);
    // The size expected is that of the picture file, 64 by 32, and not the object's own 300 by
    // 200.
    EXPECT_EQ(panel->GetImage()->PictureSize(), (Vec2{64, 32}));
    EXPECT_EQ(panel->GetImage()->tint.ToHex(), "#FF000080");
    EXPECT_EQ(panel->GetImage()->fillMethod, FillMethod::Radial);
    // An inactive object must still be found by its path.
    EXPECT_FALSE(engine.Find("Panel/Label")->ActiveSelf());
    // The file asks for 9 in a range of 1 to 5, so the value is held at 5. The path also shows
    // that the included file's objects hang under the object whose children list names the
    // include.
    EXPECT_FLOAT_EQ(engine.Find("Panel/Slider")->GetSlider()->Value(), 5);
}

// Each key is read into its own widget: a key wired to another widget's
// reader would refuse the entry or leave the widget missing.
TEST(SceneData, EachWidgetKeyIsReadIntoItsOwnWidget) {
    struct Case {
        // JSON members placed after the name in the object "A"; they may include more than the
        // widget, as the scroll case does with its children.
        const char* members;
        std::function<bool(const Object&)> read;
    };
    // The fractions used, 0.5 and 0.25, are exact in binary, so comparing them with == is sound.
    // The scroll case also checks that the content name "C" is resolved to the child object
    // itself.
    const Case cases[] = {
        {R"("image": {"fillAmount": 0.5})", [](const Object& o) { return o.GetImage()->fillAmount == 0.5f; }},
        {R"("text": {"text": "hi"})", [](const Object& o) { return o.GetText()->text == "hi"; }},
        {R"("button": {"interactable": false})", [](const Object& o) { return !o.GetButton()->interactable; }},
        {R"("button": {"keys": ["Escape", "Enter"]})",
         [](const Object& o) { return o.GetButton()->keys == std::vector<std::string>{"Escape", "Enter"}; }},
        {R"("slider": {"max": 5, "value": 3})", [](const Object& o) { return o.GetSlider()->Value() == 3; }},
        {R"("dropdown": {"options": ["a", "b"], "value": 1})",
         [](const Object& o) { return o.GetDropdown()->Value() == 1; }},
        {R"("opacity": {"alpha": 0.5})", [](const Object& o) { return o.GetOpacityGroup()->alpha == 0.5f; }},
        {R"("fitter": {"vertical": "preferred"})",
         [](const Object& o) { return o.GetSizeFitter()->verticalFit == SizeFitter::Fit::PreferredSize; }},
        {R"("layout": {"kind": "grid", "columns": 3})",
         [](const Object& o) { return o.GetLayoutGroup()->columns == 3; }},
        {R"("scroll": {"content": "C", "horizontal": true}, "children": [{"name": "C"}])",
         [](const Object& o) { return o.GetScrollView()->horizontal && o.GetScrollView()->content == o.Child(0); }},
        {R"("particles": {"burst": 12})", [](const Object& o) { return o.GetParticles()->burst == 12; }},
        {R"("animation": {"clips": []})", [](const Object& o) { return o.GetAnimation() != nullptr; }},
        {R"("video": {"loop": true})", [](const Object& o) { return o.GetVideo()->isLooping; }},
        {R"("sound": {"volume": 0.25})", [](const Object& o) { return o.GetSound()->volume == 0.25f; }},
        {R"("trigger": {"shape": "circle"})",
         [](const Object& o) { return o.GetTrigger()->shape == TriggerZone::Shape::Circle; }},
    };
    for (const Case& c : cases) {
        DataFolder data;
        // The first case becomes {"objects": [{"name": "A", "image": {"fillAmount": 0.5}}]}.
        data.Write("scene/main.json", std::string(R"({"objects": [{"name": "A", )") + c.members + "}]}");
        Engine engine(data.Path(), {});
        try {
            SceneBuilder(engine, data.Path()).Build("scene/main.json", engine.Root());
        } catch (const DataError& error) {
            ADD_FAILURE() << c.members << ": " << error.what();
            // A refused entry is recorded as a failure and the remaining cases still run.
            continue;
        }
        const Object* object = engine.Find("A");
        // Unlike the failure above, this one ends the whole test, because the reader below needs a
        // real object.
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.read(*object)) << c.members;
    }
}

TEST(SceneData, ErrorsNameTheFileAndTheEntry) {
    struct Case {
        const char* scene;
        const char* expected;  // a fragment of the message
    };
    // Each scene has one fault, so the fragment can only come from that fault. An include is
    // written without its extension: "scene/main" means the very file being built, which is how
    // that case includes itself.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "data/scene/main.json: line 1: not valid JSON"},
        {R"({"objects": [{"name": "A", "imgae": {}}]})", "objects[0]: unknown key \"imgae\""},
        {R"({"objects": [{"name": "A", "image": {"picture": "ui/missing"}}]})",
         "objects[0].image.picture: no picture \"ui/missing\""},
        {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "already has a child \"A\""},
        {R"({"objects": [{"name": "A", "size": [1]}]})", "objects[0].size: should be a pair"},
        {R"({"objects": [{"name": "A", "text": {"align": "middle"}}]})",
         "objects[0].text.align: \"middle\" is not one of: left, center, right"},
        {R"({"objects": [{"name": "A", "image": {"tint": "#12"}}]})", "is not a colour"},
        {R"({"objects": [{"name": "A", "button": {"action": "Nobody.Nothing 1"}}]})",
         "the button's action \"Nobody.Nothing 1\" names no operation"},
        {R"({"objects": [{"include": "scene/main"}]})", "includes itself"},
        {R"({"objects": [{"name": "A", "video": {"clip": "nope"}}]})", "no video \"nope\""},
        {R"({"objects": [{"name": "A", "sound": {"clip": "nope"}}]})", "objects[0].sound.clip: no sound \"nope\""},
        {R"({"objects": [{"name": "A", "layout": {"kind": "row", "columns": 0}}]})",
         "objects[0].layout.columns: must be at least 1"},
        {R"({"objects": [{"name": "A", "animation": {"default": "idle"}}]})",
         "objects[0].animation.default: \"idle\" is not one of the clips"},
        {R"({"objects": [{"name": "A", "button": {"keys": ["Esc"]}}]})",
         "objects[0].button.keys: names the key \"Esc\"; a button can be pressed by Escape, Space or Enter"},
        {R"({"things": []})", "unknown key \"things\""},
    };
    for (const Case& c : cases) {
        DataFolder data;
        data.Write("scene/main.json", c.scene);
        const std::string error = BuildError(data);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(SceneData, ClipErrorsNameTheClipFile) {
    DataFolder data;
    // The scene is valid and empty, so an error can only come from the clip files.
    data.Write("scene/main.json", R"({"objects": []})");
    data.Write("videos/sky.json", R"({"seconds": 5, "layers": [{"kind": "stars", "count": 10, "tracks": {"spin": [[0, 1]]}}]})");
    EXPECT_NE(BuildError(data).find("data/videos/sky.json: layers[0].tracks: unknown property \"spin\""),
              std::string::npos)
        << BuildError(data);
    // The video is made valid first; otherwise its error could be returned in place of the
    // animation's. The animation's keys then run from time 1 back to time 0.
    data.Write("videos/sky.json", R"({"seconds": 5, "layers": []})");
    data.Write("animations/pop.json", R"({"length": 1, "tracks": [{"property": "opacity", "keys": [[1, 0], [0, 1]]}]})");
    EXPECT_NE(BuildError(data).find("data/animations/pop.json"), std::string::npos);
    EXPECT_NE(BuildError(data).find("keys must be in time order"), std::string::npos);
}

// Files no one would write by hand, as a damaged disk or a careless tool
// leaves them: each is refused with a short message naming the file.
TEST(SceneData, CraftedFilesAreRefusedWithAShortMessage) {
    const std::string huge(10'000'000, 'x');
    std::string deepKeys;
    // The brackets balance, so the file is well-formed JSON and has to be refused for what it
    // holds, not for its syntax.
    for (int i = 0; i < 100'000; ++i) deepKeys += "[";
    for (int i = 0; i < 100'000; ++i) deepKeys += "]";
    struct Case {
        std::string file;
        std::string text;
        std::string expected;  // a fragment of the message
    };
    // The fragments show only the start of an oversized name, as the rest must not be repeated in
    // full. In the last case the JSON escape is read as a control character, which the message
    // must show as the visible text \x1b.
    const Case cases[] = {
        {"animations/pop.json", R"({"length": 1, "tracks": [{"property": "opacity", "keys": )" + deepKeys + "}]}",
         "data/animations/pop.json: tracks[0].keys[0][0][0]"},
        {"videos/sky.json", R"({"seconds": 5, "layers": [{"kind": ")" + huge + "\"}]}",
         "data/videos/sky.json: layers[0].kind: unknown kind \"xxx"},
        {"videos/sky.json", R"({"seconds": 5, "layers": [{"kind": "fill", "tint": ")" + huge + "\"}]}",
         "is not a colour"},
        {"videos/sky.json", R"({"seconds": 5, "layers": [{"kind": "fill", ")" + huge + "\": 1}]}",
         "data/videos/sky.json: layers[0]: unknown key \"xxx"},
        {"scene/main.json", "{\"objects\": [\"" + huge, "data/scene/main.json: line 1: not valid JSON"},
        {"scene/main.json", R"({"objects": [{"name": "A", "size": [1, 2], "name": "B"}]})",
         "data/scene/main.json: objects[0]: the key \"name\" is there twice"},
        {"animations/pop.json", R"({"length": 1, "length": 2, "tracks": []})",
         "data/animations/pop.json: the key \"length\" is there twice"},
        {"videos/sky.json", R"({"seconds": 5, "layers": [{"kind": "\u001b[2J"}]})", "unknown kind \"\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        // Adds the expected fragment to a failure of either check, so the case can be told apart.
        SCOPED_TRACE(c.expected);
        DataFolder data;
        // Written before the case's own file, because some cases replace this very scene with a
        // faulty one.
        data.Write("scene/main.json", R"({"objects": []})");
        data.Write(c.file, c.text);
        const std::string error = BuildError(data);
        // The printed part is cut to 500 characters, since a message that repeated the input could
        // run to ten million.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 500);
        // This limit also covers the nested case: a path that listed all 100,000 levels would be
        // far too long.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 500);
    }
}

TEST(SceneData, TheGamesOwnDataBuildsAndABrokenCopyIsRefusedWhole) {
    SceneOptions options = GameSceneOptions();
    const auto scene = StartGameScene(options);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->GetEngine().Find("VideoBackGround"), nullptr);

    // The same data with its wallet table broken stops the build with a message.
    const TempFolder folder;
    const fs::path copy = CopyGameData(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the build reads it. Opening it empties the copied table first.
    std::ofstream(copy / "tables" / "wallet.json") << R"({"Aurelites": "lots"})";
    options.dataDir = copy.string();
    try {
        GameScene::Build(options);
        // Reached only when the build returns without throwing.
        ADD_FAILURE() << "a broken table was accepted";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("data/tables/wallet.json: Aurelites: should be a whole number"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace wd
