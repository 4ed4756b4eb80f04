// Texts of single widgets, looked up by key: the LanguagesController (carried
// by the scene's object "Translator") and the TextTranslators attached to the
// text objects it translates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wd {

class Automation;
class Engine;
class LanguagesController;
class LanguagesManager1;
class Object;

// The key of one text widget's text. It belongs to the object it is attached
// to and translates that object's text widget with the LanguagesController
// that attached it.
class TextTranslator {
public:
    TextTranslator(Engine& engine, Object& object, LanguagesController& controller);

    std::string key;  // the language-file key of the widget's text
    LanguagesController* languagesController;  // the one that attached it

    // Sets the object's text to the text under `key`; when no language file
    // holds the key, to its last English text (its scene text before any). An
    // object without a text widget gets the error line "NAME" followed by its
    // name and is left as it is.
    void ApplyTranslation();

    Object& Owner() const { return object_; }

private:
    Engine& engine_;
    Object& object_;
    std::string englishText_;  // the last English text, first the text it was attached with
};

class LanguagesController {
public:
    explicit LanguagesController(Engine& engine);

    // The objects whose text is translated by key; the wiring attaches a
    // TextTranslator to each before listing it.
    std::vector<Object*> TextToTranslate;
    LanguagesManager1* languagesManager = nullptr;  // linked by the scene (scene/links.cpp)

    // The text under `key`, from languagesManager.
    std::optional<std::string> GetTraduction(const std::string& key);

    // Attaches a TextTranslator to `object`, translating with this
    // controller (an object has at most one: attaching again returns the one
    // it has).
    TextTranslator& Attach(Object& object);
    // The TextTranslator attached to `object`, or null.
    TextTranslator* TranslatorOf(const Object* object) const;

    // TextToTranslate (read-only, as object paths with their keys) and the
    // reference languagesManager.
    void Register(Automation& console);

private:
    Engine& engine_;
    std::vector<std::unique_ptr<TextTranslator>> translators_;
};

}  // namespace wd
