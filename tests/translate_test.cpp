// The development translation tool against a translation service of the
// test's own on 127.0.0.1: the scene's task, its replies and failures, the
// keys that must never show, its settings and the translate command.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "local_http_server.h"
#include "localisation/auto_translate.h"
#include "localisation/languages_manager.h"
#include "platform/engine.h"
#include "scene/data_files.h"
#include "scene/wire_translate.h"
#include "test_support.h"

namespace wd {
namespace {

namespace fs = std::filesystem;
using namespace test_support;
using Reply = LocalHttpServer::Reply;

// Two distinct keys let a test tell from the request which one was used. Both hold only letters,
// digits, - and _, characters that URL encoding leaves alone, so a test can look for them in the
// raw request target as well as in logs and files.
const std::string kKey = "KeyOfTheTool0000000000000000000000000-1";
const std::string kManualKey = "KeyOfTheManualRequest000000000000000_-2";

// What the test service knows, source text to translation.
const std::map<std::string, std::string> kDictionary = {
    {"Привет", "Hello"},
    {"Время: 5 & 100%", "Time: 5 & 100%"},
    {"Скажи \"да\"", "Say \"yes\": now"},
    {"Строка\nдва", "Line\ntwo"},
    {"а=б", "a=b"},
};

// Builds {"data": {"translations": [{"translatedText": text}]}}. The depth of the braces matters:
// nlohmann reads a list of pairs that start with a string as an object and any other list as an
// array, so the extra pair around translatedText makes translations an array of one object. dump()
// escapes quotes and line breaks in the text.
std::string TranslationReply(const std::string& text) {
    return nlohmann::json{{"data", {{"translations", {{{"translatedText", text}}}}}}}.dump();
}

// Answers like the service: the translation of q, or 400 for a text it
// does not know.
Reply Translate(const std::string& target) {
    // A request without q yields an empty string here, which the dictionary does not hold, so it
    // gets the 400 just as an unknown text does.
    const auto found = kDictionary.find(QueryOf(target)["q"]);
    if (found == kDictionary.end()) return {400, R"({"error": {"message": "unknown text"}})"};
    return {200, TranslationReply(found->second)};
}

// The tool on an engine of its own over a data folder with one source file,
// writing into an output folder, with the first key in the environment.
class TranslationTool : public ::testing::Test {
protected:
    // The members are initialised in the order of their declaration, so the folder exists and the
    // key variables are set before the engine and the tool are built. The manual key is given as
    // nullptr so that the tests start with the tool's key alone.
    TranslationTool()
        : key(kTranslateKeyVariable, kKey.c_str()),
          noManualKey(kManualTranslateKeyVariable, nullptr),
          engine((folder.Path() / "data").string(), EngineServices{}),
          tool(engine) {
        // Some tests make the tool log errors on purpose; they read them from the log's lines, so
        // the copy to stderr is switched off.
        engine.Logger().echoToStderr = false;
        fs::create_directories(folder.Path() / "out");
        tool.fromLanguage = "ru";
        tool.toLanguage = "de";
        tool.outputFolder = folder / "out";
    }

    // The name ru.txt follows from fromLanguage being "ru", as de.txt in Output() follows from
    // toLanguage being "de". A test that changes either language no longer matches these helpers.
    void Source(const std::string& text) { folder.Write("data/Languages/ru.txt", text); }
    std::string Output() const { return ReadFile(folder.Path() / "out" / "de.txt"); }

    // Runs the task to its end on the virtual clock.
    void RunTask(const std::string& address) {
        // Each server has an address of its own, so it is set anew for every run. The loop allows
        // at most 1000 frames of 0.001 s, one virtual second, and stops as soon as the task is
        // gone. The ASSERT at the end leaves only this helper: after a task that hangs, the
        // calling test still goes on to its own checks.
        tool.autoTranslate.address = address;
        engine.Tasks().Start(&tool, &LanguagesManager1::TextToTranslate);
        for (int frame = 0; frame < 1000 && engine.Tasks().RunningCount(&tool) > 0; ++frame) engine.Advance(0.001);
        ASSERT_EQ(engine.Tasks().RunningCount(&tool), 0) << "the task did not end";
    }

    bool Logged(const std::string& start) {
        // rfind with position 0 can match only at the very start of the line, which makes this a
        // prefix test: "Received: " is found in "Received: <html>" but not in a line that has the
        // word further on.
        for (const Log::Line& line : engine.Logger().Lines()) {
            if (line.text.rfind(start, 0) == 0) return true;
        }
        return false;
    }

