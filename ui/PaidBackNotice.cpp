/*
 * Keeps the list of repaid amounts as one string in the plain store and words it for the toast.
 * Note merges new payments into that string, Untold tests only whether its key exists, Text
 * parses, sorts and translates it, and Told deletes the key. Parse must therefore read exactly
 * what Note writes.
 */
#include "ui/PaidBackNotice.h"

#include "core/banks/OwedCredits.h"
#include "core/banks/SaturatingAdd.h"
#include "core/tables/FoodType.h"

#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PlainStore.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace QuillmoorGames::Stallwend {

namespace {

using Amounts = std::vector<std::pair<std::string, int>>;

// Stored as "account=amount" entries, each followed by a ";".
Amounts Parse(const std::string& stored) {
    Amounts amounts;
    for (std::size_t at = 0; at < stored.size();) {
        // A last entry without its ";" runs to the end of the string. In
        // "Energy.0=12;HorseXP.3=40;" the first entry ends at 11 and the next begins at 12.
        const std::size_t end = std::min(stored.find(';', at), stored.size());
        const std::string entry = stored.substr(at, end - at);
        const std::size_t equals = entry.find('=');
        int amount = 0;
        if (equals != std::string::npos) {
            const char* from = entry.data() + equals + 1;
            const char* to = entry.data() + entry.size();
            // Entries with no digits, trailing characters or an amount of 0 or less are skipped. A
            // number too large for int leaves amount at 0 and is skipped too.
            if (std::from_chars(from, to, amount).ptr == to && from != to && amount > 0)
                amounts.emplace_back(entry.substr(0, equals), amount);
        }
        at = end + 1;
    }
    return amounts;
}

// The term that words an amount of the account; none for an account no bank takes. Horse XP
// and energy owed to a stable's horse read as those owed to the selected one.
const char* AmountTerm(const std::string& account) {
    // The dot is part of the match, so "Energy.0" counts as energy but "Energy0" does not.
    const auto is = [&](const std::string& kind) { return account == kind || account.starts_with(kind + "."); };
    if (account == OwedCredits::HORSESHOES) return "PaidBack_Horseshoes";
    if (account == OwedCredits::GEMS) return "PaidBack_Gems";
    if (account == OwedCredits::PLAYER_XP) return "PaidBack_PlayerXP";
    if (is(OwedCredits::HORSE_XP)) return "PaidBack_HorseXP";
    if (is(OwedCredits::ENERGY)) return "PaidBack_Energy";
    // Indexed by the number given to FoodOf, so the terms must stand in that order.
    static constexpr const char* foods[NumFoodTypes] = {"PaidBack_Apples", "PaidBack_Carrots", "PaidBack_Bananas",
                                                        "PaidBack_Pumpkins", "PaidBack_Watermelons"};
    for (int food = 0; food < NumFoodTypes; ++food)
        if (account == OwedCredits::FoodOf(food)) return foods[food];
    return nullptr;
}

// The order the toast names them in: the currencies first, as the counters stand.
int Rank(const std::string& account) {
    static const char* const order[] = {OwedCredits::HORSESHOES, OwedCredits::GEMS, OwedCredits::PLAYER_XP,
                                        OwedCredits::HORSE_XP, OwedCredits::ENERGY};
    const int kinds = static_cast<int>(std::size(order));
    for (int i = 0; i < kinds; ++i)
        if (account == order[i] || account.starts_with(std::string(order[i]) + ".")) return i;
    // Accounts outside the list, such as foods, rank last; the stable sort in Text keeps them in
    // stored order.
    return kinds;
}

}

void PaidBackNotice::Note(engine::prefs::PlainStore& store, const Amounts& paid) {
    Amounts amounts = Parse(store.GetString(UNTOLD_KEY));
    for (const auto& payment : paid) {
        if (payment.second <= 0 || !AmountTerm(payment.first)) continue;
        auto held =
            std::find_if(amounts.begin(), amounts.end(), [&](const auto& a) { return a.first == payment.first; });
        // An account appears once in the string: 300 still untold and 25 paid now become a single
        // entry of 325.
        if (held == amounts.end())
            amounts.push_back(payment);
        else
            held->second = SaturatingAdd(held->second, payment.second);
    }
    // Writing an empty string would create the key, and Untold would then report a notice with
    // nothing in it.
    if (amounts.empty()) return;
    std::string stored;
    for (const auto& [account, amount] : amounts) stored += account + "=" + std::to_string(amount) + ";";
    store.SetString(UNTOLD_KEY, stored);
}

bool PaidBackNotice::Untold(const engine::prefs::PlainStore& store) { return store.HasKey(UNTOLD_KEY); }

std::optional<std::string> PaidBackNotice::Text(engine::Runtime& runtime) {
    Amounts amounts = Parse(runtime.GetPrefs().GetString(UNTOLD_KEY));
    std::stable_sort(amounts.begin(), amounts.end(), [](const auto& a, const auto& b) { return Rank(a.first) < Rank(b.first); });
    const auto& localization = runtime.Single<engine::l10n::Localization>();
    const auto translated = [&](const char* term, const std::vector<engine::l10n::Parameter>& parameters) {
        // A term without a translation is shown as the term itself.
        return localization.Translate(term, parameters).value_or(term);
    };
    std::vector<std::string> parts;
    for (const auto& [account, amount] : amounts)
        if (const char* term = AmountTerm(account)) parts.push_back(translated(term, {{AMOUNT_PARAMETER, std::to_string(amount)}}));
    if (parts.empty()) return std::nullopt;
    std::string list = parts.front();
    // Commas join the parts except before the last, where the translated "and" stands. No spaces
    // are added around it, so the translation must bring its own.
    for (std::size_t i = 1; i < parts.size(); ++i) list += (i + 1 == parts.size() ? translated(AND_TERM, {}) : ", ") + parts[i];
    return translated(TERM, {{AMOUNTS_PARAMETER, list}});
}

void PaidBackNotice::Told(engine::prefs::PlainStore& store) { store.DeleteKey(UNTOLD_KEY); }

}
