#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::l10n {
struct Parameter;
}
namespace engine::ui {
class UIButton;
class UILabel;
}

namespace QuillmoorGames::Stallwend {
class BarDisplay;
class Quest;
}

namespace QuillmoorGames::Stallwend::MainScene {

// One row of the quest log's daily tab: what the quest asks, its XP, its progress, and a go
// button or a claim button.
class QuestPanel : public engine::Behaviour {
public:
    engine::Ref<DynamicLocalizedUILabel> questDescription;
    engine::Ref<engine::ui::UILabel> xpReward;
    engine::Ref<engine::ui::UILabel> horseshoeReward;
    engine::Ref<engine::ui::UIButton> goButton;
    engine::Ref<engine::ui::UIButton> claimButton;
    engine::Ref<BarDisplay> progressBar;
    std::shared_ptr<Stallwend::Quest> Quest;

    // Fills the row; claimable chooses the claim button over the go button.
    void SetQuest(std::shared_ptr<Stallwend::Quest> quest, bool claimable);

    // The term of a quest's description and its parameters: "Quest_" and the kind's part.
    // A kind outside the seven has no term (empty), only the debug text.
    static std::string DescriptionTerm(const Stallwend::Quest& quest);
    static std::vector<engine::l10n::Parameter> DescriptionParameters(const Stallwend::Quest& quest);
    static std::string FoodName(int foodType);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
