/*
 * Drives a scene in timed frames and supplies the services it runs on. Each frame drains events,
 * runs due tasks, then walks the object tree for animations, media, layout and trigger zones, in
 * that order, so layout sees the animated values and overlap tests see the laid-out positions.
 * Time comes from the task clock, which Advance steps in small frames. The set of overlapping
 * pairs is kept between frames, so handlers hear only about changes.
 */
#include "platform/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace wd {

// Members are initialised in the order the class declares them, not the order written here, so
// audio_ must be declared before mastered_, which dereferences it.
Engine::Engine(std::string dataDir, EngineServices services)
    : root_(std::make_unique<Object>("Root")),
      random_(services.seed),
      resources_(std::move(dataDir)),
      store_(services.store),
      audio_(services.audio != nullptr ? services.audio : &silent_),
      mastered_(std::make_unique<MasteredAudio>(*audio_)),
      settings_(services.settings) {
    root_->size = {1920, 1080};
    // A service passed as null is replaced by one the engine owns; the rest of the code uses the
    // plain pointer in both cases. Settings passed in must outlive the engine, since its
    // destructor still calls them.
    if (settings_ == nullptr) {
        ownSettings_ = std::make_unique<PlayerSettings>();
        settings_ = ownSettings_.get();
    }
    mastered_->SetMaster(settings_->MasterVolume());
    // The settings outlive a rebuilt scene, so the problem with their file
    // is told once, by the first engine that sees it.
    if (const std::string problem = settings_->TakeProblem(); !problem.empty()) log_.Error(problem);
    // The callback captures this, so the watch has to be removed before the engine is gone;
    // settingsWatch_ is kept for that.
    settingsWatch_ = settings_->Watch([this] {
        mastered_->SetMaster(settings_->MasterVolume());
        if (const std::string problem = settings_->TakeProblem(); !problem.empty()) log_.Error(problem);
    });
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<MemoryStore>();
        store_ = ownStore_.get();
    }
    if (services.system != nullptr) {
        system_ = services.system;
    } else {
        ownSystem_ = std::make_unique<RecordingSystem>();
        system_ = ownSystem_.get();
    }
    if (services.http != nullptr) {
        http_ = services.http;
    } else {
        ownHttp_ = std::make_unique<HttpClient>();
        http_ = ownHttp_.get();
    }
    if (services.adverts != nullptr) {
        adverts_ = services.adverts;
    } else {
        ownAdverts_ = std::make_unique<HouseAdverts>(HouseAdverts::Clock::Virtual);
        adverts_ = ownAdverts_.get();
    }
}

Engine::~Engine() {
    settings_->Unwatch(settingsWatch_);
    // Tasks refer to controllers and objects: end them first.
    tasks_.StopEverything();
}

// A negative dt counts as 0, so time does not run backwards, yet the frame is still counted and
// all its steps run.
void Engine::Frame(double dt) {
    if (dt < 0) dt = 0;
    ++frames_;
    // Only the engine's own adverts are moved by hand. They go to the time this frame ends before
    // any task runs: at 2.0 s with a dt of 0.5 they are set to 2.5 s.
    if (ownAdverts_) ownAdverts_->AdvanceTo(MicrosToSeconds(tasks_.Now() + SecondsToMicros(dt)));
    events_.Drain();
    tasks_.RunUntil(tasks_.Now() + SecondsToMicros(dt));
    UpdateAnimations(*root_, dt);
    UpdateMedia(*root_, dt);
    UpdateLayout();
    UpdateTriggers();
}

// An advance of 0.02 s takes one frame of about 16.7 ms and a second of the remaining 3.3 ms. A
// reload request ends the loop early, so the full time may not have passed on return. Zero or
// negative seconds run no frame.
void Engine::Advance(double seconds) {
    constexpr double kStep = 1.0 / 60.0;
    // Whole frames of 1/60 s measured in microseconds, so that a long advance
    // lands exactly on the requested time.
    const Micros target = tasks_.Now() + SecondsToMicros(seconds);
    while (tasks_.Now() < target && !reloadRequested_) {
        const Micros step = std::min<Micros>(SecondsToMicros(kStep), target - tasks_.Now());
        Frame(MicrosToSeconds(step));
    }
}

