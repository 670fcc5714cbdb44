#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace engine::prefs {
class PlainStore;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The horse level-ups the player has still to see through, kept in the store from the step that
// earned them, so that no scene's end, lost server or kill takes one away: each horse's panel,
// until it is answered (Later or the claim), then the prize draw its claim asked for, until that
// horse's draw opens. Each is a line of stable slots (an int array), first come first shown, a
// horse at most once in each; a stored slot outside 0..19 reads as none.
class HorseLevelUpDue {
public:
    static constexpr const char* PANEL_KEY = "HorseLevelUpDue";
    static constexpr const char* PRIZE_KEY = "HorseLevelUpPrizeDue";

    explicit HorseLevelUpDue(engine::prefs::PlainStore& store) : store(store) {}

    // The horse of the slot reached a new level: its panel is due, behind those due before. A
    // slot outside 0..19 changes nothing.
    void LevelUp(int slot);
    // The slot whose panel comes next; none when none is due.
    std::optional<int> Panel() const;
    // The slot's panel was answered by its Later.
    void Answered(int slot);
    // The slot's panel was answered by its claim: its prize draw is due instead, in one step.
    void Claimed(int slot);
    // The slot whose draw comes next.
    std::optional<int> Prize() const;
    bool PrizeDue(int slot) const;
    // A draw of the slot's horse opened: a prize due for it is seen.
    void PrizeShown(int slot);
    // Drops the panels and draws due for the slots the test names (a horse sold meanwhile).
    void DropWhere(const std::function<bool(int slot)>& gone);

private:
    // The line under the key, range-checked, each slot once.
    std::vector<int> Line(const char* key) const;
    // The slot joins the end of the line, unless it is outside 0..19 or already in it.
    void Append(const char* key, int slot);
    // An empty line leaves no key.
    void Put(const char* key, const std::vector<int>& line);

    engine::prefs::PlainStore& store;
};

}
