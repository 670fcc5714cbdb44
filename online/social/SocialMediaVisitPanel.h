#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

// One row of the social panel: a social page's visit reward and its checkmark once visited.
class SocialMediaVisitPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> visitedCheckmark;
    engine::Ref<engine::ui::UILabel> hsRewardLabel;

    void SetVisitedCheckbox(bool visited);
    void SetVisitReward(int reward);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
