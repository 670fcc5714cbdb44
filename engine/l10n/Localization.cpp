/*
 * Loads JSON term data, keeps the current language and turns a term into the text to show. Loading
 * merges into languages_ and terms_, then ResolveCurrent settles the current language, as it also
 * does when a store is connected. The setters look a language up and hand it to Apply; Apply and
 * ResolveCurrent are where languageChanged_ is raised. The translation getters end in Shown, which
 * takes a text from Find, chooses its plural form, reverses it for a right-to-left language and
 * then fills in parameters. The current language is held by name but translations by code, so a
 * lookup goes through languages_.
 */
#include "engine/l10n/Localization.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine::l10n {

namespace {

// Tests Unicode blocks: the first range starts with Hebrew and Arabic, the other two hold
// presentation forms. Whatever lies outside, such as the digits 0 to 9 and brackets, counts as
// left-to-right in FixLine.
bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// One line: reversed as a whole, then every stretch without right-to-left letters is
// turned back, blanks at its ends excluded, so numbers and markers read as written.
void FixLine(std::u32string& line) {
    // With A and B standing for right-to-left letters, "AB 12" becomes "21 BA" here, and the loop
    // turns "21" back to give "12 BA".
    std::reverse(line.begin(), line.end());
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsRightToLeftLetter(line[i]) || IsBlank(line[i])) {
            ++i;
            continue;
        }
        // The stretch runs on over blanks up to the next right-to-left letter, so a phrase keeps
        // its word order; turned back word by word, "New York" would read "York New".
        std::size_t end = i;
        while (end < line.size() && !IsRightToLeftLetter(line[end])) ++end;
        // Blanks at the end separate the stretch from the next right-to-left word; turned with it,
        // they would land on its other side.
        std::size_t last = end;
        while (last > i && IsBlank(line[last - 1])) --last;
        std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(last));
        i = end;
    }
}

// The plural forms a counted text may hold, by their names in the Unicode plural rules.
constexpr std::array<std::string_view, 6> kPluralForms = {"zero", "one", "two", "few", "many", "other"};
constexpr std::string_view kOther = "other";
constexpr std::string_view kCountKey = "count";

bool IsPluralForm(std::string_view name) {
    return std::find(kPluralForms.begin(), kPluralForms.end(), name) != kPluralForms.end();
}

// A count as a parameter shows it: decimal digits, a sign, group separators; none for any
// other text (which then takes the "other" form).
std::optional<long long> CountOf(std::string_view text) {
    // "1,250" gives 1250 and "-3" gives -3, while "1.5", "3 apples" and a lone "-" give none.
    long long value = 0;
    bool digits = false;
    bool negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0) negative = true;
        else if (c == ',' && digits) continue;
        else if (c >= '0' && c <= '9') {
            // Checked before multiplying, because signed overflow is undefined: after
            // 922337203685477580 a 7 still fits and an 8 is refused. Negating a value within this
            // limit cannot overflow.
            if (value > (std::numeric_limits<long long>::max() - (c - '0')) / 10) return std::nullopt;
            value = value * 10 + (c - '0');
            digits = true;
        } else return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return negative ? -value : value;
}

// An empty file counts as read and gives an empty text, which LoadText then refuses because it is
// not JSON.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}

bool Localization::LoadFile(const std::filesystem::path& path) {
    std::string text;
    if (!ReadFile(path, text)) {
        Log::Error("l10n: cannot read the term file " + path.string() + "; its terms are missing");
        return false;
    }
    return LoadText(text, path.string());
}