    // The order of these members is a rule, not a matter of taste. The engine is built from the
    // folder's path and the tool from the engine, so each must come after what it uses;
    // destruction runs the other way and takes the tool away first.
    TempFolder folder;
    ScopedEnvironment key;
    ScopedEnvironment noManualKey;
    Engine engine;
    LanguagesManager1 tool;
};

TEST_F(TranslationTool, TranslatesTheWholeFileIntoEntriesOfTheLanguageFormat) {
    // One source with the awkward shapes together: CRLF line ends, a comment that contains =, an
    // empty line, a line without =, a written \n, an empty value, a value with its own = and no
    // final line end. Six entries, A to F, must come out of it.
    Source("# Заголовок = не запись\r\nA=Привет\r\n\r\nбез знака\r\nB=Время: 5 & 100%\r\nC=Скажи \"да\"\r\n"
           "D=Строка\\nдва\r\nE=\r\nF=а=б");
    LocalHttpServer server(Translate, 8);
    RunTask(server.Address());

    EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::Done) << tool.LastTranslation().message;
    // A colon or a quote in a translation comes through whole, and a line
    // break is written as the file's backslash-n.
    EXPECT_EQ(Output(), "A=Hello\nB=Time: 5 & 100%\nC=Say \"yes\": now\nD=Line\\ntwo\nE=\nF=a=b\n");
    // Reading the output back with the language file parser closes the circle: the backslash-n
    // written for D becomes a real line break again, and D is the fourth entry, index 3.
    const std::vector<LanguageEntry> written = ReadLanguageEntries(Output());
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[3].value, "Line\ntwo");
    // The texts are held decoded, and E keeps its place as an empty string, so the list has six
    // items although only five requests go out.
    EXPECT_EQ(tool.TextsToGet,
              (std::vector<std::string>{"Привет", "Время: 5 & 100%", "Скажи \"да\"", "Строка\nдва", "", "а=б"}));
    // After the run these two fields still hold the last entry's key, with its = sign, and the
    // last translation received.
    EXPECT_EQ(tool.keyToWriteNewFile, "F=");
    EXPECT_EQ(tool.autoTranslate.webRequestResult, "a=b");

    // One request per text (the empty one is not sent), each value arriving
    // whole, the line break as a real one.
    const std::vector<std::string> targets = server.Targets();
    ASSERT_EQ(targets.size(), 5u);
    // With E not sent, the requests are A, B, C, D and F, so index 3 is D. Comparing the whole map
    // also fails on a parameter too many, not just on a missing or wrong one.
    std::map<std::string, std::string> query = QueryOf(targets[3]);
    EXPECT_EQ(targets[3].substr(0, targets[3].find('?')), "/language/translate/v2");
    EXPECT_EQ(query, (std::map<std::string, std::string>{
                         {"key", kKey}, {"source", "ru"}, {"target", "de"}, {"q", "Строка\nдва"}, {"format", "text"}}));
    // The & and % in this text must be percent-encoded in the URL; a bare & would end q after
    // "Время: 5 " and start another parameter.
    EXPECT_EQ(QueryOf(targets[1])["q"], "Время: 5 & 100%");
    EXPECT_TRUE(Logged("keytoWrite A="));
    EXPECT_TRUE(Logged("WebRequestSay \"yes\": now"));
}

