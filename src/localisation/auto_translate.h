// The request side of the development translation tool: one text in, one
// machine translation out, through a web service that answers
//
//   GET <address>/language/translate/v2?key=K&source=S&target=T&q=TEXT&format=text
//   {"data": {"translations": [{"translatedText": "..."}]}}
//
// The two API keys are secrets. They come from the environment or from a key
// file outside the data folder, are sent only to an https address (plain
// http only to this machine, for tests), and never reach a log line or an
// error message: the request address carries the first key, so it is never
// logged either, and everything the service answers is logged with the keys
// blanked out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace wd {

class Automation;
class Engine;

// The environment variables that hold the keys; they win over the key file.
inline constexpr const char* kTranslateKeyVariable = "WISHES_DISHES_TRANSLATE_KEY";
inline constexpr const char* kManualTranslateKeyVariable = "WISHES_DISHES_MANUAL_TRANSLATE_KEY";
// Length of an API key of the service.
inline constexpr std::size_t kApiKeyLength = 39;

// Why `address` may not receive the keys, or empty when it may: an https
// address without user, query or fragment, or plain http to 127.0.0.1,
// localhost or [::1].
std::string ServiceAddressProblem(const std::string& address);

// A language code the tool may use in a file name and a request: a letter,
// then letters, digits or "-", at most 12 characters ("de", "pt-BR").
bool IsLanguageCode(const std::string& code);

struct ApiKeys {
    std::string first;   // the tool's requests
    std::string second;  // the manual request; may be missing
};

// Reads the keys: each from its environment variable when that is set, else
// from `keyFile` (empty: none), whose lines are "translate=KEY" and
// "manual=KEY" ("#" comments and blank lines allowed). The file must lie
// outside `dataDir` and be readable by its owner only. The first key is
// required. On failure `error` says what is wrong without the key itself.
std::optional<ApiKeys> LoadApiKeys(const std::string& keyFile, const std::string& dataDir, std::string& error);

// The translated text of a reply body, or none when it is not JSON of the
// shape above.
std::optional<std::string> TranslationOfReply(const std::string& body);

class AutoTranslate {
public:
    explicit AutoTranslate(Engine& engine);

    std::string LanguageToTranslate;  // target code of the next request
    std::string SourceLanguage = "ru";  // source code of the next request
    std::string manualText;           // the text of the manual request
    std::string webRequestResult;     // the translation of the last reply

    // Settings: the service's address and the file with the keys.
    std::string address;
    std::string keyFile;

    // Reads the keys (see LoadApiKeys) for the requests that follow.
    bool LoadKeys(std::string& error);

    // Translates `text` with the first key from SourceLanguage into
    // LanguageToTranslate. True when the reply held a translation (now in
    // webRequestResult); false otherwise, with Failure() saying why.
    bool Request(const std::string& text);
    // The same for manualText with the second key.
    bool Request2();

    // One GET on `uri`, waited for. Logs ": Error: " and the transport's
    // error, or "Received: " and the body, then "WebRequest" and the
    // translation when there is one. Returns the body.
    std::string GetRequest(const std::string& uri);

    // Why the last request gave no translation (never holds a key).
    const std::string& Failure() const { return failure_; }

    // LanguageToTranslate, manualText, webRequestResult; operation Request2.
    void Register(Automation& console);

private:
    bool Send(const std::string& key, const std::string& text);
    // `text` with every key replaced by "[key]".
    std::string Blank(std::string text) const;

    Engine& engine_;
    std::optional<ApiKeys> keys_;
    std::string failure_;
    bool translated_ = false;
};

}  // namespace wd
