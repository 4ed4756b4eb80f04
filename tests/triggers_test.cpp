#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace wd {
namespace {

// The cooking arrow: a long thin zone on a rotating arm, sweeping over two
// fixed zones to its left and right.
struct Dial {
    Engine engine{"", {}};
    Object* arm;
    Object* left;
    Object* right;
    std::vector<std::string> events;

    Dial() {
        Object& root = engine.Root();
        arm = root.CreateChild("Arrow");
        arm->size = {20, 400};
        arm->AddTrigger().size = {10, 400};
        left = root.CreateChild("Good");
        left->position = {-150, -100};
        left->size = {60, 60};
        right = root.CreateChild("Best");
        right->position = {150, -100};
        right->AddTrigger().shape = TriggerZone::Shape::Circle;
        right->GetTrigger()->radius = 30;
        left->AddTrigger();
        for (Object* zone : {left, right}) {
            zone->GetTrigger()->onEnter = [this, zone](const std::string& other) {
                events.push_back("enter " + zone->Name() + " " + other);
            };
            zone->GetTrigger()->onLeave = [this, zone](const std::string& other) {
                events.push_back("leave " + zone->Name() + " " + other);
            };
        }
    }
};

TEST(TriggerZones, EnterAndLeaveFollowARotatedShape) {
    Dial dial;
    dial.engine.Frame(0.016);
    EXPECT_TRUE(dial.events.empty());  // upright arm touches neither

    // 56.3 degrees counter-clockwise puts the top half of the arm over (-150, -100).
    dial.arm->rotation = 56.3f;
    dial.engine.Frame(0.016);
    EXPECT_EQ(dial.events, (std::vector<std::string>{"enter Good Arrow"}));

    dial.arm->rotation = -56.3f;
    dial.engine.Frame(0.016);
    EXPECT_EQ(dial.events, (std::vector<std::string>{"enter Good Arrow", "leave Good Arrow",
                                                     "enter Best Arrow"}));
    EXPECT_TRUE(ZonesOverlap(*dial.arm, *dial.right));
}

TEST(TriggerZones, AnimatedRotationIsSeenInTheSameFrame) {
    Dial dial;
    AnimationClip sweep{"Sweep", 1.0, false, {{"", AnimatedProperty::Rotation, {{0, 0}, {1, 90}}}}};
    dial.arm->AddAnimation().AddClip(&sweep);
    dial.arm->GetAnimation()->Play("Sweep");
    // Frame by frame, the event arrives in the very frame whose animated
    // rotation first makes the shapes overlap.
    double enteredAt = -1;
    for (int frame = 0; frame < 60 && enteredAt < 0; ++frame) {
        dial.engine.Frame(1.0 / 60.0);
        const bool overlapping = ZonesOverlap(*dial.arm, *dial.left);
        EXPECT_EQ(!dial.events.empty(), overlapping) << "frame " << frame;
        if (overlapping) enteredAt = dial.engine.Now();
    }
    EXPECT_GT(enteredAt, 0.4);
    EXPECT_LT(enteredAt, 0.63);
    EXPECT_EQ(dial.events, (std::vector<std::string>{"enter Good Arrow"}));
}

TEST(TriggerZones, HidingAZoneEndsItsOverlaps) {
    Dial dial;
    dial.arm->rotation = 56.3f;
    dial.engine.Frame(0.016);
    dial.arm->SetActive(false);
    dial.engine.Frame(0.016);
    EXPECT_EQ(dial.events.back(), "leave Good Arrow");
    EXPECT_TRUE(dial.engine.Overlaps().empty());
}

}  // namespace
}  // namespace wd