TEST_F(TranslationTool, TailModeAppendsTheLastLinesOnAFreshLine) {
    // The tail counts lines of the source from its end, whatever they hold, and not entries. That
    // is why the same tail of 3 gives two translations in some cases and one in another.
    struct Case {
        const char* name;
        std::string source;
        std::optional<std::string> existing;  // the output file before the run
        int tail;
        std::string expected;
    };
    // Four lines with no line end after the last. A tail of 3 leaves out A and takes B, C and the
    // comment; with a "\n" added there are five lines, and the same tail takes C, the comment and
    // the empty line.
    const std::string entries = "A=Привет\nB=Время: 5 & 100%\nC=Скажи \"да\"\n# конец";
    const std::vector<Case> cases = {
        // The last three lines are two entries and a comment.
        {"file without a final line end", entries, "X=1", 3,
         "X=1\nB=Time: 5 & 100%\nC=Say \"yes\": now\n"},
        {"file with a final line end", entries, "X=1\n", 3, "X=1\nB=Time: 5 & 100%\nC=Say \"yes\": now\n"},
        {"new file", entries, std::nullopt, 3, "B=Time: 5 & 100%\nC=Say \"yes\": now\n"},
        // A source ending with a line end has an empty last line.
        {"source with a final line end", entries + "\n", "X=1", 3, "X=1\nC=Say \"yes\": now\n"},
        {"no lines", entries, "X=1", 0, "X=1"},
    };
    // In the cases with an existing file, X=1 must stay in front, and exactly one line end must
    // separate it from B whether or not the file had one. With a tail of 0 nothing is added at
    // all, not even the missing line end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source(c.source);
        // All cases share one output folder and this mode appends, so a file left by the case
        // before would end up in the expected text. fs::remove does not throw when the file is not
        // there, as in the first case.
        fs::remove(folder.Path() / "out" / "de.txt");
        if (c.existing) folder.Write("out/de.txt", *c.existing);
        tool.translateFromLine = true;
        tool.line = c.tail;
        LocalHttpServer server(Translate, 4);
        RunTask(server.Address());
        EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::Done) << tool.LastTranslation().message;
        EXPECT_EQ(Output(), c.expected);
    }
}

TEST_F(TranslationTool, AFailedRequestEndsTheTaskAndKeepsTheLinesWritten) {
    // The first entry is answered normally in every case, so there is always one good line that
    // must survive the failure of the second.
    struct Case {
        const char* name;
        Reply second;  // the answer to the second entry
        const char* logged;
    };
    // The 503 carries a well-formed translation on purpose: the status alone has to fail the
    // request, even though the body could be read. The other replies have status 200 and fail by
    // the transport or by their contents.
    const std::vector<Case> cases = {
        {"transport failure", {200, "", true}, ": Error: "},
        {"not JSON", {200, "<html>busy</html>"}, "Received: <html>busy</html>"},
        {"JSON without a translation", {200, R"({"data": {"translations": []}})"}, "Received: "},
        {"error status", {503, TranslationReply("Zeit")}, "Received: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Source("A=Привет\nB=Время: 5 & 100%\nC=Скажи \"да\"\n");
        fs::remove(folder.Path() / "out" / "de.txt");
        // The engine lives through all cases. Without this, the "Received: <html>" line of the
        // second case would satisfy the check for "Received: " in the two cases after it.
        engine.Logger().Clear();
        // Declared inside the loop, the count starts at 0 for each case, and ahead of the server,
        // which calls the lambda holding a reference to it, so it outlives the server.
        int requests = 0;
        LocalHttpServer server(
            [&](const std::string& target) { return ++requests == 2 ? c.second : Translate(target); }, 4);
        RunTask(server.Address());

        EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::Failed);
        // The message names the entry by its key as it is written in the file, = included, so that
        // a user can find where the run stopped.
        EXPECT_NE(tool.LastTranslation().message.find("B="), std::string::npos) << tool.LastTranslation().message;
        // A was finished before B failed and stays in the file. Exactly two requests show both
        // that B is not tried again and that C is never sent.
        EXPECT_EQ(Output(), "A=Hello\n");
        EXPECT_EQ(server.Targets().size(), 2u);
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(TranslationTool, NoKeyEverReachesTheLog) {
    // The service answers with the whole request, key and all: in an error,
    // in a translation and (for the manual request) in both.
    ScopedEnvironment manual(kManualTranslateKeyVariable, kManualKey.c_str());
    // Two entries give the two requests of the task; the manual request below is then the third,
    // and the replies are chosen by that count.
    Source("A=Привет\nB=Время: 5 & 100%\n");
    int requests = 0;
    LocalHttpServer server(
        [&](const std::string& target) {
            ++requests;
            // The target contains the key, so this translation would carry it into the log and the
            // output file if it were passed on as received. The next reply puts it into an error
            // body, whose 403 also ends the task as Failed.
            if (requests == 1) return Reply{200, TranslationReply("echo " + target)};
            if (requests == 2) return Reply{403, R"({"error": "bad key )" + QueryOf(target)["key"] + "\"}"};
            return Reply{200, TranslationReply(target)};
        },
        4);
    RunTask(server.Address());
    // Request2 is called directly, without the task, and uses the manual key. It still succeeds
    // when the translation it receives has that key in it.
    tool.autoTranslate.manualText = "Привет";
    EXPECT_TRUE(tool.autoTranslate.Request2()) << tool.autoTranslate.Failure();

    const std::vector<std::string> targets = server.Targets();
    ASSERT_EQ(targets.size(), 3u);
    // These two checks give the later ones their meaning: the keys really were sent and echoed, so
    // their absence from the log is not just the result of nothing having happened. The check that
    // the log is not empty serves the same end.
    EXPECT_NE(targets[0].find(kKey), std::string::npos);
    EXPECT_NE(targets[2].find(kManualKey), std::string::npos);
    EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::Failed);
    ASSERT_FALSE(engine.Logger().Lines().empty());
    for (const Log::Line& line : engine.Logger().Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kManualKey), std::string::npos) << line.text;
    }
    EXPECT_EQ(tool.LastTranslation().message.find(kKey), std::string::npos);
    // The first entry was translated before the failure, so its line is in the file, and the
    // echoed key must be gone from it too.
    EXPECT_EQ(Output().find(kKey), std::string::npos) << Output();
}

