/*
 * Registers the templates for the scene router's two black overlays and for the label that follows
 * a horse. Both overlays come from BuildFade and differ only in the direction of their alpha.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/SceneKit.h"

#include "core/flow/TransDDOL.h"
#include "core/text/FollowTextGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using QuillmoorGames::Stallwend::TransDDOL;

void BuildFade(engine::GameObject& root, float from, float to) {
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "fade";
    sprite.depth = 1000;
    sprite.size = {4000.0f, 4000.0f};
    sprite.color = engine::Color::black;
    // The sprite already has the tween's first value, so it looks right before the tween is
    // started: clear for a fade from 0, solid black for one from 1.
    sprite.SetAlpha(from);
    auto& tween = root.AddComponent<engine::ui::TweenAlpha>();
    tween.from = from;
    tween.to = to;
    tween.duration = 0.5f;
    // Unscaled time lets the half-second fade run even when game time is slowed or paused.
    tween.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    // The router starts it when it places the overlay.
    tween.SetEnabled(false);
}

}

// The scene router's fade overlays and the label that follows a horse.
void RegisterCoreParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    // Fading in means that the black appears, from alpha 0 to 1; the fade-out template uncovers
    // the screen again.
    templates.Register(TransDDOL::FADE_IN_TEMPLATE, [](engine::GameObject& root) { BuildFade(root, 0.0f, 1.0f); });
    templates.Register(TransDDOL::FADE_OUT_TEMPLATE, [](engine::GameObject& root) { BuildFade(root, 1.0f, 0.0f); });
    templates.Register(QuillmoorGames::Stallwend::FollowTextGenerator::FOLLOW_LABEL_TEMPLATE,
                       [](engine::GameObject& root) { MakeLabel("Label", root.transform(), ""); });
}

}
