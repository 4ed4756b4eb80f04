#include "localisation/languages_controller.h"

#include "localisation/languages_manager.h"
#include "platform/automation.h"
#include "platform/engine.h"

namespace wd {

TextTranslator::TextTranslator(Engine& engine, Object& object) : engine_(engine), object_(object) {}

void TextTranslator::ApplyTranslation() {
    Text* text = object_.GetText();
    if (text == nullptr) {
        engine_.Logger().Error("NAME" + object_.Name());
        return;
    }
    if (languagesController == nullptr) {
        engine_.Logger().Error("The text of " + object_.Path() + " (key [" + key +
                               "]) has no LanguagesController to translate it");
        return;
    }
    text->text = languagesController->GetTraduction(key).value_or("");
}

LanguagesController::LanguagesController(Engine& engine) : engine_(engine) {}

std::optional<std::string> LanguagesController::GetTraduction(const std::string& key) {
    if (languagesManager == nullptr) {
        engine_.Logger().Error("The LanguagesController has no LanguagesManager1: no text for [" +
                               key + "]");
        return std::nullopt;
    }
    return languagesManager->GetTraduction(key);
}

TextTranslator& LanguagesController::Attach(Object& object) {
    if (TextTranslator* attached = TranslatorOf(&object)) return *attached;
    translators_.push_back(std::make_unique<TextTranslator>(engine_, object));
    return *translators_.back();
}

TextTranslator* LanguagesController::TranslatorOf(const Object* object) const {
    for (const std::unique_ptr<TextTranslator>& translator : translators_) {
        if (&translator->Owner() == object) return translator.get();
    }
    return nullptr;
}

void LanguagesController::Register(Automation& console) {
    console.Field("LanguagesController", "TextToTranslate", [this] {
        Json list = Json::array();
        for (const Object* object : TextToTranslate) {
            if (object == nullptr) {
                list.push_back(nullptr);
                continue;
            }
            const TextTranslator* translator = TranslatorOf(object);
            list.push_back({{"object", object->Path()},
                            {"key", translator != nullptr ? Json(translator->key) : Json(nullptr)}});
        }
        return list;
    });
}

}  // namespace wd
