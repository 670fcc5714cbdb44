/*
 * Takes a snapshot of what the stores hold of a player's goods, carries it through JSON, and
 * compares two snapshots or words their difference. Comparison and wording pad arrays in the same
 * way, so the text of changes is empty exactly when the snapshots are equal. A new field has to be
 * added to the reading, both JSON directions, the comparison and the wording alike, or it is lost
 * on one of these paths.
 */
#include "tests/crawler/Banks.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/EnergyBank.h"
#include "horses/feeding/FoodBank.h"
#include "mainscene/stables/StablesModel.h"

#include <engine/core/Runtime.h>
#include <engine/prefs/ArrayStore.h>
#include <engine/prefs/ProtectedStore.h>

#include <algorithm>
#include <utility>

namespace crawler {

namespace {

using QuillmoorGames::Stallwend::CurrencyBank;
using QuillmoorGames::Stallwend::EnergyBank;
using QuillmoorGames::Stallwend::FoodBank;
using QuillmoorGames::Stallwend::MainScene::StablesModel;

// The two arrays as long as the longer, the missing values zeros.
std::pair<std::vector<int>, std::vector<int>> Padded(std::vector<int> a, std::vector<int> b) {
    const std::size_t length = std::max(a.size(), b.size());
    a.resize(length, 0);
    b.resize(length, 0);
    return {a, b};
}

bool Same(const std::vector<int>& a, const std::vector<int>& b) {
    // An empty array thus equals {0, 0}, while {5} and {0, 5} differ, as positions count.
    const auto [left, right] = Padded(a, b);
    return left == right;
}

std::string Listed(const std::vector<int>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

}

// Reads the stores rather than the bank objects, so a change shows here once it has been stored.
Banks Banks::Of(engine::Runtime& runtime) {
    Banks banks;
    const auto& stored = runtime.GetProtectedPrefs();
    const auto& arrays = runtime.GetArrayPrefs();
    banks.horseshoes = stored.GetInt(CurrencyBank::HORSESHOES_KEY);
    banks.gems = stored.GetInt(CurrencyBank::GEMS_KEY);
    banks.food = arrays.GetIntArray(FoodBank::FOOD_STORAGE_KEY);
    banks.energy = arrays.GetIntArray(EnergyBank::ENERGY_KEY);
    banks.horses = arrays.GetIntArray(StablesModel::STABLE_HORSES_KEY);
    return banks;
}

nlohmann::json Banks::Json() const {
    return {{"horseshoes", horseshoes}, {"gems", gems}, {"food", food}, {"energy", energy}, {"horses", horses}};
}

Banks Banks::FromJson(const nlohmann::json& j) {
    Banks banks;
    // A missing key or a value of the wrong type throws, so no half-filled snapshot is returned;
    // the names must match those written by Json.
    banks.horseshoes = j.at("horseshoes").get<int>();
    banks.gems = j.at("gems").get<int>();
    banks.food = j.at("food").get<std::vector<int>>();
    banks.energy = j.at("energy").get<std::vector<int>>();
    banks.horses = j.at("horses").get<std::vector<int>>();
    return banks;
}

bool Banks::operator==(const Banks& other) const {
    return horseshoes == other.horseshoes && gems == other.gems && Same(food, other.food) &&
           Same(energy, other.energy) && Same(horses, other.horses);
}

std::string Banks::ChangesFrom(const Banks& before) const {
    std::string changes;
    const auto add = [&](const char* what, const std::string& from, const std::string& to) {
        // The comma goes before each entry but the first, and equal texts add nothing.
        if (from != to) changes += (changes.empty() ? "" : ", ") + std::string(what) + " " + from + " to " + to;
    };
    const auto addList = [&](const char* what, const std::vector<int>& from, const std::vector<int>& to) {
        // Both sides are listed at the same length: {5} becoming {5, 2} reads "[5,0] to [5,2]",
        // and {5} becoming {5, 0} is no change.
        const auto [was, is] = Padded(from, to);
        add(what, Listed(was), Listed(is));
    };
    add("horseshoes", std::to_string(before.horseshoes), std::to_string(horseshoes));
    add("gems", std::to_string(before.gems), std::to_string(gems));
    addList("food", before.food, food);
    addList("energy", before.energy, energy);
    addList("horses in the stables", before.horses, horses);
    return changes;
}

}
