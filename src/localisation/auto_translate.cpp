/*
 * Translates a text through a web service with an API key read from a key file or the environment.
 * LoadKeys fills keys_, which both requests need: Request expects it to be loaded already,
 * Request2 loads it on first use. Both go through Send, which checks the address and builds the
 * query, and GetRequest, which fetches and parses the reply. The outcome is left in translated_,
 * failure_ and webRequestResult, and replies and errors pass through Blank before they are logged
 * or stored.
 */
#include "localisation/auto_translate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/json_input.h"

namespace wd {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRequestPath = "/language/translate/v2";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsApiKey(const std::string& key) {
    if (key.size() != kApiKeyLength) return false;
    for (const char c : key) {
        if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '_') return false;
    }
    return true;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four plain numbers.
    int parts = 0;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot yields one more, empty part, which is
    // refused.
    while (start <= host.size()) {
        const std::size_t dot = host.find('.', start);
        const std::string part = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.size() > 3) return false;
        for (const char c : part) {
            if (!IsDigit(c)) return false;
        }
        // Three digits at most reach stoi, so it can neither throw nor overflow.
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

// Is `file` inside `folder`? Both as they resolve on disk.
bool IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    // Resolving both paths removes ".." and follows symbolic links, so a link is judged by where
    // it points.
    const fs::path resolvedFile = fs::weakly_canonical(file, error);
    if (error) return false;
    const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
    if (error || resolvedFolder.empty()) return false;
    auto f = resolvedFile.begin();
    // Comparing whole components keeps "/data2/keys" from counting as inside "/data", which a
    // plain text prefix would allow.
    for (auto d = resolvedFolder.begin(); d != resolvedFolder.end(); ++d, ++f) {
        if (d->empty()) continue;  // a trailing separator
        if (f == resolvedFile.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

// Returns the reason an address is refused, or an empty string when it is accepted. The scheme is
// matched in lower case only.
std::string ServiceAddressProblem(const std::string& address) {
    const bool secure = address.rfind("https://", 0) == 0;
    const bool plain = address.rfind("http://", 0) == 0;
    if (!secure && !plain) return "the service address must begin with https://";
    const std::string rest = address.substr(secure ? 8 : 7);
    const std::string authority = rest.substr(0, rest.find('/'));
    // Send appends its own path and query to the address; after an existing "?" or "#" they would
    // land in the wrong part.
    if (rest.find_first_of("?#") != std::string::npos) {
        return "the service address may not hold a query or a fragment";
    }
    if (authority.find('@') != std::string::npos) return "the service address may not hold a user name";
    // The host is what comes before a port, if there is one.
    std::string host = authority;
    const std::size_t colon = authority.rfind(':');
    // A "]" after the last colon means the colon belongs to a bracketed IPv6 host: "[::1]" has no
    // port, while "[::1]:8080" splits into "[::1]" and "8080".
    if (colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "the service address has no valid port";
        for (const char c : port) {
            if (!IsDigit(c)) return "the service address has no valid port";
        }
        host = authority.substr(0, colon);
    }
    if (host.empty()) return "the service address has no host";
    for (const char c : host) {
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '-' && c != '[' && c != ']' && c != ':') {
            return "the service address has a host that is not a plain name";
        }
    }
    // The key travels in the query string, so unencrypted http is accepted only when the request
    // stays on this machine.
    if (plain && !IsLoopbackHost(host)) {
        return "the service address must be https (plain http only to 127.0.0.1, localhost or [::1])";
    }
    return {};
}

// Takes 1 to 12 letters, digits or hyphens, beginning with a letter: "zh-CN" passes, "en_US" does
// not.
bool IsLanguageCode(const std::string& code) {
    if (code.empty() || code.size() > 12 || !IsLetter(code.front())) return false;
    for (const char c : code) {
        if (!IsLetter(c) && !IsDigit(c) && c != '-') return false;
    }
    return true;
}

// Reads the key file first, then lets the environment variables override it, and checks the shape
// of whatever is left. A bad key file fails the whole load even if the environment holds both
// keys. The first key is required; the second may stay empty, and Request2 reports that when it
// needs it. On failure, error holds the reason.
std::optional<ApiKeys> LoadApiKeys(const std::string& keyFile, const std::string& dataDir, std::string& error) {
    ApiKeys keys;
    std::string firstFrom;
    std::string secondFrom;
    if (!keyFile.empty()) {
        if (IsInside(keyFile, dataDir)) {
            error = "the key file " + keyFile + " lies in the data folder; keep the API keys outside it";
            return std::nullopt;
        }
        std::error_code status;
        const fs::perms perms = fs::status(keyFile, status).permissions();
        if (status || !fs::is_regular_file(keyFile, status)) {
            error = "cannot read the key file " + keyFile;
            return std::nullopt;
        }
        // One permission bit for group or others is enough to refuse the file: mode 640 fails, 600
        // passes.
        if ((perms & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
            error = "the key file " + keyFile + " may be read by other users; make it the owner's only (chmod 600)";
            return std::nullopt;
        }
        std::ifstream in(keyFile, std::ios::binary);
        if (!in) {
            error = "cannot read the key file " + keyFile;
            return std::nullopt;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // The file is opened in binary mode, so Windows line endings leave a carriage return
            // that would otherwise become part of the key.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            // Nothing is trimmed around the equals sign: "translate = KEY" gives the name
            // "translate " and is refused. If a name is repeated, the last line wins.
            const std::size_t equals = line.find('=');
            const std::string name = line.substr(0, equals);
            if (equals != std::string::npos && name == "translate") {
                keys.first = line.substr(equals + 1);
                firstFrom = "\"translate\" of the key file " + keyFile;
            } else if (equals != std::string::npos && name == "manual") {
                keys.second = line.substr(equals + 1);
                secondFrom = "\"manual\" of the key file " + keyFile;
            } else {
                // The line itself is not repeated: it may be a key.
                error = "line " + std::to_string(number) + " of the key file " + keyFile +
                        " is neither translate=KEY nor manual=KEY";
                return std::nullopt;
            }
        }
    }
    // A variable that is set but empty counts as not set, so the file's key stays.
    if (const char* value = std::getenv(kTranslateKeyVariable); value != nullptr && value[0] != '\0') {
        keys.first = value;
        firstFrom = kTranslateKeyVariable;
    }
    if (const char* value = std::getenv(kManualTranslateKeyVariable); value != nullptr && value[0] != '\0') {
        keys.second = value;
        secondFrom = kManualTranslateKeyVariable;
    }
    if (keys.first.empty()) {
        error = std::string("no API key for the translation service: set ") + kTranslateKeyVariable +
                " or give a key file with a line translate=KEY";
        return std::nullopt;
    }
    // The messages name where a key came from and never quote its value.
    const std::string shape = " is not an API key (" + std::to_string(kApiKeyLength) +
                              " letters, digits, \"-\" or \"_\")";
    if (!IsApiKey(keys.first)) {
        error = "the key in " + firstFrom + shape;
        return std::nullopt;
    }
    if (!keys.second.empty() && !IsApiKey(keys.second)) {
        error = "the key in " + secondFrom + shape;
        return std::nullopt;
    }
    return keys;
}

// Each level is checked before it is entered, so a reply of another shape gives nullopt instead of
// an exception. A body of {"data":{"translations":[{"translatedText":"Hola"}]}} gives "Hola";
// entries after the first are ignored, and an empty string still counts as a translation.
std::optional<std::string> TranslationOfReply(const std::string& body) {
    const JsonInput input = ReadJsonInput(body);
    const nlohmann::json& reply = input.value;
    if (input.error || !reply.is_object()) return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    const auto translations = data->find("translations");
    if (translations == data->end() || !translations->is_array() || translations->empty()) return std::nullopt;
    const nlohmann::json& first = translations->front();
    if (!first.is_object()) return std::nullopt;
    const auto text = first.find("translatedText");
    if (text == first.end() || !text->is_string()) return std::nullopt;
    return text->get<std::string>();
}

AutoTranslate::AutoTranslate(Engine& engine) : engine_(engine) {}

bool AutoTranslate::LoadKeys(std::string& error) {
    // The result replaces keys_ even on failure, so a failed reload also drops the keys loaded
    // before.
    keys_ = LoadApiKeys(keyFile, engine_.Files().DataDir(), error);
    return keys_.has_value();
}

bool AutoTranslate::Request(const std::string& text) {
    if (!keys_) {
        failure_ = "the API keys are not loaded";
        return false;
    }
    return Send(keys_->first, text);
}

// Sends manualText with the second key. A failed load leaves keys_ empty, so the next call tries
// again.
bool AutoTranslate::Request2() {
    if (!keys_) {
        std::string error;
        if (!LoadKeys(error)) {
            failure_ = error;
            engine_.Logger().Error(failure_);
            return false;
        }
    }
    if (keys_->second.empty()) {
        failure_ = std::string("no second API key for the manual request: set ") + kManualTranslateKeyVariable +
                   " or give a line manual=KEY in the key file";
        engine_.Logger().Error(failure_);
        return false;
    }
    return Send(keys_->second, manualText);
}

bool AutoTranslate::Send(const std::string& key, const std::string& text) {
    // Cleared first, so that a refused address cannot report the previous request's success.
    // webRequestResult is not cleared and keeps the last successful translation.
    translated_ = false;
    failure_.clear();
    if (const std::string problem = ServiceAddressProblem(address); !problem.empty()) {
        failure_ = problem + " (\"" + address + "\")";
        return false;
    }
    std::string base = address;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Each value is encoded, because a "&" or "=" in the text would otherwise start a new
    // parameter.
    const std::string uri = base + kRequestPath + "?key=" + UrlEncode(key) + "&source=" + UrlEncode(SourceLanguage) +
                            "&target=" + UrlEncode(LanguageToTranslate) + "&q=" + UrlEncode(text) +
                            "&format=text";
    GetRequest(uri);
    return translated_;
}

std::string AutoTranslate::GetRequest(const std::string& uri) {
    translated_ = false;
    const HttpResponse response = engine_.Http().Get(uri);
    // This covers a request that did not complete; a completed one can still carry an error
    // status, which is judged below.
    if (!response.ok) {
        engine_.Logger().Error(Blank(": Error: " + response.error));
        failure_ = Blank("the request did not complete: " + response.error);
        return response.body;
    }
    engine_.Logger().Info(Blank("Received: " + response.body));
    const std::optional<std::string> translation = TranslationOfReply(response.body);
    // The status is judged before the parsed reply, so an error page that is not JSON is reported
    // by its status number.
    if (response.status < 200 || response.status > 299) {
        failure_ = "the service answered with status " + std::to_string(response.status);
        return response.body;
    }
    if (!translation) {
        failure_ = "the reply is not JSON holding data.translations[0].translatedText";
        return response.body;
    }
    // A service that echoes the key must not put it into a language file.
    webRequestResult = Blank(*translation);
    translated_ = true;
    engine_.Logger().Info(Blank("WebRequest" + webRequestResult));
    return response.body;
}

// Replaces each occurrence of either key with "[key]"; without loaded keys the text comes back
// unchanged.
std::string AutoTranslate::Blank(std::string text) const {
    if (!keys_) return text;
    for (const std::string* key : {&keys_->first, &keys_->second}) {
        // An empty second key must be skipped: find would match it at the same position forever
        // and the text would grow without end.
        if (key->empty()) continue;
        for (std::size_t at = text.find(*key); at != std::string::npos; at = text.find(*key, at)) {
            text.replace(at, key->size(), "[key]");
        }
    }
    return text;
}

void AutoTranslate::Register(Automation& console) {
    const std::string name = "AutoTranslate";
    console.StringField(name, "LanguageToTranslate", LanguageToTranslate);
    console.StringField(name, "manualText", manualText);
    console.StringField(name, "webRequestResult", webRequestResult);
    // The returned bool is dropped here; a success shows in webRequestResult.
    console.Op(name, "Request2", [this](const std::vector<std::string>&) { Request2(); });
}

}  // namespace wd
