/*
 * Turns scene data files into a tree of objects in two phases. Build opens a file and walks its
 * objects depth first: an entry becomes a child of the given parent, gets its widgets through a
 * table of reader functions, then its own children, and last the link from a scroll view to its
 * content. The readers look up pictures, clips and sounds in the engine's media library and queue
 * button actions in buttons_. BindButtons turns that queue into click handlers, so it has to run
 * after the last Build and after the operations are registered.
 */
#include "scene/scene_builder.h"

#include <algorithm>
#include <sstream>

namespace wd {

namespace {

// The match is exact, upper and lower case included. The names passed over are collected for the
// message: the fill "diagonal" fails with "none, horizontal, vertical, radial". Nothing is
// returned after Fail, so this relies on Fail not returning.
template <typename Enum>
Enum Choice(const DataNode& node, const std::vector<std::pair<std::string, Enum>>& choices) {
    const std::string value = node.String();
    std::string list;
    for (const auto& [name, result] : choices) {
        if (name == value) return result;
        list += (list.empty() ? "" : ", ") + name;
    }
    node.Fail("\"" + value + "\" is not one of: " + list);
}

// A share from 0 to 1 (opacity, volume, fill); all of them are 1 when left out.
float Fraction(const DataNode& n, const char* key) {
    // A number outside the range is pulled to the nearer end instead of refused: 1.7 becomes 1 and
    // -0.2 becomes 0.
    return std::clamp(static_cast<float>(n.Number(key, 1)), 0.0f, 1.0f);
}

// What a widget reader needs besides its own entry and its object.
struct WidgetContext {
    // The members are references, so a context costs little to make for each object, and what a
    // reader adds to buttons lands in the builder's own list and outlives the context.
    const MediaLibrary& media;
    AudioDevice& audio;
    std::vector<ButtonBinding>& buttons;  // bound once every operation is registered
};

void ReadImage(const DataNode& n, Object& object, WidgetContext& context) {
    n.OnlyKeys({"picture", "tint", "fill", "fillAmount"});
    Image& image = object.AddImage();
    if (n.Has("picture")) {
        const DataNode entry = n.At("picture");
        const std::string name = entry.String();
        // The lookup happens while building, so a misspelt name stops the build at its entry
        // instead of surfacing when the image is drawn. An image without "picture" skips this and
        // keeps what AddImage gave it.
        image.picture = context.media.FindPicture(name);
        if (image.picture == nullptr) entry.Fail("no picture \"" + name + "\" (looked in data/pictures)");
    }
    image.tint = n.ColorValue("tint", Color::White());
    // Left out, the fill method stays as AddImage made it. The fillAmount below is read either
    // way, so giving it without "fill" is accepted.
    if (n.Has("fill")) {
        image.fillMethod = Choice<FillMethod>(n.At("fill"), {{"none", FillMethod::None},
                                                             {"horizontal", FillMethod::Horizontal},
                                                             {"vertical", FillMethod::Vertical},
                                                             {"radial", FillMethod::Radial}});
    }
    image.fillAmount = Fraction(n, "fillAmount");
}

void ReadText(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"text", "color", "size", "align", "bold", "wrap"});
    Text& text = object.AddText();
    text.text = n.String("text", "");
    text.color = n.ColorValue("color", Color::White());
    text.fontSize = static_cast<float>(n.Number("size", 36));
    // Negated so that a NaN, which fails both comparisons, is refused too. The default of 36
    // passes, so At("size") is reached only when the entry is there.
    if (!(text.fontSize > 0 && text.fontSize < 1000)) n.At("size").Fail("must be 1 to 999");
    if (n.Has("align")) {
        text.align = Choice<TextAlign>(n.At("align"), {{"left", TextAlign::Left},
                                                       {"center", TextAlign::Center},
                                                       {"right", TextAlign::Right}});
    }
    text.bold = n.Bool("bold", false);
    text.wrap = n.Bool("wrap", true);
}

// The action is not resolved here, because operations may not be registered yet; it is queued for
// BindButtons. A button without an action is never queued and gets no click handler from this
// builder.
void ReadButton(const DataNode& n, Object& object, WidgetContext& context) {
    n.OnlyKeys({"action", "interactable", "keys"});
    Button& button = object.AddButton();
    button.interactable = n.Bool("interactable", true);
    button.action = n.String("action", "");
    if (n.Has("keys")) {
        button.keys = n.At("keys").Strings();
        for (const std::string& key : button.keys) {
            if (!IsButtonKey(key)) {
                n.At("keys").Fail("names the key \"" + key + "\"; a button can be pressed by Escape, Space or Enter");
            }
        }
    }
    if (!button.action.empty()) {
        // The place is written out as text now, since the DataFile is a local of Build and gone by
        // the time BindButtons reports a mistake. The object is held by pointer and must still
        // exist then.
        context.buttons.push_back({&object, button.action, "data/" + n.File() + ": " + n.Where()});
    }
}

