/*
 * Checks the widget layer through direct calls: colour markup, slider and dropdown values, the
 * object tree with its layout and transforms, and animation and video playback. Each test builds
 * its own objects, so no state passes between them. Value widgets are observed through handlers
 * that append to a local list, which shows missing and surplus events as well as the final value.
 * Layout and animation results appear only after an engine is stepped by hand with UpdateLayout or
 * Advance, so those calls must come before the checks that read them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/widgets.h"

namespace wd {
namespace {

TEST(RichText, ParsesColourTags) {
    const Color white = Color::White();
    const Color red = *ParseColor("Red");
    const Color green = *ParseColor("#00FF00");
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Each case pairs an input with its runs in order. Closing a tag returns to the enclosing
    // colour: in the nested case "c" is red again and "d" is back to the tint. An unclosed tag
    // colours the text up to the end, while a closing tag with nothing open stays as text.
    const std::vector<Case> cases{
        {"plain", {{"plain", white}}},
        {"Wish\r\n <color=Red>x 10</color>", {{"Wish\r\n ", white}, {"x 10", red}}},
        {" <color=#00FF00>60</color> ", {{" ", white}, {"60", green}, {" ", white}}},
        {"<color=red>a<color=#00FF00>b</color>c</color>d",
         {{"a", red}, {"b", green}, {"c", red}, {"d", white}}},
        // Malformed or unknown tags are shown as written.
        {"<color=Nope>x</color>", {{"<color=Nope>x</color>", white}}},
        {"a < b > c", {{"a < b > c", white}}},
        {"<color=Red>open", {{"open", red}}},
        {"</color>stray", {{"</color>stray", white}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, white), c.runs) << c.text;
    }
    EXPECT_EQ(StripRichText("Wish <color=Red>x 1</color>"), "Wish x 1");
}

TEST(RichText, TintAlphaCarriesIntoTaggedRuns) {
    // The named colour replaces red, green and blue only; the alpha still comes from the tint, so
    // a half-transparent label keeps its tagged parts half transparent.
    const auto runs = ParseRichText("<color=Red>x</color>", Color{1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
}

TEST(Colors, ParseAndFormat) {
    // Formatting writes the alpha digits only when the colour is not opaque, so both the six-digit
    // and the eight-digit form survive a round trip.
    EXPECT_EQ(ParseColor("#FF8000")->ToHex(), "#FF8000");
    EXPECT_EQ(ParseColor("#FF800080")->ToHex(), "#FF800080");
    EXPECT_EQ(ParseColor("WHITE")->ToHex(), "#FFFFFF");
    for (const char* bad : {"#FF80", "#GG0000", "", "#", "blurple"}) {
        EXPECT_FALSE(ParseColor(bad).has_value()) << bad;
    }
}

TEST(Slider, KeepsValueWithinBoundsAndReportsEveryChange) {
    Slider slider;
    std::vector<float> events;
    // The handler is attached before the bounds are set, so the expected list also proves that
    // SetWholeNumbers and SetMax(10) send nothing while the value stays put.
    slider.onValueChanged.push_back([&events](float v) { events.push_back(v); });
    slider.SetWholeNumbers(true);
    slider.SetMax(10);
    slider.SetValue(4.4f);   // rounds to 4
    slider.SetValue(4.0f);   // no change: no event
    slider.SetValue(25);     // clamps to 10
    slider.SetMax(6);        // lowering the bound moves the value: an event
    slider.SetMin(8);        // the minimum above the maximum drags both
    // With both bounds at 8 the range has no width: any position gives 8, the value does not
    // change, and no fifth event follows.
    slider.SetNormalized(0.5f);
    EXPECT_EQ(events, (std::vector<float>{4, 10, 6, 8}));
    EXPECT_FLOAT_EQ(slider.Min(), 8);
    EXPECT_FLOAT_EQ(slider.Max(), 8);
    EXPECT_FLOAT_EQ(slider.Value(), 8);
}

TEST(Slider, NormalizedPositionMapsAcrossTheRange) {
    Slider slider;
    slider.SetWholeNumbers(true);
    slider.SetMax(100);
    slider.SetMin(1);
    slider.SetNormalized(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 51);  // 50.5 rounds up
    // Positions outside 0 to 1 are held at the ends of the range, here 1 and 100.
    slider.SetNormalized(-1);
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    slider.SetNormalized(2);
    EXPECT_FLOAT_EQ(slider.Value(), 100);
}

TEST(Dropdown, ClampsAndFiresOnChange) {
    Dropdown dropdown;
    dropdown.options = {"English", "Русский"};
    std::vector<int> events;
    dropdown.onValueChanged.push_back([&events](int v) { events.push_back(v); });
    dropdown.SetValue(1);
    dropdown.SetValue(5);
    dropdown.SetValue(-3);
    // Three calls give two events: 5 is clamped to the last index, 1, which is already selected,
    // and -3 is clamped to 0.
    EXPECT_EQ(events, (std::vector<int>{1, 0}));
}

TEST(Objects, ShownOnlyWhenEveryParentIsShown) {
    Object root("Root");
    Object* panel = root.CreateChild("Panel");
    Object* button = panel->CreateChild("Button");
    EXPECT_TRUE(button->ActiveInHierarchy());
    panel->SetActive(false);
    EXPECT_FALSE(button->ActiveInHierarchy());
    // Hiding a parent leaves the child's own flag alone; only the combined state changes.
    EXPECT_TRUE(button->ActiveSelf());
}

TEST(Objects, FindByPathOrUniqueName) {
    Object root("Root");
    Object* menu = root.CreateChild("Menu");
    Object* wish = menu->CreateChild("Wish");
    Object* label = wish->CreateChild("Label");
    EXPECT_EQ(root.Find("Menu/Wish/Label"), label);
    EXPECT_EQ(root.Find("Label"), label);
    EXPECT_EQ(root.Find("Wish/Label"), label);     // a path may start at a unique descendant
    EXPECT_EQ(root.Find("Menu/Label"), nullptr);  // below its first name a path is exact
    EXPECT_EQ(root.Find("Missing"), nullptr);
    // Path starts with the root's own name, whereas the paths given to Find start below the root.
    EXPECT_EQ(label->Path(), "Root/Menu/Wish/Label");
}

TEST(Objects, ReorderingChildrenReordersTheLaidOutList) {
    Engine engine("", {});
    Object& list = *engine.Root().CreateChild("List");
    list.size = {200, 400};
    list.AddLayoutGroup().kind = LayoutGroup::Kind::Column;
    list.GetLayoutGroup()->spacing = 10;
    for (const char* name : {"a", "b", "c"}) {
        list.CreateChild(name)->size = {200, 50};
    }
    list.Child(2)->SetAsFirstSibling();  // c, a, b
    engine.UpdateLayout();
    EXPECT_EQ(list.Child(0)->Name(), "c");
    // Positions are child centres measured from the list's centre, with y growing downwards. The
    // top edge is at -200, so the first 50-high child sits at -200 + 25 = -175, and each next one
    // is 50 + 10 = 60 lower.
    EXPECT_FLOAT_EQ(list.Find("c")->position.y, -175);
    EXPECT_FLOAT_EQ(list.Find("a")->position.y, -115);
    EXPECT_FLOAT_EQ(list.Find("b")->position.y, -55);

    // A hidden child takes no room; a preferred-size fitter wraps the rest.
    list.Find("a")->SetActive(false);
    // Two visible children of 50 and one gap of 10 make the fitted height 110.
    list.AddSizeFitter().verticalFit = SizeFitter::Fit::PreferredSize;
    engine.UpdateLayout();
    EXPECT_FLOAT_EQ(list.size.y, 110);
    // The fitter has overwritten the height, so it must be switched off before 400 is put back;
    // otherwise the next layout would shrink the list to 110 again.
    list.GetSizeFitter()->verticalFit = SizeFitter::Fit::Unconstrained;
    list.size.y = 400;
    engine.UpdateLayout();
    EXPECT_FLOAT_EQ(list.size.y, 400);
}

TEST(Objects, WorldTransformComposesRotationAndPosition) {
    Object root("Root");
    Object* arm = root.CreateChild("Arm");
    arm->rotation = 90;  // counter-clockwise on screen
    Object* tip = arm->CreateChild("Tip");
    tip->position = {100, 0};
    // The parent's quarter turn carries the tip's offset (100, 0) to (0, -100), so from the centre
    // (960, 540) it lands at (960, 440).
    const Vec2 p = tip->WorldTransform().Apply({0, 0});
    EXPECT_NEAR(p.x, 960, 1e-3);
    EXPECT_NEAR(p.y, 440, 1e-3);  // straight up from the centre
    EXPECT_TRUE(tip->Contains({960, 440}));
}

TEST(Animation, ClipDrivesPropertiesAndEndsOnItsLastValue) {
    Engine engine("", {});
    Object& arrow = *engine.Root().CreateChild("Arrow");
    Object& glow = *arrow.CreateChild("Glow");
    AnimationClip sweep{"Sweep", 1.0, false,
                        {{"", AnimatedProperty::Rotation, {{0, -90}, {1, 90}}},
                         {"Glow", AnimatedProperty::Shown, {{0, 0}, {0.5, 1}}}}};
    arrow.AddAnimation().AddClip(&sweep);
    arrow.GetAnimation()->Play("Sweep");
    // Play applies the values at time 0 at once, before the engine advances.
    EXPECT_FLOAT_EQ(arrow.rotation, -90);
    EXPECT_FALSE(glow.ActiveSelf());
    engine.Advance(0.75);
    // Rotation is interpolated: -90 + 0.75 * 180 = 45. Glow is past its key at 0.5, so it is
    // shown.
    EXPECT_NEAR(arrow.rotation, 45, 1e-3);
    EXPECT_TRUE(glow.ActiveSelf());
    // This step takes the time to 1.75, beyond the clip's length of 1; the rotation stops at its
    // last key instead of running on.
    engine.Advance(1.0);
    EXPECT_FLOAT_EQ(arrow.rotation, 90);
    EXPECT_FALSE(arrow.GetAnimation()->IsPlaying());
    arrow.GetAnimation()->Play("Missing");  // unknown clips do nothing
    EXPECT_FALSE(arrow.GetAnimation()->IsPlaying());
}

TEST(Video, ClipThatDoesNotLoopEndsOnceAndLoopingClipWraps) {
    VideoClip clip{"Star", 2.0, {}, {}};
    VideoPlayer player;
    player.clip = &clip;
    int ends = 0;
    player.onLoopPointReached = [&ends] { ++ends; };
    player.Play();
    player.Update(1.5);
    // The total of 2.5 seconds passes the clip's length of 2, which ends playback.
    player.Update(1.0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.HasFrame());  // holds its last frame
    // Updating a finished player must not report the end a second time.
    player.Update(5.0);
    EXPECT_EQ(ends, 1);
    player.Play();  // a finished clip starts again
    EXPECT_DOUBLE_EQ(player.Time(), 0.0);
    player.isLooping = true;
    // One update may span several loops: 4.5 seconds in a clip of 2 wraps twice and leaves 0.5.
    player.Update(4.5);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
    // Stop drops the frame, unlike reaching the end, which keeps it.
    player.Stop();
    EXPECT_FALSE(player.HasFrame());
}

}  // namespace
}  // namespace wd