// An inactive object stops the walk for its whole subtree, so the players below it keep their time
// until it is active again. A parent's player runs before the children are checked.
void Engine::UpdateAnimations(Object& object, double dt) {
    if (!object.ActiveSelf()) return;
    if (AnimationPlayer* player = object.GetAnimation()) player->Update(dt);
    for (int i = 0; i < object.ChildCount(); ++i) UpdateAnimations(*object.Child(i), dt);
}

void Engine::UpdateMedia(Object& object, double dt) {
    if (!object.ActiveSelf()) return;
    if (VideoPlayer* video = object.GetVideo()) video->Update(dt);
    if (ParticleEffect* particles = object.GetParticles()) particles->Update(dt);
    for (int i = 0; i < object.ChildCount(); ++i) UpdateMedia(*object.Child(i), dt);
}

namespace {

float LaidOutHeight(const Object& o) { return o.size.y * o.scale.y; }
float LaidOutWidth(const Object& o) { return o.size.x * o.scale.x; }

// Positions are centres measured from the parent's centre, with y growing downwards, so the top
// left corner is at minus half the size. Hidden children take no space and keep their old
// position. The object must have a layout group.
void PlaceChildren(Object& object) {
    const LayoutGroup& layout = *object.GetLayoutGroup();
    std::vector<Object*> shown;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i)->ActiveSelf()) shown.push_back(object.Child(i));
    }
    const float left = -object.size.x / 2 + layout.padding;
    const float top = -object.size.y / 2 + layout.padding;
    switch (layout.kind) {
        case LayoutGroup::Kind::Column: {
            // For a height of 100, padding 10, spacing 5 and two children 20 tall, y starts at
            // -40: the first centre is -30, y moves to -15 and the second centre is -5.
            float y = top;
            for (Object* child : shown) {
                const float h = LaidOutHeight(*child);
                child->position.y = y + h / 2;
                child->position.x = layout.center ? 0.0f : left + LaidOutWidth(*child) / 2;
                y += h + layout.spacing;
            }
            break;
        }
        case LayoutGroup::Kind::Row: {
            float x = left;
            for (Object* child : shown) {
                const float w = LaidOutWidth(*child);
                child->position.x = x + w / 2;
                child->position.y = layout.center ? 0.0f : top + LaidOutHeight(*child) / 2;
                x += w + layout.spacing;
            }
            break;
        }
        case LayoutGroup::Kind::Grid: {
            // At least one column, so the division below can't be by zero. With 3 columns, index 4
            // lands in column 1, row 1.
            const int columns = std::max(1, layout.columns);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const int col = static_cast<int>(i) % columns;
                const int row = static_cast<int>(i) / columns;
                shown[i]->position.x =
                    left + col * (layout.cellSize.x + layout.spacing) + layout.cellSize.x / 2;
                shown[i]->position.y =
                    top + row * (layout.cellSize.y + layout.spacing) + layout.cellSize.y / 2;
                // A grid sets its children's size as well as their position; columns and rows
                // leave the size alone.
                shown[i]->size = layout.cellSize;
            }
            break;
        }
    }
}

// A layout group decides the height first, then a text; an object with neither keeps its present
// height.
float PreferredHeight(const Object& object) {
    if (const LayoutGroup* layout = object.GetLayoutGroup()) {
        std::vector<const Object*> shown;
        for (int i = 0; i < object.ChildCount(); ++i) {
            if (object.Child(i)->ActiveSelf()) shown.push_back(object.Child(i));
        }
        // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge
        // count.
        const float gaps = shown.empty() ? 0.0f : layout->spacing * static_cast<float>(shown.size() - 1);
        switch (layout->kind) {
            case LayoutGroup::Kind::Column: {
                float total = 2 * layout->padding + gaps;
                for (const Object* child : shown) total += LaidOutHeight(*child);
                return total;
            }
            case LayoutGroup::Kind::Row: {
                float tallest = 0;
                for (const Object* child : shown) tallest = std::max(tallest, LaidOutHeight(*child));
                return 2 * layout->padding + tallest;
            }
            case LayoutGroup::Kind::Grid: {
                const int columns = std::max(1, layout->columns);
                // Rounds up so that a part-filled row counts: 7 children in 3 columns give (7 + 2)
                // / 3 = 3 rows. With cells 50 high, spacing 10 and padding 5 the height is 10 +
                // 150 + 20 = 180.
                const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
                return 2 * layout->padding + rows * layout->cellSize.y +
                       std::max(0, rows - 1) * layout->spacing;
            }
        }
    }
    if (const Text* text = object.GetText()) return text->preferredHeight;
    return object.size.y;
}