void ReadSlider(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"min", "max", "value", "whole"});
    Slider& slider = object.AddSlider();
    slider.SetWholeNumbers(n.Bool("whole", false));
    slider.SetMax(static_cast<float>(n.Number("max", 1)));
    slider.SetMin(static_cast<float>(n.Number("min", 0)));
    // The value comes last because its default is read back from the slider, so the minimum has to
    // be set by then.
    slider.SetValue(static_cast<float>(n.Number("value", slider.Min())));
}

void ReadDropdown(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"options", "value"});
    Dropdown& dropdown = object.AddDropdown();
    if (n.Has("options")) dropdown.options = n.At("options").Strings();
    // Set after the options, so that SetValue meets the finished list.
    dropdown.SetValue(n.Int("value", 0));
}

void ReadOpacity(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"alpha", "interactable"});
    OpacityGroup& group = object.AddOpacityGroup();
    group.alpha = Fraction(n, "alpha");
    group.interactable = n.Bool("interactable", true);
}

void ReadFitter(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"vertical"});
    // There is no Has test before this At, unlike the optional choices of other widgets: a fitter
    // entry is expected to state its "vertical". The same goes for the "kind" of a layout.
    object.AddSizeFitter().verticalFit = Choice<SizeFitter::Fit>(
        n.At("vertical"), {{"unconstrained", SizeFitter::Fit::Unconstrained},
                           {"preferred", SizeFitter::Fit::PreferredSize}});
}

void ReadLayout(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"kind", "spacing", "padding", "cell", "columns", "center"});
    LayoutGroup& layout = object.AddLayoutGroup();
    layout.kind = Choice<LayoutGroup::Kind>(n.At("kind"), {{"row", LayoutGroup::Kind::Row},
                                                           {"column", LayoutGroup::Kind::Column},
                                                           {"grid", LayoutGroup::Kind::Grid}});
    layout.spacing = static_cast<float>(n.Number("spacing", 0));
    layout.padding = static_cast<float>(n.Number("padding", 0));
    layout.cellSize = n.Pair("cell", {100, 100});
    layout.columns = n.Int("columns", 1);
    // Checked for rows and columns as well as grids. The default of 1 passes, so the entry exists
    // whenever Fail is reached.
    if (layout.columns < 1) n.At("columns").Fail("must be at least 1");
    layout.center = n.Bool("center", true);
}

// The content is a child, so it is looked up once the children are built
// (see BuildObject).
void ReadScroll(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"content", "vertical", "horizontal"});
    ScrollView& scroll = object.AddScrollView();
    scroll.vertical = n.Bool("vertical", true);
    scroll.horizontal = n.Bool("horizontal", false);
}

void ReadParticles(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"color", "burst", "lifetime", "speed", "radius", "gravity", "seed"});
    ParticleEffect& particles = object.AddParticles();
    // The fallbacks are the effect's own values, so an entry changes only what it names; the seed
    // is the exception and falls back to 7.
    particles.color = n.ColorValue("color", particles.color);
    // The burst is limited rather than refused: 5000 becomes 2000 and -3 becomes 0. The other
    // numbers are taken as given.
    particles.burst = std::clamp(n.Int("burst", particles.burst), 0, 2000);
    particles.lifetime = static_cast<float>(n.Number("lifetime", particles.lifetime));
    particles.speed = static_cast<float>(n.Number("speed", particles.speed));
    particles.radius = static_cast<float>(n.Number("radius", particles.radius));
    particles.gravity = static_cast<float>(n.Number("gravity", particles.gravity));
    // A negative seed wraps around in the cast instead of failing: with a 32-bit unsigned, -1
    // becomes 4294967295.
    particles.seed = static_cast<unsigned>(n.Int("seed", 7));
}

void ReadAnimation(const DataNode& n, Object& object, WidgetContext& context) {
    n.OnlyKeys({"clips", "default"});
    AnimationPlayer& player = object.AddAnimation();
    if (n.Has("clips")) {
        const DataNode clips = n.At("clips");
        for (std::size_t i = 0; i < clips.Size(); ++i) {
            const std::string name = clips.At(i).String();
            const AnimationClip* clip = context.media.FindAnimation(name);
            if (clip == nullptr) clips.At(i).Fail("no animation \"" + name + "\" (data/animations)");
            player.AddClip(clip);
        }
    }
    if (n.Has("default")) {
        const std::string name = n.At("default").String();
        // Searched among the player's clips, not in the media library, so the clips have to be
        // added first. A default that exists as an animation but is not listed under "clips" is
        // refused.
        const AnimationClip* clip = player.FindClip(name);
        if (clip == nullptr) n.At("default").Fail("\"" + name + "\" is not one of the clips");
        player.SetDefaultClip(clip);
    }
}