bool Localization::LoadText(std::string_view json, std::string_view source) {
    const std::string where(source);
    // The last argument turns parse exceptions off, so malformed input comes back as a discarded
    // value instead.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("l10n: " + where + " is not a JSON object; none of its terms were loaded");
        return false;
    }
    // Changes go to copies until the end, so a return of false further down leaves languages_ and
    // terms_ untouched.
    std::vector<Language> languages = languages_;
    if (auto it = doc.find("languages"); it != doc.end()) {
        if (!it->is_array()) {
            Log::Error("l10n: " + where + ": \"languages\" is not a list; none of its terms were loaded");
            return false;
        }
        for (const auto& entry : *it) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("code") ||
                !entry["code"].is_string() || entry["name"].get<std::string>().empty() ||
                entry["code"].get<std::string>().empty()) {
                Log::Error("l10n: " + where + ": a language without \"name\" and \"code\" texts was skipped");
                continue;
            }
            Language language;
            language.name = entry["name"].get<std::string>();
            language.code = entry["code"].get<std::string>();
            if (auto e = entry.find("enabled"); e != entry.end() && e->is_boolean()) language.enabled = e->get<bool>();
            if (auto r = entry.find("rightToLeft"); r != entry.end() && r->is_boolean())
                language.rightToLeft = r->get<bool>();
            // A known name is replaced where it stands and keeps its place in the data order,
            // which decides fallbacks. Fields the later entry leaves out take their defaults, not
            // the earlier entry's values.
            auto known = std::find_if(languages.begin(), languages.end(),
                                      [&](const Language& l) { return l.name == language.name; });
            if (known != languages.end()) {
                *known = language;
                continue;
            }
            // Translations are stored by code, so two languages with one code would share their
            // texts, and FindLanguageByCode would reach just the first.
            auto sameCode = std::find_if(languages.begin(), languages.end(),
                                         [&](const Language& l) { return l.code == language.code; });
            if (sameCode != languages.end()) {
                Log::Error("l10n: " + where + ": language \"" + language.name + "\" has the code \"" + language.code +
                           "\" of \"" + sameCode->name + "\" and was skipped");
                continue;
            }
            languages.push_back(std::move(language));
        }
    }
    decltype(terms_) terms;
    if (auto it = doc.find("terms"); it != doc.end()) {
        if (!it->is_object()) {
            Log::Error("l10n: " + where + ": \"terms\" is not an object; none of its terms were loaded");
            return false;
        }
        for (const auto& [term, texts] : it->items()) {
            if (term.empty() || !texts.is_object()) {
                Log::Error("l10n: " + where + ": term \"" + term + "\" is not an object of texts by language code; skipped");
                continue;
            }
            // The entry is made before its texts are checked, so a term whose translations are all
            // skipped is still known and shows an empty text.
            auto& byCode = terms[term];
            for (const auto& [code, text] : texts.items()) {
                Text parsed;
                if (text.is_string()) {
                    // A plain text is stored as a lone "other" form, so plain and counted terms
                    // are read the same way.
                    parsed.forms.emplace(kOther, text.get<std::string>());
                } else if (text.is_object() && text.contains(std::string(kOther))) {
                    // One bad member drops the whole translation: a form that is not a string, or
                    // a name that is neither "count" nor a plural form.
                    bool good = true;
                    for (const auto& [name, form] : text.items()) {
                        if (!form.is_string()) good = false;
                        else if (name == kCountKey) parsed.countParameter = form.get<std::string>();
                        else if (IsPluralForm(name)) parsed.forms.emplace(name, form.get<std::string>());
                        else good = false;
                    }
                    if (!good) parsed.forms.clear();
                }
                if (parsed.forms.empty()) {
                    Log::Error("l10n: " + where + ": term \"" + term + "\" has a translation for \"" + code +
                               "\" that is neither a text nor texts by plural form with \"other\"; skipped");
                    continue;
                }
                byCode[code] = std::move(parsed);
            }
        }
    }
    // No return of false follows from here on. A repeated term is replaced whole: if it had "en"
    // and "de" and this source gives "en" alone, its "de" text is gone. ResolveCurrent comes last
    // because it reads both containers.
    languages_ = std::move(languages);
    for (auto& [term, texts] : terms) terms_[term] = std::move(texts);
    ResolveCurrent();
    return true;
}

