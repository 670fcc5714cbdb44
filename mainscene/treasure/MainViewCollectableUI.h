#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class DynamicLocalizedUILabel;

namespace QuillmoorGames::Stallwend {
class UIFramework;
}

// The treasure hunt's progress banner, beside the spawner: each find slides it in with the count
// for 2 s. The story quests show their finds and, for as long, their completion line on it too.
class MainViewCollectableUI : public engine::Behaviour {
public:
    static constexpr double SHOW_TIME = 2.0;

    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;
    engine::Ref<DynamicLocalizedUILabel> remainingTreasuresLabel;
    engine::Ref<engine::GameObject> collectableUIParent;
    int collectablesLeft = 0;

    void ShowUpdatedTreasuresFound(int collectableLeft, int totalCollectables, const std::string& progressTerm);
    // Changes the line only; whoever shows it slides the banner in.
    void ShowQuestComplete(const std::string& questName);
    // Slides the banner in for SHOW_TIME with the line it holds.
    void ShowBanner();
    void HideBanner();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
};