void ReadVideo(const DataNode& n, Object& object, WidgetContext& context) {
    n.OnlyKeys({"clip", "loop", "playOnAwake", "target", "cameraAlpha"});
    VideoPlayer& video = object.AddVideo();
    if (n.Has("clip")) {
        const std::string name = n.At("clip").String();
        video.clip = context.media.FindVideo(name);
        if (video.clip == nullptr) n.At("clip").Fail("no video \"" + name + "\" (data/videos)");
    }
    video.isLooping = n.Bool("loop", false);
    video.playOnAwake = n.Bool("playOnAwake", false);
    // Without a target the player keeps its own default. The cameraAlpha below is read for either
    // target.
    if (n.Has("target")) {
        video.renderTarget = Choice<RenderTarget>(
            n.At("target"), {{"camera", RenderTarget::CameraFarPlane}, {"texture", RenderTarget::Texture}});
    }
    video.cameraAlpha = Fraction(n, "cameraAlpha");
}

void ReadSound(const DataNode& n, Object& object, WidgetContext& context) {
    n.OnlyKeys({"clip", "volume", "loop"});
    SoundSource& sound = object.AddSound(&context.audio);
    if (n.Has("clip")) {
        const std::string name = n.At("clip").String();
        sound.clip = context.media.FindSound(name);
        if (sound.clip == nullptr) n.At("clip").Fail("no sound \"" + name + "\" (data/sounds)");
    }
    sound.volume = Fraction(n, "volume");
    sound.loop = n.Bool("loop", false);
}

void ReadTrigger(const DataNode& n, Object& object, WidgetContext&) {
    n.OnlyKeys({"shape", "offset", "size", "radius"});
    TriggerZone& zone = object.AddTrigger();
    if (n.Has("shape")) {
        zone.shape = Choice<TriggerZone::Shape>(
            n.At("shape"), {{"box", TriggerZone::Shape::Box}, {"circle", TriggerZone::Shape::Circle}});
    }
    // Offset, size and radius are read whatever the shape, so a circle may also carry a size. Left
    // out, they are 0.
    zone.offset = n.Pair("offset", {0, 0});
    zone.size = n.Pair("size", {0, 0});
    zone.radius = static_cast<float>(n.Number("radius", 0));
}

// One row per widget. The key serves twice, in kObjectKeys to allow the member and in AddWidgets
// to find it, so a new widget needs only its reader and a row. The shared signature is why readers
// that need no context still take one.
struct WidgetReader {
    const char* key;  // the object's member that holds the widget
    void (*read)(const DataNode& entry, Object& object, WidgetContext& context);
};

// In the order the widgets are added to an object, which is also the order
// in which their mistakes are found.
constexpr WidgetReader kWidgetReaders[] = {
    {"image", ReadImage},         {"text", ReadText},           {"button", ReadButton},
    {"slider", ReadSlider},       {"dropdown", ReadDropdown},   {"opacity", ReadOpacity},
    {"fitter", ReadFitter},       {"layout", ReadLayout},       {"scroll", ReadScroll},
    {"particles", ReadParticles}, {"animation", ReadAnimation}, {"video", ReadVideo},
    {"sound", ReadSound},         {"trigger", ReadTrigger},
};

// The members an object entry may have: 8 fixed ones and the 14 widget keys. It is filled during
// static initialisation, so no scene can be built from a static initialiser of another file. The
// table it reads is constexpr and therefore ready by then.
const std::vector<std::string> kObjectKeys = [] {
    std::vector<std::string> keys{"name",     "active", "position", "size",
                                  "rotation", "scale",  "children", "include"};
    for (const WidgetReader& reader : kWidgetReaders) keys.emplace_back(reader.key);
    return keys;
}();

}  // namespace

