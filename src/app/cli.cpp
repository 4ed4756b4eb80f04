/*
 * Turns the program's arguments into a CommandLine, or into a one-line error. Parser walks the
 * list once: Run splits off an inline value, Option or TranslateOption stores what each name asks
 * for, and Finish checks the combinations and picks the mode. Every name that may appear only once
 * goes into seen_, which lets Finish judge combinations whatever order the options came in.
 * Problems are thrown as ArgumentError from any depth and become text in ParseCommandLine.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <system_error>

#ifndef WD_VERSION
// Used when the build does not define WD_VERSION itself.
#define WD_VERSION "0.1.0"
#endif

namespace wd {

namespace {

// Thrown inside the parser; becomes ParsedCommandLine::error.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message in ParseSeconds spells this limit out as 3600, so the two change together.
constexpr double kLongestScreenshotWait = 3600.0;

// from_chars takes no leading space or plus sign, and no minus for an unsigned type, so "-1" is
// refused. It stops at the first character that does not fit, so comparing `rest` with `end`
// refuses "12x"; 2^64 and above come back as a range error.
std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end) {
        throw ArgumentError("--seed wants a whole number from 0 to 18446744073709551615, not \"" + text +
                            "\"");
    }
    return value;
}

double ParseSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" as numbers, hence the isfinite check. Exponents are
    // accepted: "1e3" is 1000 seconds.
    if (text.empty() || error != std::errc() || rest != end || !std::isfinite(value) || value < 0 ||
        value > kLongestScreenshotWait) {
        throw ArgumentError("--after wants seconds from 0 to 3600, not \"" + text + "\"");
    }
    return value;
}

constexpr long long kMostSimulatedWishes = 1'000'000'000'000LL;

// Both bounds are inclusive, and `name` is the option as the message shows it: "--banner wants a
// whole number from 0 to 3, not "4"".
long long ParseWhole(const std::string& name, const std::string& text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value < min || value > max) {
        throw ArgumentError(name + " wants a whole number from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", not \"" + text + "\"");
    }
    return value;
}

// Walks the arguments one at a time; each option reads its own value.
class Parser {
public:
    // Keeps a reference, so the arguments must outlive the parser. The position, the names seen
    // and the half-built line are never reset, so one Parser serves one Run.
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    CommandLine Run() {
        // "simulate" is a command of its own with its own options.
        if (!args_.empty() && args_[0] == "simulate") {
            // The command word counts only as the first argument; anywhere else it reaches Option
            // and is refused as unexpected, unless an option takes it as its value.
            simulate_ = true;
            ++index_;
        }
        // So is "translate", for the developer who makes a new language file.
        if (!args_.empty() && args_[0] == "translate") {
            translate_ = true;
            ++index_;
        }
        while (index_ < args_.size()) {
            std::string arg = args_[index_++];
            // "--name=value" is the same as "--name value".
            inlineValue_.reset();
            // The split is at the first '=', so "--save=a=b" has the value "a=b", and "--save="
            // has an empty value rather than none. Short options are not split. Without the reset
            // above, a value would leak into the next option.
            if (arg.rfind("--", 0) == 0) {
                if (const auto eq = arg.find('='); eq != std::string::npos) {
                    inlineValue_ = arg.substr(eq + 1);
                    arg.erase(eq);
                }
            }
            Option(arg);
        }
        return Finish();
    }

private:
    void Option(const std::string& name) {
        // This check comes first so that the shared branches below, such as --seed, can serve
        // simulate without letting other options of the game through.
        if (simulate_ && name != "--banner" && name != "--wishes" && name != "--seed" &&
            name != "--help" && name != "-h") {
            throw ArgumentError("simulate takes --banner K, --wishes N and --seed S, not " + name);
        }
        if (translate_) return TranslateOption(name);
        // Help and version skip Once, so repeating them is harmless.
        if (name == "--help" || name == "-h") return Flag(name, help_);
        if (name == "--version") return Flag(name, version_);
        if (name == "--diagnostics" || name == "--demo") {
            Once(name);
            return Flag(name, name == "--demo" ? line_.demo : line_.diagnostics);
        }
        if (name == "--save") {
            Once(name);
            line_.savePath = Value(name, "a file");
            // An empty path means "use the default" in CommandLine, so an empty value given by the
            // player is refused instead of quietly choosing the default file.
            if (line_.savePath.empty()) throw ArgumentError("--save wants a file, not an empty name");
            return;
        }
        if (name == "--config-dir") {
            Once(name);
            line_.configDir = Value(name, "a folder");
            if (line_.configDir.empty()) throw ArgumentError("--config-dir wants a folder, not an empty name");
            return;
        }
        if (name == "--seed") {
            Once(name);
            line_.seed = ParseSeed(Value(name, "a number"));
            return;
        }
        if (name == "--screenshot") {
            Once(name);
            line_.screenshotFile = Value(name, "a PNG file");
            if (line_.screenshotFile.empty()) {
                throw ArgumentError("--screenshot wants a file, not an empty name");
            }
            return;
        }
        if (name == "--after") {
            Once(name);
            line_.screenshotAfter = ParseSeconds(Value(name, "seconds"));
            return;
        }
        // Without simulate these two names match nothing here and end as unknown options.
        if (simulate_ && name == "--banner") {
            Once(name);
            line_.simulateBanner = static_cast<int>(ParseWhole(name, Value(name, "a banner kind"), 0, 3));
            return;
        }
        if (simulate_ && name == "--wishes") {
            Once(name);
            line_.simulateWishes = ParseWhole(name, Value(name, "a number of wishes"), 1, kMostSimulatedWishes);
            return;
        }
        if (name == "--export-save" || name == "--import-save") {
            Once(name);
            // Export and import share this field; Finish refuses the two together, so one can
            // never run with the other's file.
            line_.backupFile = Value(name, "a JSON file");
            if (line_.backupFile.empty()) throw ArgumentError(name + " wants a file, not an empty name");
            return;
        }
        if (name == "--console") {
            Once(name);
            // The script file is optional: without one, commands come from
            // standard input ("-" says so explicitly).
            if (inlineValue_) {
                // "--console=" leaves the name empty, which means standard input, the same as "-".
                line_.consoleFile = *inlineValue_;
            } else if (index_ < args_.size() && !LooksLikeOption(args_[index_])) {
                // The next argument is taken only if it does not look like an option: "--console
                // run.txt" reads the file, while "--console --seed 5" leaves --seed for the next
                // round.
                line_.consoleFile = args_[index_++];
            }
            if (line_.consoleFile == "-") line_.consoleFile.clear();
            return;
        }
        // Only the wording differs: "-x" is an unknown option, "foo" an unexpected argument.
        if (name.rfind("-", 0) == 0) throw ArgumentError("unknown option " + name);
        throw ArgumentError("unexpected argument \"" + name + "\"");
    }

    // The text options differ only in the field they fill, so the name picks a pointer and one
    // path below does the rest. A new text option needs an entry here, in the message and in
    // UsageText.
    void TranslateOption(const std::string& name) {
        if (name == "--help" || name == "-h") return Flag(name, help_);
        std::string* text = name == "--from"       ? &line_.translateFrom
                            : name == "--to"       ? &line_.translateTo
                            : name == "--service"  ? &line_.translateService
                            : name == "--out"      ? &line_.translateOut
                            : name == "--key-file" ? &line_.translateKeyFile
                                                   : nullptr;
        // Handled before the null check, because --tail is a number and has no text field. Its
        // field is optional, so a tail of 0 stays distinct from no tail at all.
        if (name == "--tail") {
            Once(name);
            line_.translateTail =
                static_cast<int>(ParseWhole(name, Value(name, "a number of lines"), 0, 1'000'000));
            return;
        }
        if (text == nullptr) {
            throw ArgumentError("translate takes --from, --to, --tail, --service, --out and --key-file, not " +
                                name);
        }
        Once(name);
        *text = Value(name, name == "--from" || name == "--to" ? "a language code" : "a value");
        if (text->empty()) throw ArgumentError(name + " wants a value, not an empty one");
    }

    // `flag` may be a member of the parser or a field of line_. "--demo=1" is refused rather than
    // having its value ignored.
    void Flag(const std::string& name, bool& flag) {
        if (inlineValue_) throw ArgumentError(name + " takes no value");
        flag = true;
    }

    void Once(const std::string& name) {
        // insert reports false in `second` when the name was already in the set.
        if (!seen_.insert(name).second) throw ArgumentError(name + " is given more than once");
    }

    // An inline value wins and is taken as it stands, so "--save=--odd" can name a file that the
    // separate form would refuse as an option. Otherwise the next argument is consumed by moving
    // index_ past it, so Run does not see it again.
    std::string Value(const std::string& name, const std::string& what) {
        if (inlineValue_) return *inlineValue_;
        if (index_ >= args_.size() || LooksLikeOption(args_[index_])) {
            throw ArgumentError(name + " needs " + what);
        }
        return args_[index_++];
    }

    // Values may start with '-' ("--seed -1" is then refused by the number
    // check with a clearer message); only "--name" and "-h" are options.
    static bool LooksLikeOption(const std::string& arg) { return arg.rfind("--", 0) == 0 || arg == "-h"; }

    CommandLine Finish() {
        // The command modes return early, since Option has already refused names foreign to them.
        // With --help the required options are not demanded, and control runs on to the Help mode
        // below.
        if (translate_ && !help_) {
            if (!seen_.count("--from")) throw ArgumentError("translate needs --from CODE");
            if (!seen_.count("--to")) throw ArgumentError("translate needs --to CODE");
            line_.mode = CommandLine::Mode::Translate;
            return line_;
        }
        if (simulate_ && !help_) {
            if (!seen_.count("--banner")) throw ArgumentError("simulate needs --banner K (0 to 3)");
            if (!seen_.count("--wishes")) throw ArgumentError("simulate needs --wishes N");
            line_.mode = CommandLine::Mode::Simulate;
            return line_;
        }
        const bool screenshot = seen_.count("--screenshot") > 0;
        const bool console = seen_.count("--console") > 0;
        // Checked here rather than in Option, so that --after may stand before --screenshot.
        if (seen_.count("--after") && !screenshot) throw ArgumentError("--after needs --screenshot");
        if (screenshot && console) throw ArgumentError("--screenshot and --console cannot be combined");
        const bool exporting = seen_.count("--export-save") > 0;
        const bool importing = seen_.count("--import-save") > 0;
        if (exporting && importing) throw ArgumentError("--export-save and --import-save cannot be combined");
        // With help or version no backup runs, so the other options are tolerated. A new option of
        // the game that makes no sense with a backup has to be added to the list below.
        if ((exporting || importing) && !help_ && !version_) {
            const std::string backup = exporting ? "--export-save" : "--import-save";
            for (const char* other :
                 {"--screenshot", "--after", "--console", "--seed", "--diagnostics", "--demo", "--config-dir"}) {
                if (seen_.count(other)) throw ArgumentError(backup + " takes only --save, not " + other);
            }
        }
        // Help wins over version, and both win over the modes that do work. Past those two, the
        // checks above leave at most one of the others set. If none is, the mode keeps its
        // default, Window.
        if (help_) {
            line_.mode = CommandLine::Mode::Help;
        } else if (version_) {
            line_.mode = CommandLine::Mode::Version;
        } else if (screenshot) {
            line_.mode = CommandLine::Mode::Screenshot;
        } else if (console) {
            line_.mode = CommandLine::Mode::Console;
        } else if (exporting) {
            line_.mode = CommandLine::Mode::ExportSave;
        } else if (importing) {
            line_.mode = CommandLine::Mode::ImportSave;
        }
        return line_;
    }

    const std::vector<std::string>& args_;
    std::size_t index_ = 0;
    std::optional<std::string> inlineValue_;
    // Names as typed, without their inline values.
    std::set<std::string> seen_;
    bool help_ = false;
    bool version_ = false;
    bool simulate_ = false;
    bool translate_ = false;
    CommandLine line_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    try {
        // If Run throws, the assignment never happens, so `line` stays empty and `error` holds the
        // text. Exceptions of other types pass through to the caller.
        result.line = Parser(args).Run();
    } catch (const ArgumentError& error) {
        result.error = error.what();
    }
    return result;
}

// Limits and defaults are plain words here, tied to nothing: the 0 to 3 banners, the default of 1
// second (screenshotAfter) and the option names must be kept in step with the parser by hand.
std::string UsageText() {
    return "Usage: wishes-dishes [OPTIONS]\n"
           "\n"
           "Plays Wishes & Dishes in a window.\n"
           "\n"
           "Options:\n"
           "  --save PATH            keep progress in PATH instead of the default save file\n"
           "                         ($XDG_DATA_HOME/wishes-dishes/save.db)\n"
           "  --config-dir DIR       keep the settings (volume, mute, full screen, skipping\n"
           "                         the wish animation) in DIR/settings.json instead of\n"
           "                         $XDG_CONFIG_HOME/wishes-dishes/settings.json; without\n"
           "                         it, --screenshot and --console use default settings\n"
           "  --seed N               start the random numbers from N (0 to 2^64-1)\n"
           "  --screenshot FILE      run without a window and write a 1920x1080 PNG to FILE\n"
           "  --after SECONDS        game time to run before the screenshot (default 1)\n"
           "  --console [FILE]       run without a window, reading commands from FILE\n"
           "                         (standard input without FILE or with -)\n"
           "  --diagnostics          show the diagnostics corner: the memory the game uses,\n"
           "                         in bytes, refreshed every second\n"
           "  --demo                 start with the demo loop running (an attract mode): it\n"
           "                         wishes ten times, skips to the summary and moves to the\n"
           "                         next banner every 4 seconds, spending the wishes held;\n"
           "                         it plays on a copy of the progress, and nothing of the\n"
           "                         demo is ever saved\n"
           "  --export-save FILE     write every saved value to the JSON file FILE and exit\n"
           "                         (a backup of the progress; with --save, of that file);\n"
           "                         the save file is only read\n"
           "  --import-save FILE     check the backup FILE and replace the saved progress\n"
           "                         with it, then exit; a file that is not a backup, or\n"
           "                         an import while the game runs on the same save, is\n"
           "                         refused and the progress stays as it was\n"
           "  -h, --help             show this help and exit\n"
           "  --version              show the version and exit\n"
           "\n"
           "  wishes-dishes simulate --banner K --wishes N [--seed S]\n"
           "                         roll N wishes on banner K (0, 1: character event banners,\n"
           "                         2: weapon banner, 3: standard banner) from a fresh start\n"
           "                         and print the figures as JSON\n"
           "\n"
           "  wishes-dishes translate --from CODE --to CODE [--tail N] [--service URL]\n"
           "                         [--out DIR] [--key-file FILE]\n"
           "                         for the developer who makes a new language file:\n"
           "                         sends every entry of data/Languages/FROM.txt (or only\n"
           "                         its last N lines) to the translation service and\n"
           "                         appends KEY=translation lines to DIR/TO.txt\n"
           "    --service URL        the service's address, https (plain http only to\n"
           "                         127.0.0.1 or localhost); default: \"service\" of\n"
           "                         data/settings/translate.json\n"
           "    --out DIR            an existing folder for TO.txt; default: \"outputFolder\"\n"
           "                         of the settings\n"
           "    --key-file FILE      the API keys, lines translate=KEY and manual=KEY, a file\n"
           "                         outside data/ that only you can read; default: \"keyFile\"\n"
           "                         of the settings. WISHES_DISHES_TRANSLATE_KEY and\n"
           "                         WISHES_DISHES_MANUAL_TRANSLATE_KEY win over the file.\n"
           "                         Keys are never printed.\n"
           "\n"
           "Exit status: 0 on success, 1 when the game could not run or a console\n"
           "command failed, 2 for a wrong command line.\n";
}

// The std::string is needed because two C strings cannot be joined with +.
std::string VersionText() { return std::string("wishes-dishes ") + WD_VERSION; }

}  // namespace wd