TEST_F(TranslationTool, WrongSettingsEndTheTaskBeforeAnythingIsSentOrWritten) {
    Source("A=Привет\nB=Время: 5 & 100%\n");
    // Each change spoils one setting of an otherwise working set-up, and the message is a fragment
    // of the error that tells this cause from the others.
    struct Case {
        const char* name;
        std::function<void(LanguagesManager1&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"plain http to another machine", [](LanguagesManager1& t) { t.autoTranslate.address = "http://example.com"; },
         "https"},
        {"a target that climbs out of the folder", [](LanguagesManager1& t) { t.toLanguage = "../de"; },
         "not a language code"},
        {"a missing source", [](LanguagesManager1& t) { t.fromLanguage = "fr"; }, "fr.txt"},
        {"a tail longer than the file", [](LanguagesManager1& t) {
             // The source has two entries and a final line end, which counts as three lines
             // because the last one is empty. A tail of 4 is therefore one too many, and is
             // refused rather than cut down to the whole file.
             t.translateFromLine = true;
             t.line = 4;
         }, "3 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(Translate, 4);
        // The changes are made on the shared tool and stay there, so the settings that a case may
        // have spoiled are put back first. Otherwise "../de" from the second case would still be
        // in force in the third.
        tool.fromLanguage = "ru";
        tool.toLanguage = "de";
        tool.translateFromLine = false;
        tool.autoTranslate.address = server.Address();
        c.change(tool);
        // No frame is advanced before the check: Start itself runs the task up to its first wait,
        // and with wrong settings it must end before it gets there.
        engine.Tasks().Start(&tool, &LanguagesManager1::TextToTranslate);
        EXPECT_EQ(engine.Tasks().RunningCount(&tool), 0);
        EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::Failed);
        EXPECT_NE(tool.LastTranslation().message.find(c.message), std::string::npos) << tool.LastTranslation().message;
        EXPECT_TRUE(server.Targets().empty());
        // Not even an empty file may be left behind. No case is allowed to create one, so this
        // loop has nothing to delete between its rounds.
        EXPECT_FALSE(fs::exists(folder.Path() / "out" / "de.txt"));
    }
}

// An HTTP client that only counts: the scene must not reach the network.
class CountingHttp : public HttpClient {
public:
    HttpResponse Get(const std::string&, long) override {
        ++requests;
        return {};
    }
    int requests = 0;
};

TEST(TranslationAtSceneStart, WithTheDefaultSettingsEndsAtOnceSendingNothing) {
    // The scene is handed only a pointer to this client, so it is declared first and outlives the
    // scene.
    CountingHttp http;
    SceneOptions options = GameSceneOptions();
    options.services.http = &http;
    std::unique_ptr<GameScene> scene = StartGameScene(options);
    const LanguagesManager1& tool = *scene->GetControllers().languagesManager;
    // An unset output folder has a status of its own, apart from Failed, and logs no error: it is
    // the normal state of a game that is not being translated.
    EXPECT_EQ(tool.LastTranslation().status, TranslationRun::Status::NoOutputFolder);
    EXPECT_EQ(scene->GetEngine().Tasks().RunningCount(&tool), 0);
    // One more second of virtual time would bring out a request that was merely put off to a later
    // frame.
    scene->GetEngine().Advance(1.0);
    EXPECT_EQ(http.requests, 0);
    EXPECT_EQ(ErrorLines(scene->GetEngine().Logger()), 0);
}