bool Localization::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) {
        Log::Error("l10n: cannot list the term folder " + folder.string() + " (" + error.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting fixes which file comes later and so wins for a
    // repeated term.
    std::sort(files.begin(), files.end());
    bool ok = true;
    // LoadFile stands left of && so that the files after a failed one are still loaded.
    for (const auto& file : files) ok = LoadFile(file) && ok;
    return ok;
}

void Localization::ConnectStore(std::function<std::string()> recall, std::function<void(const std::string&)> remember) {
    recall_ = std::move(recall);
    remember_ = std::move(remember);
    // A language already set stays; otherwise the store is asked now.
    ResolveCurrent();
}

std::vector<std::string> Localization::EnabledLanguageNames() const {
    std::vector<std::string> names;
    for (const auto& l : languages_)
        if (Offered(l)) names.push_back(l.name);
    return names;
}

bool Localization::Offered(const Language& language) const {
    if (!language.enabled) return false;
    return std::any_of(terms_.begin(), terms_.end(),
                       [&](const auto& term) { return term.second.find(language.code) != term.second.end(); });
}

// The pointer leads into languages_, which a successful load replaces, so do not keep it across
// one.
const Language* Localization::FindLanguage(std::string_view name) const {
    for (const auto& l : languages_)
        if (l.name == name) return &l;
    return nullptr;
}

const Language* Localization::FindLanguageByCode(std::string_view code) const {
    for (const auto& l : languages_)
        if (l.code == code) return &l;
    return nullptr;
}

std::string Localization::CurrentLanguageCode() const {
    const Language* l = FindLanguage(current_);
    return l ? l->code : std::string();
}

bool Localization::SetLanguageAndCode(std::string_view name, std::string_view code, bool remember, bool force) {
    const Language* language = FindLanguage(name);
    // The code counts only when the name is unknown: "Deutsch" with "de" finds a language the data
    // calls "German" with the code "de".
    if (!language) language = FindLanguageByCode(code);
    if (!language) {
        Log::Warning("l10n: no language \"" + std::string(name) + "\" (\"" + std::string(code) +
                     "\") in the data; the language stays " + current_);
        return false;
    }
    return Apply(*language, remember, force);
}

bool Localization::SetLanguage(std::string_view name, bool remember, bool force) {
    const Language* language = FindLanguage(name);
    if (!language) {
        Log::Warning("l10n: no language \"" + std::string(name) + "\" in the data; the language stays " + current_);
        return false;
    }
    return Apply(*language, remember, force);
}

bool Localization::SetLanguageByCode(std::string_view code, bool remember, bool force) {
    const Language* language = FindLanguageByCode(code);
    if (!language) {
        Log::Warning("l10n: no language with code \"" + std::string(code) + "\" in the data; the language stays " +
                     current_);
        return false;
    }
    return Apply(*language, remember, force);
}

bool Localization::Apply(const Language& language, bool remember, bool force) {
    // This and the store come before the check for the same language: picking the one that was
    // showing as a mere fallback returns false and raises nothing, yet it is remembered and later
    // loads keep it.
    chosen_ = true;
    if (remember && remember_) remember_(language.name);
    if (language.name == current_ && !force) return false;
    current_ = language.name;
    // Raised after current_ is set, so listeners that translate at once read the new language.
    languageChanged_.Raise();
    return true;
}

void Localization::ResolveCurrent() {
    std::string next;
    if (chosen_ && FindLanguage(current_)) {
        next = current_;
    } else if (std::string stored = recall_ ? recall_() : std::string(); !stored.empty() && FindLanguage(stored)) {
        next = stored;
        // From here on the stored language counts as chosen, and later loads keep it without
        // asking the store again.
        chosen_ = true;
    } else {
        // chosen_ stays false, so a later load may still move to the remembered language once the
        // data has it, or to an earlier language that has gained texts.
        auto first = std::find_if(languages_.begin(), languages_.end(), [this](const Language& l) { return Offered(l); });
        if (first != languages_.end()) next = first->name;
    }
    if (next == current_) return;
    current_ = next;
    languageChanged_.Raise();
}

bool Localization::HasTerm(std::string_view term) const { return terms_.find(std::string(term)) != terms_.end(); }

std::vector<std::string> Localization::Terms() const {
    std::vector<std::string> names;
    names.reserve(terms_.size());
    for (const auto& [term, texts] : terms_) names.push_back(term);
    std::sort(names.begin(), names.end());
    return names;
}

// at() throws without an "other" form; LoadText keeps that from happening by refusing such
// translations.
const std::string& Localization::Text::Form(std::string_view form) const {
    auto it = forms.find(std::string(form));
    return it != forms.end() ? it->second : forms.at(std::string(kOther));
}

std::optional<std::string> Localization::GetTranslation(std::string_view term) const {
    return GetTranslation(term, current_);
}

std::optional<std::string> Localization::GetTranslation(std::string_view term, std::string_view languageName) const {
    return Shown(term, languageName, std::nullopt, nullptr);
}

std::optional<std::string> Localization::GetTranslation(std::string_view term, long long count) const {
    return Shown(term, current_, count, nullptr);
}

std::optional<std::string> Localization::Translate(std::string_view term, const std::vector<Parameter>& parameters) const {
    return Shown(term, current_, std::nullopt, &parameters);
}

const Localization::Text* Localization::Find(std::string_view term, std::string_view languageName,
                                             const Language*& textLanguage) const {
    auto it = terms_.find(std::string(term));
    if (it == terms_.end()) return nullptr;
    const auto& texts = it->second;
    auto textIn = [&](const Language& language) -> const Text* {
        auto own = texts.find(language.code);
        // An empty text counts as missing, so the search goes on to another language.
        if (own == texts.end() || own->second.Form(kOther).empty()) return nullptr;
        textLanguage = &language;
        return &own->second;
    };
    if (const Language* language = FindLanguage(languageName))
        if (const Text* own = textIn(*language)) return own;
    // Disabled languages take part too. A language name that is empty or unknown comes straight
    // here.
    for (const Language& language : languages_)
        if (const Text* other = textIn(language)) return other;
    return nullptr;
}

std::optional<std::string> Localization::Shown(std::string_view term, std::string_view languageName,
                                               std::optional<long long> count, const std::vector<Parameter>* parameters) const {
    // Absent means an unknown term; a known term without any usable text gives an empty string.
    if (!HasTerm(term)) return std::nullopt;
    const Language* textLanguage = nullptr;
    const Text* text = Find(term, languageName, textLanguage);
    if (!text) return std::string();
    // A count passed in wins. A count parameter that is not given or is no number leaves count
    // empty, which selects "other".
    if (!count && parameters && !text->countParameter.empty()) {
        auto counted = std::find_if(parameters->begin(), parameters->end(),
                                    [&](const Parameter& p) { return p.name == text->countParameter; });
        if (counted != parameters->end()) count = CountOf(counted->value);
    }
    // The plural rule is that of the language the text is in, which after a fallback is not the
    // one asked for. Find sets textLanguage whenever it returns a text.
    std::string shown = count ? text->Form(PluralForm(textLanguage->code, *count)) : text->Form(kOther);
    // Reversal goes by the language asked for; a fallback text in Latin letters without blanks at
    // its ends comes back unchanged.
    if (const Language* language = FindLanguage(languageName); language && language->rightToLeft)
        shown = FixRightToLeft(shown);
    // Parameters go in after the reversal, so their values appear exactly as given.
    return parameters ? ApplyParameters(shown, *parameters) : shown;
}

// 0 and -1 take "other" as well. Text::Form replaces a form the translation lacks by "other", so a
// rule may name forms that some texts leave out.
std::string_view Localization::PluralForm(std::string_view, long long count) {
    // Languages with more forms (or other rules) get a case of their own here.
    return count == 1 ? "one" : kOther;
}

std::string Localization::ApplyParameters(std::string_view text, const std::vector<Parameter>& parameters) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // In "Farm {[QUANTITY]} apples" open is 5 and close is 15, so the name is the 8 characters
        // from 7 and the search resumes at 17. A marker that is never closed is copied as it
        // stands.
        const std::size_t open = text.find("{[", i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find("]}", open + 2);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 2, close - open - 2);
        // The first parameter of a name wins. Inserted values are not searched again, so a marker
        // inside a value stays as text.
        auto given = std::find_if(parameters.begin(), parameters.end(), [&](const Parameter& p) { return p.name == name; });
        if (given != parameters.end()) out += given->value;
        else out.append(text.substr(open, close + 2 - open));
        i = close + 2;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

std::string Localization::FixRightToLeft(std::string_view text) {
    // Reversing works on code points; reversing UTF-8 bytes would break letters of more than one
    // byte.
    std::u32string all = Utf8::Decode(text);
    std::u32string out;
    out.reserve(all.size());
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = start;
        while (end < all.size() && all[end] != U'\n' && all[end] != U'\r') ++end;
        std::u32string line = all.substr(start, end - start);
        FixLine(line);
        out += line;
        if (end >= all.size()) break;
        // Breaks are copied between the reversed lines, so the lines keep their order; "\r\n"
        // passes as two breaks around an empty line.
        out.push_back(all[end]);
        start = end + 1;
    }
    return Utf8::Encode(out);
}

}
