#pragma once

#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::l10n {

struct Language {
    std::string name; // "English", as the game names it
    std::string code; // "en"
    bool enabled = true;
    bool rightToLeft = false;
};

// A named value that a translation inserts where it says {[NAME]}.
struct Parameter {
    std::string name;
    std::string value;
};

// The localisation data of one runtime (reach it as rt.Single<Localization>()): the
// languages in data order, the terms with one translation per language, the current
// language and the event that makes every shown term translate again.
//
// Data files are JSON; several files merge (each later issue ships its own terms):
//   {"languages": [{"name": "English", "code": "en", "enabled": true, "rightToLeft": false}],
//    "terms": {"Chat_joined": {"en": "joined the room", "de": "..."}}}
// A translation is keyed by its language's code. "enabled" defaults to true and
// "rightToLeft" to false. A language is known by its name; a later file may add
// languages and terms, and a term it repeats takes the later file's translations.
//
// A counted term has one text per plural form of the language instead of one text, keyed by
// the form's name in the Unicode plural rules ("zero", "one", "two", "few", "many", "other"),
// and may name the parameter whose number chooses the form:
//   "Quest_FarmApple": {"en": {"count": "QUANTITY", "one": "Farm {[QUANTITY]} apple",
//                               "other": "Farm {[QUANTITY]} apples"}}
// "other" must be there: it is the form of a number the language has no other form for, and
// of a count that is no number. Each language's rule picks the form (PluralForm).
class Localization {
public:
    // Merges a data file (or its text). A file that cannot be read or parsed changes
    // nothing and returns false; a bad entry is skipped. Problems are logged with the
    // source's name.
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(std::string_view json, std::string_view source);
    // Every *.json file of the folder, in file-name order; false when any failed.
    bool LoadFolder(const std::filesystem::path& folder);

    // Where the current language is remembered across launches (the plain store).
    // recall returns the remembered name, or empty for none. Connecting applies the
    // remembered language at once when the data knows it.
    void ConnectStore(std::function<std::string()> recall, std::function<void(const std::string&)> remember);
    static constexpr std::string_view kStoredLanguageKey = "CurrentLanguage";

    const std::vector<Language>& Languages() const { return languages_; }
    // The languages a player may choose, in data order: those the data enables and holds texts
    // in. A language listed without a single text would read as the fallback language.
    std::vector<std::string> EnabledLanguageNames() const;
    const Language* FindLanguage(std::string_view name) const;
    const Language* FindLanguageByCode(std::string_view code) const;

    // The current language: the one set last, else the remembered one, else the first
    // language of EnabledLanguageNames. Empty while the data has no enabled language.
    const std::string& CurrentLanguage() const { return current_; }
    std::string CurrentLanguageCode() const;

    // Sets the language; remember writes it to the store. Nothing happens (and false is
    // returned) for a language the data does not have, or, unless force, when it is the
    // current one already. A change raises LanguageChanged.
    bool SetLanguageAndCode(std::string_view name, std::string_view code, bool remember = true, bool force = false);
    bool SetLanguage(std::string_view name, bool remember = true, bool force = false);
    bool SetLanguageByCode(std::string_view code, bool remember = true, bool force = false);

    // Raised after the current language changed; the term components translate again.
    Event<>& LanguageChanged() { return languageChanged_; }

    bool HasTerm(std::string_view term) const;
    std::vector<std::string> Terms() const;
    // The term's text in the current language, or in the named one; a term with no text
    // for that language falls back to the first language in data order that has one.
    // Right-to-left languages come back in display order. Absent when the term is unknown.
    // A counted term gives its form for the count, or its "other" form without one.
    std::optional<std::string> GetTranslation(std::string_view term) const;
    std::optional<std::string> GetTranslation(std::string_view term, std::string_view languageName) const;
    std::optional<std::string> GetTranslation(std::string_view term, long long count) const;
    // The term's text in the current language with the parameters filled in; a counted term
    // that names its count parameter takes the form for that parameter's number.
    std::optional<std::string> Translate(std::string_view term, const std::vector<Parameter>& parameters) const;

    // The plural form of a number in a language, by the language's code: English and every
    // language without a rule of its own here have "one" for 1 and "other" for the rest.
    static std::string_view PluralForm(std::string_view languageCode, long long count);

    // Writes each parameter's value where the text says {[name]}; names not given stay.
    static std::string ApplyParameters(std::string_view text, const std::vector<Parameter>& parameters);
    // Reverses right-to-left text into display order, line by line, keeping runs of
    // left-to-right characters (digits, Latin words, {[NAME]} markers) readable.
    static std::string FixRightToLeft(std::string_view text);

private:
    // One language's translation of a term: its texts by plural form ("other" alone for a
    // term that is not counted) and the parameter that counts, if any.
    struct Text {
        std::unordered_map<std::string, std::string> forms;
        std::string countParameter;
        const std::string& Form(std::string_view form) const;
    };

    void ResolveCurrent();
    bool Offered(const Language& language) const;
    bool Apply(const Language& language, bool remember, bool force);
    // The text a language shows for the term (its own, else the first in data order), with
    // the language the text is in; none for an unknown term or one without any text.
    const Text* Find(std::string_view term, std::string_view languageName, const Language*& textLanguage) const;
    std::optional<std::string> Shown(std::string_view term, std::string_view languageName, std::optional<long long> count,
                                     const std::vector<Parameter>* parameters) const;

    std::vector<Language> languages_;
    // Term -> language code -> text.
    std::unordered_map<std::string, std::unordered_map<std::string, Text>> terms_;
    std::string current_;
    bool chosen_ = false; // set by SetLanguage or the store, not by the fallback
    std::function<std::string()> recall_;
    std::function<void(const std::string&)> remember_;
    Event<> languageChanged_;
};

}