TEST(TranslationKeys, ComeFromTheEnvironmentOrAPrivateKeyFileOutsideTheData) {
    TempFolder folder;
    const std::string data = folder / "data";
    fs::create_directories(data);
    // Unlike the two keys at the top, this value is refused as a key. It serves to check that a
    // rejected value is not repeated in the error either.
    const std::string wrongKey = "TooShortToBeAKey123";
    struct Case {
        const char* name;
        const char* envFirst;
        std::string file;   // relative to the folder; empty: none
        std::string lines;  // the key file's contents
        fs::perms perms;
        std::string first;  // the keys expected, or empty
        std::string second;
        std::string error;  // a fragment of the error otherwise
    };
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
    // In the case where the environment wins, the variable holds the manual key's text and the
    // file the other one, so the result shows which source was used. The last two cases hold a
    // valid key line and fail only by the file's permissions or its place.
    const std::vector<Case> cases = {
        {"environment", kKey.c_str(), "", "", owner, kKey, "", ""},
        {"key file", nullptr, "keys", "# keys\ntranslate=" + kKey + "\nmanual=" + kManualKey + "\n", owner, kKey,
         kManualKey, ""},
        {"the environment wins", kManualKey.c_str(), "keys", "translate=" + kKey + "\n", owner, kManualKey, "", ""},
        {"none", nullptr, "", "", owner, "", "", kTranslateKeyVariable},
        {"not a key", nullptr, "keys", "translate=" + wrongKey + "\n", owner, "", "", "is not an API key"},
        {"a line of another kind", nullptr, "keys", "secret=" + kKey + "\n", owner, "", "", "line 1"},
        {"readable by others", nullptr, "keys", "translate=" + kKey + "\n", owner | fs::perms::group_read, "", "",
         "chmod 600"},
        {"in the data folder", nullptr, "data/keys", "translate=" + kKey + "\n", owner, "", "", "data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment first(kTranslateKeyVariable, c.envFirst);
        ScopedEnvironment second(kManualTranslateKeyVariable, nullptr);
        // An empty path stands for no key file; it must not be joined to the folder, which would
        // give the path of the folder itself.
        const std::string file = c.file.empty() ? "" : folder / c.file;
        if (!file.empty()) {
            folder.Write(c.file, c.lines);
            // The permissions are set after writing, since the mode of a new file depends on the
            // user's umask. Several cases reuse the name "keys", so each sets them again.
            fs::permissions(file, c.perms);
        }
        std::string error;
        const std::optional<ApiKeys> keys = LoadApiKeys(file, data, error);
        // An empty error fragment marks a case that must succeed. The ASSERT is needed there
        // because the optional is dereferenced right after it. The second key may be empty without
        // this being an error.
        if (c.error.empty()) {
            ASSERT_TRUE(keys) << error;
            EXPECT_EQ(keys->first, c.first);
            EXPECT_EQ(keys->second, c.second);
        } else {
            EXPECT_FALSE(keys);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            for (const std::string& secret : {kKey, kManualKey, wrongKey}) {
                EXPECT_EQ(error.find(secret), std::string::npos) << error;
            }
        }
    }
}

TEST(TranslationSettings, TheServiceMustBeHttpsOrThisMachine) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://translate.wishes-dishes.example", true},
        {"https://translate.wishes-dishes.example:8443/v/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:9000", true},
        {"http://translate.wishes-dishes.example", false},
        {"http://127.0.0.1.wishes-dishes.example", false},
        {"http://127.0.0.1@wishes-dishes.example", false},
        {"https://user@translate.wishes-dishes.example", false},
        {"https://translate.wishes-dishes.example/?key=x", false},
        {"ftp://127.0.0.1", false},
        {"https://", false},
        {"https://host:port", false},
    };
    for (const auto& [address, allowed] : cases) {
        // The function returns the problem as text, so an empty result means that the address is
        // allowed.
        EXPECT_EQ(ServiceAddressProblem(address).empty(), allowed) << address;
    }

    // The game's own settings name no output folder; a wrong one stops the
    // start with the file and the entry.
    const TranslateSettings shipped = ReadTranslateSettings(WD_TEST_DATA_DIR);
    EXPECT_TRUE(shipped.outputFolder.empty());
    TempFolder folder;
    const nlohmann::json settings =
        nlohmann::json::parse(ReadFile(fs::path(WD_TEST_DATA_DIR) / kTranslateSettingsFile));
    // Each value is put alone into a copy of the game's valid settings, so the error can come only
    // from that entry, and its name must appear in the message.
    const std::vector<std::pair<std::string, nlohmann::json>> wrong = {
        {"service", "http://translate.wishes-dishes.example"},
        {"toLanguage", "../../x"},
        {"line", -1},
    };
    for (const auto& [entry, value] : wrong) {
        nlohmann::json changed = settings;
        changed[entry] = value;
        folder.Write(kTranslateSettingsFile, changed.dump());
        try {
            ReadTranslateSettings(folder.Path().string());
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining entries are still tried.
            ADD_FAILURE() << entry << " was accepted";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("translate.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(entry), std::string::npos) << error.what();
        }
    }
}

