/*
 * Translates single text widgets by key: an attached translator holds the key, and applying it
 * writes the text found into the object's widget. The lookup runs from the translator through its
 * controller to the language manager, which must be linked before the first lookup because the
 * pointer is used without a test. A translator keeps references to its object and controller, so
 * both must outlive it.
 */
#include "localisation/languages_controller.h"

#include "localisation/languages_manager.h"
#include "platform/automation.h"
#include "platform/engine.h"

namespace wd {

TextTranslator::TextTranslator(Engine& engine, Object& object, LanguagesController& controller)
    : languagesController(&controller), engine_(engine), object_(object) {
    if (const Text* text = object.GetText()) englishText_ = text->text;
}

void TextTranslator::ApplyTranslation() {
    Text* text = object_.GetText();
    if (text == nullptr) {
        engine_.Logger().Error("NAME" + object_.Name());
        return;
    }
    // The lookup itself falls back to the English file, so the else branch means that no loaded
    // dictionary holds the key.
    if (std::optional<std::string> found = languagesController->GetTraduction(key)) {
        // Copied before the next line moves the string out of `found`.
        if (languagesController->languagesManager->InEnglish()) englishText_ = *found;
        text->text = std::move(*found);
    } else {
        text->text = englishText_;
    }
}

LanguagesController::LanguagesController(Engine& engine) : engine_(engine) {}

std::optional<std::string> LanguagesController::GetTraduction(const std::string& key) {
    return languagesManager->GetTraduction(key);
}

TextTranslator& LanguagesController::Attach(Object& object) {
    if (TextTranslator* attached = TranslatorOf(&object)) return *attached;
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    translators_.push_back(std::make_unique<TextTranslator>(engine_, object, *this));
    return *translators_.back();
}

TextTranslator* LanguagesController::TranslatorOf(const Object* object) const {
    for (const std::unique_ptr<TextTranslator>& translator : translators_) {
        if (&translator->Owner() == object) return translator.get();
    }
    return nullptr;
}

void LanguagesController::Register(Automation& console) {
    const std::string name = "LanguagesController";
    console.Reference(name, "languagesManager", languagesManager, "LanguagesManager1");
    console.Field(name, "TextToTranslate", [this] {
        Json list = Json::array();
        for (const Object* object : TextToTranslate) {
            // Relies on a translator being attached to every listed object.
            list.push_back({{"object", object->Path()}, {"key", TranslatorOf(object)->key}});
        }
        return list;
    });
}

}  // namespace wd