// Splits at any run of whitespace, so "Shop.Buy  3 gems" gives three words despite the double
// space. There is no quoting, so an argument cannot contain a space. An empty or blank action
// gives an empty list.
std::vector<std::string> SplitAction(const std::string& action) {
    std::vector<std::string> words;
    std::istringstream in(action);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

void SceneBuilder::Build(const std::string& relative, Object& parent) {
    // The chain holds the files being read at this moment, not all files read so far. If a
    // includes b and b includes a, the second a is refused. Names are compared as spelled.
    if (std::find(including_.begin(), including_.end(), relative) != including_.end()) {
        throw DataError("data/" + relative + ": includes itself");
    }
    including_.push_back(relative);
    const DataFile file(dataDir_, relative);
    const DataNode root = file.Root();
    root.OnlyKeys({"objects"});
    // An included file starts again at depth 0, so the nesting limit applies within one file,
    // while the chain above stops endless inclusion.
    BuildObjects(root.At("objects"), parent, 0);
    // Leaves the chain so that a later entry may include the same file again under another parent.
    including_.pop_back();
}

void SceneBuilder::BuildObjects(const DataNode& list, Object& parent, int depth) {
    // Bounds the recursion. The top objects have depth 0 and depth 64 still passes, so one file
    // can nest 65 levels.
    if (depth > 64) list.Fail("objects are nested too deeply");
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) BuildObject(list.At(i), parent, depth);
}

void SceneBuilder::BuildObject(const DataNode& node, Object& parent, int depth) {
    node.OnlyKeys(kObjectKeys);
    if (node.Has("include")) {
        // An include creates no object of its own: the objects of the other file go straight under
        // this parent. A name or position beside it would have nothing to apply to, so the entry
        // must have exactly one member.
        if (node.Value().size() != 1) node.Fail("an include stands alone");
        const std::string name = node.At("include").String();
        if (name.find("..") != std::string::npos) node.At("include").Fail("must stay inside data/");
        // The name is taken from the data directory, not from the including file: "scene/shop"
        // reads scene/shop.json wherever it is included.
        Build(name + ".json", parent);
        return;
    }
    const std::string name = node.At("name").String();
    // A '/' separates the names in object paths such as "MainScreen/Content/BuffBars", so a name
    // containing one could not be told from a path.
    if (name.empty() || name.find('/') != std::string::npos) {
        node.At("name").Fail("a name is not empty and has no '/'");
    }
    // Siblings need distinct names for a path to mean one object. This also covers siblings that
    // came from an include, as those are children of the same parent.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i)->Name() == name) {
            node.At("name").Fail("\"" + parent.Path() + "\" already has a child \"" + name + "\"");
        }
    }
    Object& object = *parent.CreateChild(name);
    object.SetActive(node.Bool("active", true));
    object.position = node.Pair("position", {0, 0});
    object.size = node.Pair("size", {100, 100});
    object.rotation = static_cast<float>(node.Number("rotation", 0));
    object.scale = node.Pair("scale", {1, 1});
    AddWidgets(node, object);
    // The children come after the widgets, so a mistake in an object's own widgets is found before
    // those below it.
    if (node.Has("children")) BuildObjects(node.At("children"), object, depth + 1);
    // Only now do the children exist for Find to look among. GetScrollView gives the view that
    // ReadScroll added, since AddWidgets ran it for this same "scroll" member.
    if (node.Has("scroll")) {
        const DataNode scroll = node.At("scroll");
        const std::string content = scroll.At("content").String();
        Object* found = object.Find(content);
        if (found == nullptr) scroll.At("content").Fail("no child \"" + content + "\"");
        object.GetScrollView()->content = found;
    }
}

// Walks the table rather than the entry's members, so the order in which the data lists the
// widgets makes no difference.
void SceneBuilder::AddWidgets(const DataNode& node, Object& object) {
    WidgetContext context{engine_.Media(), engine_.Sound(), buttons_};
    for (const WidgetReader& reader : kWidgetReaders) {
        if (node.Has(reader.key)) reader.read(node.At(reader.key), object, context);
    }
}

void SceneBuilder::BindButtons() {
    Automation& console = engine_.Console();
    for (const ButtonBinding& binding : buttons_) {
        const std::vector<std::string> words = SplitAction(binding.action);
        // An action of blanks alone is queued by ReadButton but splits into no words, so emptiness
        // is tested before front() is used.
        if (words.empty() || !console.HasOperation(words.front())) {
            throw DataError(binding.where + ": the button's action \"" + binding.action +
                            "\" names no operation of the game");
        }
        const std::string operation = words.front();
        const std::vector<std::string> args(words.begin() + 1, words.end());
        // The operation and its arguments are copied into the handler because the word list ends
        // with this pass of the loop; "Shop.Buy 3" keeps "Shop.Buy" and {"3"}. The console is held
        // by reference and must outlive the buttons. The arguments are not checked here; Call
        // receives them at the click.
        binding.object->GetButton()->onClick = [&console, operation, args] {
            console.Call(operation, args);
        };
    }
}

}  // namespace wd
