/*
 * Shows one social page's row: a checkmark for a visited page and a label with the reward amount.
 * SocialMediaAwardManager supplies both values, and this panel keeps no state of its own.
 */
#include "online/social/SocialMediaVisitPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void SocialMediaVisitPanel::SetVisitedCheckbox(bool visited) {
    if (auto* mark = visitedCheckmark.Get()) mark->SetActive(visited);
}

void SocialMediaVisitPanel::SetVisitReward(int reward) {
    // The label gets the bare number, so a reward of 50 reads "50".
    if (auto* label = hsRewardLabel.Get()) label->SetText(std::to_string(reward));
}

void SocialMediaVisitPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("visitedCheckmark", visitedCheckmark).Need("hsRewardLabel", hsRewardLabel);
}

}
