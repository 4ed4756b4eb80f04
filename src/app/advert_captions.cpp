/*
 * Works out the texts and the picture that go with an advert on screen, in the player's language.
 * CaptionsFor reads the selected language, gets its words from the AdvertWords cache and looks up
 * each caption by key, with an English text or the advert's own title as the fallback.
 */
#include "app/advert_captions.h"

#include <cmath>
#include <map>
#include <optional>

#include "localisation/languages_manager.h"
#include "platform/engine.h"

namespace wd {

namespace {

std::string Word(const std::map<std::string, std::string>& words, const std::string& key, std::string fallback) {
    const auto found = words.find(key);
    return found != words.end() ? found->second : fallback;
}

// Banner pictures carry their language in their name ("..._en"); the same
// picture in the player's language, when the media have it.
std::string PictureIn(Engine& engine, const std::string& picture, const std::string& language) {
    const std::string english = "_en";
    // The length test comes first because the subtraction below would wrap round for a name
    // shorter than the suffix, and compare would throw.
    if (language == "en" || picture.size() <= english.size() ||
        picture.compare(picture.size() - english.size(), english.size(), english) != 0) {
        return picture;
    }
    // With language "de", "sale_en" becomes "sale_de".
    const std::string own = picture.substr(0, picture.size() - english.size()) + "_" + language;
    return engine.Media().FindPicture(own) != nullptr ? own : picture;
}

}  // namespace

const std::map<std::string, std::string>& AdvertWords::For(Engine& engine, const std::string& language) {
    // The reference returned is to the cache's own map, whose contents change when another
    // language is asked for.
    if (read_ && language == language_) return words_;
    words_.clear();
    if (const std::optional<std::string> text = engine.Files().LoadText("Languages/" + language)) {
        // emplace keeps the first value when a key is repeated.
        for (const LanguageEntry& entry : ReadLanguageEntries(*text)) words_.emplace(entry.key, entry.value);
    }
    language_ = language;
    // Set even when the file could not be loaded: the empty map is then kept, the fallbacks serve,
    // and the file is not tried again on each call.
    read_ = true;
    return words_;
}

AdvertCaptions CaptionsFor(Engine& engine, const AdvertOnScreen& advert, AdvertWords& cache) {
    const std::string language = SelectedLanguage(engine.Store());
    const std::map<std::string, std::string>& words = cache.For(engine, language);
    const bool video = advert.kind == AdKind::RewardedVideo;
    AdvertCaptions captions;
    captions.title = Word(words, "ADVERTTITLE" + std::to_string(advert.number), advert.advert.title);
    captions.label = video ? Word(words, "ADVERTVIDEOLABEL", "Advert - watch to the end for the bonus")
                           : Word(words, "ADVERTLABEL", "Advert");
    if (video) {
        // Rounded up, so 4.2 seconds show as 5 and the earned text waits until no time is left.
        const int left = static_cast<int>(std::ceil(advert.secondsLeft));
        if (left > 0) {
            std::string countdown = Word(words, "ADVERTBONUSIN", "Bonus in {0} s");
            const std::size_t at = countdown.find("{0}");
            // The 3 is the length of "{0}"; a translation without the mark is shown as it stands.
            if (at != std::string::npos) countdown.replace(at, 3, std::to_string(left));
            captions.countdown = countdown;
        } else {
            captions.countdown = Word(words, "ADVERTBONUSEARNED", "Bonus earned");
        }
    }
    captions.picture = PictureIn(engine, advert.advert.picture, language);
    return captions;
}

}  // namespace wd
