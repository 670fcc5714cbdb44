#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// Value the player has been given that reaches its bank some frames later (collect icons still
// flying, a level's reward paid after its celebration, a race's reward paid after its results,
// a meal's energy paid after its reward row):
// the amounts owed are kept in the protected store from the step that took what the action cost,
// and each payment takes its part off in the step that pays it, so a kill in between loses none of
// it. What a killed run still owed is paid when the next play scene starts (CollectController).
// An account holds what is owed into one bank, whoever owes it.
class OwedCredits {
public:
    static constexpr std::string_view KEY_PREFIX = "Owed.";
    static constexpr const char* HORSESHOES = "Horseshoes";
    static constexpr const char* GEMS = "Gems";
    static constexpr const char* PLAYER_XP = "PlayerXP";
    // Horse XP and energy for the horse selected when they are paid.
    static constexpr const char* HORSE_XP = "HorseXP";
    static constexpr const char* ENERGY = "Energy";
    // Horse XP and energy for the horse of that stable slot.
    static std::string HorseXPOf(int slot) { return std::string(HORSE_XP) + "." + std::to_string(slot); }
    static std::string EnergyOf(int slot) { return std::string(ENERGY) + "." + std::to_string(slot); }
    static std::string FoodOf(int food) { return "Food." + std::to_string(food); }

    explicit OwedCredits(engine::prefs::ProtectedStore& store) : store(store) {}

    // Nothing for an amount of 0 or less.
    void Owe(std::string_view account, int amount);
    // Takes up to `amount` off the account and answers what was taken: what may be paid now.
    int Take(std::string_view account, int amount);
    // Takes everything the account holds.
    int TakeAll(std::string_view account) { return Take(account, Owed(account)); }
    int Owed(std::string_view account) const;
    // Every account that holds something, with what it holds.
    std::vector<std::pair<std::string, int>> Accounts() const;

private:
    std::string Key(std::string_view account) const { return std::string(KEY_PREFIX) + std::string(account); }

    engine::prefs::ProtectedStore& store;
};

}