void Layout(Object& object) {
    if (!object.ActiveSelf()) return;
    // Children first, so that nested fitters report their final sizes.
    for (int i = 0; i < object.ChildCount(); ++i) Layout(*object.Child(i));
    // The fitter must run before the children are placed, because PlaceChildren measures from the
    // top edge, which depends on the new height.
    if (const SizeFitter* fitter = object.GetSizeFitter()) {
        if (fitter->verticalFit == SizeFitter::Fit::PreferredSize) {
            object.size.y = PreferredHeight(object);
        }
    }
    if (object.GetLayoutGroup()) PlaceChildren(object);
    if (ScrollView* scroll = object.GetScrollView()) {
        if (Object* content = scroll->content) {
            // The range is how far the content sticks out of the view, and 0 when it fits. With a
            // view 100 high and content 300 high, position 0 puts the content's centre at 100, so
            // the top edges meet, and position 1 puts it at -100, so the bottom edges meet.
            const float rangeX = std::max(0.0f, content->size.x - object.size.x);
            const float rangeY = std::max(0.0f, content->size.y - object.size.y);
            content->position.y = -object.size.y / 2 + content->size.y / 2 - rangeY * scroll->position.y;
            if (scroll->horizontal) {
                content->position.x =
                    -object.size.x / 2 + content->size.x / 2 - rangeX * scroll->position.x;
            }
        }
    }
}

// A zone in world coordinates. A circle fills center and radius and leaves the corners at zero, so
// the box tests must not be given one.
struct ZoneShape {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    std::array<Vec2, 4> corners{};
};

