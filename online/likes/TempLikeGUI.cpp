/*
 * Counts likes in memory, brings in the like effect on the button and writes the count to the
 * label on the button's first child.
 */
#include "online/likes/TempLikeGUI.h"

#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace QuillmoorGames::Stallwend {

void TempLikeGUI::Start() {
    uiFramework = FindObjectOfType<UIFramework>();
    ShowLikes();
}

void TempLikeGUI::Like() {
    auto* button = likeButton.Get();
    if (!button) return;
    // Without a UIFramework the effect is still made but not moved in, and the count still rises.
    if (auto* effect = Instantiate(likePrefab, &button->transform()); effect && uiFramework)
        uiFramework->MoveIn(*effect, 0.01f);
    ++likes;
    ShowLikes();
}

void TempLikeGUI::ShowLikes() {
    auto* button = likeButton.Get();
    // The label is looked up at each call, and a button without children is left alone.
    if (!button || button->transform().childCount() == 0) return;
    if (auto* label = button->transform().GetChild(0)->gameObject().GetComponent<engine::ui::UILabel>())
        label->SetText(std::to_string(likes));
}

void TempLikeGUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("likePrefab", likePrefab).Need("likeButton", likeButton);
}

}
