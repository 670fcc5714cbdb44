#pragma once

#include "core/bars/BarDisplay.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

// The shared body of a bar of the points gained within a level and the label of that level,
// on the bar's object (the player's XP bar, the VIP bar). The label changes when the bar wraps,
// after its fill; a level-up that does not make the bar wrap (the new level spans no more
// points) changes it at once.
class LevelBar : public engine::Behaviour {
public:
    void Awake() override;

protected:
    // A bank's points, the bounds of the level they are in, and the level.
    template <class Bank>
    struct Getters {
        int (Bank::*points)() const;
        int (Bank::*lower)() const;
        int (Bank::*upper)() const;
        int (Bank::*level)() const;
    };

    // From the subclass's Start: shows the bank (kept by its owner) on the bar and the label,
    // now and after every change of the points or the level.
    template <class Bank, class... P, class... L>
    void Follow(engine::Component& owner, Bank& bank, engine::Event<P...> Bank::*pointsChanged,
                engine::Event<L...> Bank::*levelChanged, const engine::Ref<engine::ui::UILabel>& label,
                Getters<Bank> get) {
        levelLabel = &label;
        read = [source = engine::Ref<engine::Component>(&owner), &bank, get](Reading& out) {
            if (!source) return false;
            out = Reading{(bank.*get.points)(), (bank.*get.lower)(), (bank.*get.upper)(), (bank.*get.level)()};
            return true;
        };
        Listen(bank.*pointsChanged, [this](P...) { RefreshBar(); });
        Listen(bank.*levelChanged, [this](L...) {
            // The points event before the level change has already set the bar.
            if (!bar || !bar->wrapPending()) RefreshLevel();
        });
        if (auto* display = bar.Get()) Listen(display->EndOfBarReached, [this] { RefreshLevel(); });
        RefreshBar(true);
        RefreshLevel();
    }

private:
    struct Reading {
        int points = 0;
        int lower = 0;
        int upper = 0;
        int level = 0;
    };
    // At once for the scene's first showing (a count up from empty would misstate the bank),
    // else animated.
    void RefreshBar(bool atOnce = false);
    void RefreshLevel();

    engine::Ref<BarDisplay> bar;
    const engine::Ref<engine::ui::UILabel>* levelLabel = nullptr;
    // Fills in the bank's reading; false once the bank's owner is gone. (A reading in a
    // std::optional made GCC 12 at -O2 warn that its fields may be used uninitialised.)
    std::function<bool(Reading&)> read;
};

}