ZoneShape ShapeOf(const Object& object) {
    const TriggerZone& zone = *object.GetTrigger();
    const Transform2D t = object.WorldTransform();
    ZoneShape shape;
    shape.center = t.Apply(zone.offset);
    if (zone.shape == TriggerZone::Shape::Circle) {
        shape.circle = true;
        // Without a radius of its own the zone takes half the object's width. The larger scale is
        // used, so an uneven scale still gives a circle.
        const float r = zone.radius > 0 ? zone.radius : object.size.x / 2;
        const Vec2 s = t.Scale();
        shape.radius = r * std::max(s.x, s.y);
        return shape;
    }
    const Vec2 size = (zone.size.x > 0 || zone.size.y > 0) ? zone.size : object.size;
    const float hx = size.x / 2;
    const float hy = size.y / 2;
    // The corners go round the outline in order; the edge tests below pair each corner with the
    // next and rely on that.
    const std::array<Vec2, 4> local{{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
    for (std::size_t i = 0; i < 4; ++i) shape.corners[i] = t.Apply(zone.offset + local[i]);
    return shape;
}

// Projects both boxes onto the axis and compares the two ranges. The axis need not have length 1,
// since both ranges stretch alike. Ranges that just touch are not separated, so touching boxes
// overlap.
bool SeparatedOnAxis(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b, Vec2 axis) {
    float minA = Dot(a[0], axis), maxA = minA, minB = Dot(b[0], axis), maxB = minB;
    for (std::size_t i = 1; i < 4; ++i) {
        minA = std::min(minA, Dot(a[i], axis));
        maxA = std::max(maxA, Dot(a[i], axis));
        minB = std::min(minB, Dot(b[i], axis));
        maxB = std::max(maxB, Dot(b[i], axis));
    }
    return maxA < minB || maxB < minA;
}

// Separating axis test: two convex shapes are apart if a line at right angles to some edge
// separates them. Opposite edges are parallel, so two edges of each box are enough.
bool BoxesOverlap(const ZoneShape& a, const ZoneShape& b) {
    for (const ZoneShape* s : {&a, &b}) {
        for (std::size_t i = 0; i < 2; ++i) {
            const Vec2 edge = s->corners[i + 1] - s->corners[i];
            if (SeparatedOnAxis(a.corners, b.corners, {-edge.y, edge.x})) return false;
        }
    }
    return true;
}

float DistanceToSegmentSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = Dot(ab, ab);
    // t is the nearest point's place along the segment, clamped to its ends; a segment of no
    // length counts as the point a. For p (3,4), a (0,0), b (2,0), t is 6/4, clamped to 1, and the
    // result is 1 + 16 = 17.
    const float t = len > 0 ? std::clamp(Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = p - (a + ab * t);
    return Dot(d, d);
}

// The point is inside when it lies on the same side of all four edges. The first edge sets the
// side to match, so corners in either direction work, as after a mirrored scale.
bool InsideBox(Vec2 p, const std::array<Vec2, 4>& c) {
    bool sign = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 e = c[(i + 1) % 4] - c[i];
        const Vec2 v = p - c[i];
        const float cross = e.x * v.y - e.y * v.x;
        if (i == 0) sign = cross >= 0;
        else if ((cross >= 0) != sign) return false;
    }
    return true;
}

bool CircleBoxOverlap(const ZoneShape& circle, const ZoneShape& box) {
    // Tested first because a small circle well inside a large box is near none of its edges.
    if (InsideBox(circle.center, box.corners)) return true;
    const float r2 = circle.radius * circle.radius;
    for (std::size_t i = 0; i < 4; ++i) {
        if (DistanceToSegmentSquared(circle.center, box.corners[i], box.corners[(i + 1) % 4]) <= r2) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ZonesOverlap(const Object& a, const Object& b) {
    if (a.GetTrigger() == nullptr || b.GetTrigger() == nullptr) return false;
    const ZoneShape sa = ShapeOf(a);
    const ZoneShape sb = ShapeOf(b);
    if (sa.circle && sb.circle) {
        const Vec2 d = sa.center - sb.center;
        const float r = sa.radius + sb.radius;
        // Compares squares to avoid a square root; circles that just touch count as overlapping.
        return Dot(d, d) <= r * r;
    }
    if (sa.circle) return CircleBoxOverlap(sa, sb);
    if (sb.circle) return CircleBoxOverlap(sb, sa);
    return BoxesOverlap(sa, sb);
}

void Engine::UpdateLayout() { Layout(*root_); }

void Engine::UpdateTriggers() {
    std::vector<Object*> zones;
    root_->ForEach([&zones](Object& o) {
        if (o.GetTrigger() != nullptr && o.ActiveInHierarchy()) zones.push_back(&o);
    });
    std::set<std::pair<const Object*, const Object*>> now;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        for (std::size_t j = i + 1; j < zones.size(); ++j) {
            // Ordering each pair by address gives two objects one key, whatever their order in the
            // tree, so this frame's set can be compared with the last one.
            const Object* a = std::min(zones[i], zones[j]);
            const Object* b = std::max(zones[i], zones[j]);
            if (ZonesOverlap(*a, *b)) now.insert({a, b});
        }
    }
    // Copy the callbacks' inputs first: a handler may change the tree.
    std::vector<std::pair<const Object*, const Object*>> ended, begun;
    for (const auto& pair : overlaps_) {
        if (!now.count(pair)) ended.push_back(pair);
    }
    for (const auto& pair : now) {
        if (!overlaps_.count(pair)) begun.push_back(pair);
    }
    // The new set is stored before any handler runs. Leaves are reported before enters, and both
    // objects of a pair are told the other's name. A zone that was deactivated is missing from the
    // new set, so its pairs count as ended.
    overlaps_ = std::move(now);
    for (const auto& [a, b] : ended) {
        if (a->GetTrigger() && a->GetTrigger()->onLeave) a->GetTrigger()->onLeave(b->Name());
        if (b->GetTrigger() && b->GetTrigger()->onLeave) b->GetTrigger()->onLeave(a->Name());
    }
    for (const auto& [a, b] : begun) {
        if (a->GetTrigger() && a->GetTrigger()->onEnter) a->GetTrigger()->onEnter(b->Name());
        if (b->GetTrigger() && b->GetTrigger()->onEnter) b->GetTrigger()->onEnter(a->Name());
    }
}

void Engine::NotifyPause() {
    // The flag changes before the listeners run, so a listener that reads it sees the new state;
    // NotifyResume keeps the same order.
    paused_ = true;
    for (const auto& listener : onPause) listener();
}

void Engine::NotifyResume() {
    paused_ = false;
    for (const auto& listener : onResume) listener();
}

void Engine::NotifyQuit() {
    for (const auto& listener : onQuit) listener();
}

}  // namespace wd
