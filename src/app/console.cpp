#include "app/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/keys.h"
#include "app/console_words.h"
#include "app/scene_host.h"
#include "platform/engine.h"
#include "platform/json_input.h"
#include "scene/game_scene.h"

namespace wd {

namespace {

// A command that cannot run: bad arguments, a missing object, ...
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value as the console prints it: its JSON text, with text that is not
// UTF-8 shown replaced and nothing a terminal would obey.
template <typename AnyJson>
std::string Printed(const AnyJson& value) {
    return EscapeControls(value.dump(-1, ' ', false, AnyJson::error_handler_t::replace));
}

// A decimal number of seconds: digits with an optional point; no sign, no
// "inf", nothing after it.
double ParseSeconds(const std::string& text) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
    if (!plain || error != std::errc() || end != last || !std::isfinite(value)) {
        throw CommandError("\"" + Excerpt(text) + "\" is not a number of seconds (e.g. 2 or 0.5)");
    }
    return value;
}

// What `show` prints about an object, keys in a fixed order.
nlohmann::ordered_json Describe(const Object& object) {
    nlohmann::ordered_json state;
    state["path"] = object.Path();
    state["shown"] = object.ActiveInHierarchy();
    state["active"] = object.ActiveSelf();
    const Text* text = object.GetText();
    const Image* image = object.GetImage();
    state["text"] = text != nullptr ? nlohmann::ordered_json(text->text) : nullptr;
    state["picture"] = image != nullptr && image->picture != nullptr
                           ? nlohmann::ordered_json(image->picture->name)
                           : nullptr;
    if (image != nullptr) {
        state["tint"] = image->tint.ToHex();
    } else if (text != nullptr) {
        state["tint"] = text->color.ToHex();
    } else {
        state["tint"] = nullptr;
    }
    const Button* button = object.GetButton();
    state["enabled"] = button != nullptr ? nlohmann::ordered_json(button->interactable) : nullptr;
    if (image != nullptr && image->fillMethod != FillMethod::None) {
        state["fill"] = Automation::ShortestDecimal(image->fillAmount);
    }
    if (const Slider* slider = object.GetSlider()) {
        state["value"] = Automation::ShortestDecimal(slider->Value());
    } else if (const Dropdown* dropdown = object.GetDropdown()) {
        state["value"] = dropdown->Value();
    }
    return state;
}

// Why a click on `object` would do nothing, or nothing when it would press
// the button.
std::optional<std::string> WhyNotClickable(const Object& object, const std::string& path) {
    const Object* hidden = nullptr;  // the outermost hidden object
    for (const Object* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf()) hidden = o;
    }
    if (hidden != nullptr) return path + " is hidden (" + hidden->Path() + " is hidden)";
    const Button* button = object.GetButton();
    if (button == nullptr) return path + " has no button";
    if (!button->interactable) return path + " is disabled";
    for (const Object* o = &object; o != nullptr; o = o->Parent()) {
        const OpacityGroup* group = o->GetOpacityGroup();
        if (group != nullptr && !group->interactable) {
            return path + " is behind an opacity group that blocks clicks (" + o->Path() + ")";
        }
    }
    return std::nullopt;
}

class Console {
public:
    Console(SceneHost& host, std::ostream& out, const ConsoleHooks& hooks)
        : host_(host), out_(out), hooks_(hooks) {}

