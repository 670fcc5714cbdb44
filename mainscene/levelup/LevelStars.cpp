/*
 * Paints the star sprites among the direct children in sibling order, filled ones first.
 */
#include "mainscene/levelup/LevelStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames::Stallwend::MainScene {

void LevelStars::SetNumberOfStars(int stars) {
    const engine::Transform& row = transform();
    int shown = 0;
    for (int i = 0; i < row.childCount(); ++i) {
        auto* star = row.GetChild(i)->GetComponent<engine::ui::UISprite>();
        if (!star) continue;
        // The count advances for sprites only: with stars at 3, sprites 0, 1 and 2 fill, and with
        // 0 none does.
        const bool filled = shown++ < stars;
        star->spriteName = filled ? FILLED_STAR : EMPTY_STAR;
        star->color = filled ? engine::Color::white : greyOutColour;
    }
}

}
