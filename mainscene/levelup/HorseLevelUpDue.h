#pragma once

#include <optional>

namespace engine::prefs {
class PlainStore;
}

namespace QuillmoorGames::Stallwend::MainScene {

// A horse's level-up that the player has still to see through, kept in the store from the step
// that earned it, so that no scene's end, lost server or kill takes it away: its panel, until the
// panel is answered (Later or the claim), then the prize draw the claim asked for, until that
// horse's draw opens. One of each is kept; a later level-up takes the place of an earlier one.
class HorseLevelUpDue {
public:
    static constexpr const char* PANEL_KEY = "HorseLevelUpDue";
    static constexpr const char* PRIZE_KEY = "HorseLevelUpPrizeDue";

    explicit HorseLevelUpDue(engine::prefs::PlainStore& store) : store(store) {}

    // The horse of the slot reached a new level: its panel is due. A slot outside 0..19 changes
    // nothing.
    void LevelUp(int slot);
    // The slot whose panel is due; none when none is, or the stored slot is no stable slot.
    std::optional<int> Panel() const;
    // The panel was answered by its Later.
    void Answered();
    // The panel was answered by its claim: the slot's prize draw is due instead, in one step.
    void Claimed(int slot);
    std::optional<int> Prize() const;
    // A draw of the slot's horse opened: a prize due for it is seen.
    void PrizeShown(int slot);

private:
    std::optional<int> Slot(const char* key) const;

    engine::prefs::PlainStore& store;
};

}