    // Runs one line. Returns the exit status when the console stops here.
    std::optional<int> RunLine(const std::string& line) {
        const std::vector<ConsoleWord> words = SplitConsoleLine(line);
        if (words.empty()) return std::nullopt;
        const std::string& command = words[0].text;
        const std::vector<ConsoleWord> values(words.begin() + 1, words.end());
        std::vector<std::string> args;
        for (const ConsoleWord& word : values) args.push_back(word.text);
        if (command == "click") {
            Click(args);
        } else if (command == "key") {
            Key(args);
        } else if (command == "call") {
            Call(args);
        } else if (command == "advance") {
            Advance(args);
        } else if (command == "show") {
            Show(args);
        } else if (command == "get") {
            Get(args);
        } else if (command == "set") {
            Set(values);
        } else if (command == "expect") {
            return Expect(values);
        } else if (command == "screenshot") {
            Screenshot(args);
        } else if (command == "pause") {
            Count(command, args.size(), 0, command);
            CurrentEngine().NotifyPause();
        } else if (command == "resume") {
            Count(command, args.size(), 0, command);
            CurrentEngine().NotifyResume();
        } else if (command == "quit") {
            Count(command, args.size(), 0, command);
            Quit();
            return 0;
        } else {
            throw CommandError("unknown command \"" + Excerpt(command) +
                               "\" (commands: click, key, call, advance, show, get, set, expect, "
                               "screenshot, pause, resume, quit)");
        }
        ApplyReload();
        return std::nullopt;
    }

    void SetLine(int line) { line_ = line; }

    // The quit notification, once: the game saves what the commands did.
    void Quit() {
        if (quitSent_ || sceneLost_) return;
        quitSent_ = true;
        CurrentEngine().NotifyQuit();
    }

private:
    // The engine of the scene as it is now (a reload replaces it), with the
    // console's own "Engine" controller registered.
    Engine& CurrentEngine() {
        Engine& engine = host_.Scene().GetEngine();
        Automation& automation = engine.Console();
        if (!automation.HasField("Engine.time")) {
            automation.Field("Engine", "time", [&engine] { return Json(engine.Now()); });
            automation.Field("Engine", "frames", [&engine] { return Json(engine.FrameCount()); });
            automation.Field("Engine", "paused", [&engine] { return Json(engine.Paused()); });
            automation.Op("Engine", "Reload", [&engine](const std::vector<std::string>& args) {
                if (!args.empty()) throw AutomationError("Engine.Reload takes no arguments");
                engine.RequestReload();
            });
            if (auto* house = dynamic_cast<HouseAdverts*>(&engine.Adverts())) RegisterAdverts(automation, *house);
        }
        return engine;
    }

    // The house adverts as the player sees them: what is on the screen, and
    // its close button and body.
    static void RegisterAdverts(Automation& automation, HouseAdverts& house) {
        automation.Field("Adverts", "showing", [&house] {
            const std::optional<AdvertOnScreen> screen = house.OnScreen();
            if (!screen) return Json(nullptr);
            return Json(screen->kind == AdKind::RewardedVideo ? "RewardedVideo" : "Interstitial");
        });
        automation.Field("Adverts", "secondsLeft", [&house] {
            const std::optional<AdvertOnScreen> screen = house.OnScreen();
            return screen ? Json(screen->secondsLeft) : Json(nullptr);
        });
        automation.Field("Adverts", "closable", [&house] {
            const std::optional<AdvertOnScreen> screen = house.OnScreen();
            return Json(screen && screen->closable);
        });
        automation.Field("Adverts", "videoLoaded", [&house] { return Json(house.IsLoaded(AdKind::RewardedVideo)); });
        automation.Field("Adverts", "interstitialLoaded",
                         [&house] { return Json(house.IsLoaded(AdKind::Interstitial)); });
        automation.Op("Adverts", "Close", [&house](const std::vector<std::string>& args) {
            if (!args.empty()) throw AutomationError("Adverts.Close takes no arguments");
            if (!house.OnScreen()) throw AutomationError("Adverts.Close: no advert is on the screen");
            if (!house.Close()) {
                throw AutomationError("Adverts.Close: the interstitial cannot be closed for another " +
                                      std::to_string(static_cast<int>(std::ceil(house.OnScreen()->secondsLeft))) + " s");
            }
        });
        automation.Op("Adverts", "Click", [&house](const std::vector<std::string>& args) {
            if (!args.empty()) throw AutomationError("Adverts.Click takes no arguments");
            if (!house.OnScreen()) throw AutomationError("Adverts.Click: no advert is on the screen");
            house.Click();
        });
    }