// The translate command of the real program, on a data folder of its own.
class TranslateCommand : public ::testing::Test {
protected:
    // The folder and the path string come first because the variable is set from data.c_str(). The
    // key goes to the program through the environment, not on the command line.
    TranslateCommand()
        : data(folder / "data"),
          dataVariable("WISHES_DISHES_DATA", data.c_str()),
          key(kTranslateKeyVariable, kKey.c_str()) {
        folder.Write("data/scene/main.json", R"({"objects": []})");
        folder.Write("data/settings/translate.json",
                     ReadFile(fs::path(WD_TEST_DATA_DIR) / kTranslateSettingsFile));
        folder.Write("data/Languages/ru.txt", "A=Привет\n# конец\nB=Скажи \"да\"\n");
        fs::create_directories(folder.Path() / "out");
    }

    ProgramRun Run(const std::string& args) const { return RunProgram(folder.Path(), args); }

    TempFolder folder;
    std::string data;
    ScopedEnvironment dataVariable;
    ScopedEnvironment key;
};

TEST_F(TranslateCommand, AppendsTheTranslationsAndNeverPrintsTheKey) {
    LocalHttpServer server(Translate, 4);
    // The single quotes keep a folder path with spaces in it together as one argument.
    const std::string out = " --out '" + (folder / "out") + "'";
    const ProgramRun run = Run("translate --from ru --to de --service " + server.Address() + out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(folder.Path() / "out" / "de.txt"), "A=Hello\nB=Say \"yes\": now\n");
    EXPECT_NE(run.out.find("translated 2 entries"), std::string::npos) << run.out;

    // The source ends with a line end, so its last two lines are B and the empty one; only B is
    // translated, and it is added after the two lines of the first run.
    const ProgramRun tail = Run("translate --from ru --to de --tail 2 --service " + server.Address() + out);
    EXPECT_EQ(tail.status, 0) << tail.err;
    EXPECT_EQ(ReadFile(folder.Path() / "out" / "de.txt"), "A=Hello\nB=Say \"yes\": now\nB=Say \"yes\": now\n");

    // A refused service and a missing folder: a clear error, nothing sent.
    const ProgramRun plain = Run("translate --from ru --to de --service http://translate.wishes-dishes.example" + out);
    // Status 1 is for a well-formed command that could not be carried out; a command line that is
    // itself wrong gives 2, as the next test checks.
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("https"), std::string::npos) << plain.err;
    const ProgramRun noFolder = Run("translate --from ru --to de --service " + server.Address());
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("--out DIR"), std::string::npos) << noFolder.err;
    // Two requests from the first run and one from the tail run; the two refused runs add none.
    EXPECT_EQ(server.Targets().size(), 3u);

    for (const ProgramRun* r : {&run, &tail, &plain, &noFolder}) {
        EXPECT_EQ(r->err.find(kKey), std::string::npos) << r->err;
        EXPECT_EQ(r->out.find(kKey), std::string::npos) << r->out;
    }
}

TEST_F(TranslateCommand, WrongCommandLinesAndHelp) {
    // A language left out, a tail that is not a number, an option that translate does not take and
    // an empty output folder: all are usage errors, and the message must point to --help.
    for (const std::string args : {"translate --to de", "translate --from ru", "translate --from ru --to de --tail x",
                                   "translate --from ru --to de --seed 1", "translate --from ru --to de --out ''"}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << args << ": " << run.err;
    }
    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"translate --from CODE --to CODE [--tail N]", "--service URL", "--out DIR",
                               "--key-file FILE", kTranslateKeyVariable}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace wd