    // A reload asked for by the last command happens before the next one.
    void ApplyReload() {
        if (host_.Scene().GetEngine().ReloadRequested()) Frame(0.0);
    }

    // One frame through the host, which rebuilds the scene when asked to.
    // When the rebuild fails the host holds no scene any more.
    void Frame(double dt) {
        try {
            host_.Frame(dt);
        } catch (const DataError&) {
            sceneLost_ = true;
            throw;
        }
    }

    // Checks the number of arguments; `usage` is the command as written.
    static void Count(const std::string& command, std::size_t given, std::size_t count,
                      const std::string& usage) {
        if (given == count) return;
        const std::string wanted = count == 0   ? "no arguments"
                                   : count == 1 ? "1 argument"
                                                : std::to_string(count) + " arguments";
        const bool spaces = given > count && count > 0;
        throw CommandError(command + " takes " + wanted + " (" + usage + "), got " +
                           std::to_string(given) +
                           (spaces ? " (put an argument with spaces in quotes)" : ""));
    }

    Object& FindObject(const std::string& command, const std::string& path) {
        Object* object = CurrentEngine().Find(path);
        if (object == nullptr) throw CommandError(command + ": no object " + Excerpt(path, 200));
        return *object;
    }

    void Click(const std::vector<std::string>& args) {
        Count("click", args.size(), 1, "click PATH");
        const std::string& path = args[0];
        Object* object = CurrentEngine().Find(path);
        if (object == nullptr) {
            out_ << "click: no object " << Excerpt(path, 200) << "\n";
            return;
        }
        if (const std::optional<std::string> why = WhyNotClickable(*object, path)) {
            out_ << "click: " << EscapeControls(*why) << "\n";
            return;
        }
        // As in the window: an advert on the screen takes every click.
        if (auto* house = dynamic_cast<HouseAdverts*>(&CurrentEngine().Adverts()); house && house->OnScreen()) {
            out_ << "click: " << Excerpt(path, 200) << " is behind the advert on the screen (Adverts.Close closes it)\n";
            return;
        }
        // Copy: the handler may rebuild the object that holds it.
        const std::function<void()> onClick = object->GetButton()->onClick;
        if (onClick) onClick();
    }

    // As the window's keyboard: the key presses the button bound to it.
    void Key(const std::vector<std::string>& args) {
        Count("key", args.size(), 1, "key Escape|Space|Enter");
        if (!IsButtonKey(args[0])) {
            throw CommandError("key takes Escape, Space or Enter, not \"" + args[0] + "\"");
        }
        if (auto* house = dynamic_cast<HouseAdverts*>(&CurrentEngine().Adverts()); house && house->OnScreen()) {
            out_ << "key: " << args[0] << " waits for the advert on the screen (Adverts.Close closes it)\n";
            return;
        }
        if (!PressKey(CurrentEngine().Root(), args[0])) out_ << "key: " << args[0] << " does nothing here\n";
    }

    void Call(const std::vector<std::string>& args) {
        if (args.empty())
            throw CommandError("call takes an operation (call Controller.Operation [ARGS])");
        CurrentEngine().Console().Call(args[0],
                                       std::vector<std::string>(args.begin() + 1, args.end()));
    }

    void Advance(const std::vector<std::string>& args) {
        Count("advance", args.size(), 1, "advance SECONDS");
        const double seconds = ParseSeconds(args[0]);
        // A day of 60 frames a second is already five million frames.
        if (seconds > kMaxAdvance) {
            throw CommandError("advance " + args[0] + ": at most " +
                               std::to_string(static_cast<int>(kMaxAdvance)) + " seconds at once");
        }
        // Frames of at most 1/60 s counted in whole microseconds, so that the
        // clock lands exactly on the time asked for (ten advances of 0.1 s
        // make one second). A reload on the way goes on in the new scene.
        const Micros total = SecondsToMicros(seconds);
        const Micros frame = SecondsToMicros(1.0 / 60.0);
        for (Micros done = 0; done < total;) {
            const Micros step = std::min(frame, total - done);
            Frame(MicrosToSeconds(step));
            done += step;
        }
    }

    void Show(const std::vector<std::string>& args) {
        Count("show", args.size(), 1, "show PATH");
        out_ << Printed(Describe(FindObject("show", args[0]))) << "\n";
    }

    void Get(const std::vector<std::string>& args) {
        Count("get", args.size(), 1, "get Controller.field");
        out_ << Printed(CurrentEngine().Console().Get(args[0])) << "\n";
    }

    void Set(const std::vector<ConsoleWord>& args) {
        Count("set", args.size(), 2, "set Controller.field VALUE");
        CurrentEngine().Console().Set(args[0].text, ConsoleValue(args[1]));
    }

    // `expect Controller.field VALUE` or `expect show:PATH.key VALUE`.
    std::optional<int> Expect(const std::vector<ConsoleWord>& args) {
        Count("expect", args.size(), 2, "expect WHAT VALUE");
        const std::string& what = args[0].text;
        const Json actual = Measure(what);
        const Json expected = ConsoleValue(args[1]);
        if (SameConsoleValue(actual, expected)) return std::nullopt;
        out_ << "expect failed at line " << line_ << ": " << Excerpt(what, 200) << " is "
             << Printed(actual) << ", expected " << JsonExcerpt(expected, 400) << "\n";
        return 1;
    }

    Json Measure(const std::string& what) {
        const std::string prefix = "show:";
        if (what.rfind(prefix, 0) != 0) return CurrentEngine().Console().Get(what);
        const std::string target = what.substr(prefix.size());
        const std::size_t dot = target.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
            throw CommandError("expect " + Excerpt(what, 200) +
                               ": expected show:PATH.key (e.g. show:Wallet.shown)");
        }
        const std::string path = target.substr(0, dot);
        const std::string key = target.substr(dot + 1);
        const nlohmann::ordered_json state = Describe(FindObject("expect", path));
        if (!state.contains(key)) {
            std::string keys;
            for (const auto& item : state.items()) keys += (keys.empty() ? "" : ", ") + item.key();
            throw CommandError("expect " + Excerpt(what, 200) + ": show " + Excerpt(path, 200) + " has no \"" + Excerpt(key) +
                               "\" (it has " + keys + ")");
        }
        return Json::parse(state[key].dump());
    }

    void Screenshot(const std::vector<std::string>& args) {
        Count("screenshot", args.size(), 1, "screenshot FILE");
        if (!hooks_.screenshot) throw CommandError("screenshot: not available in this run");
        std::string error;
        if (!hooks_.screenshot(args[0], error)) {
            throw CommandError("screenshot " + args[0] + ": " +
                               (error.empty() ? std::string("failed") : error));
        }
    }

    static constexpr double kMaxAdvance = 86400.0;

    SceneHost& host_;
    std::ostream& out_;
    const ConsoleHooks& hooks_;
    int line_ = 0;
    bool quitSent_ = false;
    bool sceneLost_ = false;  // a rebuild failed: there is no scene to notify
};

}  // namespace

int RunConsole(SceneHost& host, std::istream& in, std::ostream& out, const ConsoleHooks& hooks) {
    Console console(host, out, hooks);
    // Every way out sends the quit notification; when that fails too (a save
    // that throws), the run fails.
    const auto finish = [&](int status, const std::string& where) {
        try {
            console.Quit();
        } catch (const std::exception& error) {
            out << "error " << where << ": " << EscapeControls(error.what()) << "\n";
            status = 1;
        }
        out.flush();
        return status;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "at line " + std::to_string(number);
        console.SetLine(number);
        try {
            if (const std::optional<int> status = console.RunLine(line))
                return finish(*status, where);
            out.flush();  // a reader at the other end of a pipe sees each result at once
        } catch (const std::exception& error) {
            out << "error " << where << ": " << EscapeControls(error.what()) << "\n";
            return finish(1, where);
        }
    }
    return finish(0, "at the end of the input");
}

}  // namespace wd
