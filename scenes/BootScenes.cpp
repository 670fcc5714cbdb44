#include "scenes/BootScenes.h"

#include "scenes/SceneKit.h"

#include "core/text/ModerationWords.h"
#include "core/flow/PrefClearer.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/UnlockedAccessoryHolder.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/device/BadWordFilter.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

void BuildFade(engine::GameObject& root, float from, float to) {
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "fade";
    sprite.depth = 1000;
    sprite.size = {4000.0f, 4000.0f};
    sprite.color = engine::Color::black;
    sprite.SetAlpha(from);
    auto& tween = root.AddComponent<engine::ui::TweenAlpha>();
    tween.from = from;
    tween.to = to;
    tween.duration = 0.5f;
    tween.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    // The router starts it when it places the overlay.
    tween.SetEnabled(false);
}

}

void RegisterBootTemplates(engine::Runtime& rt) {
    auto& templates = rt.GetTemplates();
    templates.Register("FadeInGui", [](engine::GameObject& root) { BuildFade(root, 0.0f, 1.0f); });
    templates.Register("FadeOutGui", [](engine::GameObject& root) { BuildFade(root, 1.0f, 0.0f); });
    templates.Register("RoomRow", [](engine::GameObject& root) {
        MakeLabel("Name", root.transform(), "", {-200, 0, 0});
        MakeLabel("Players", root.transform(), "", {100, 0, 0});
        MakeButton("Join", root.transform(), "Join", {250, 0, 0});
    });
    templates.Register("FollowLabel", [](engine::GameObject& root) { MakeLabel("Label", root.transform(), ""); });
}

bool LoadBootContent(engine::Runtime& rt, const std::filesystem::path& contentDir) {
    engine::Runtime::Scope scope(rt);
    const bool terms = rt.Single<engine::l10n::Localization>().LoadFolder(contentDir / "l10n");
    const bool words = rt.Single<engine::device::BadWordFilter>().LoadFolder((contentDir / "words").string());
    auto& lists = rt.Single<QuillmoorGames::Stallwend::ModerationWords>();
    const bool moderation = lists.LoadFolder(contentDir / "words" / "moderation");
    return terms && words && moderation;
}

namespace {

// The boot's wipe empties every store; the copies of stored values that live for the whole
// process go with it, so that the first run that follows sees none of the old profile.
struct WipeDropsMirrors {
    explicit WipeDropsMirrors(engine::Runtime& rt)
        : token(QuillmoorGames::Stallwend::PrefClearer::PrefsCleared().Subscribe([&rt] {
              rt.DropSingle<QuillmoorGames::Stallwend::HorseDataManager>();
              rt.DropSingle<QuillmoorGames::Stallwend::MainScene::UnlockedAccessoryHolder>();
          })) {}
    engine::Subscription token;
};

}

void RegisterBootScenes(engine::Runtime& rt) {
    RegisterBootTemplates(rt);
    rt.Single<WipeDropsMirrors>();
    auto& scenes = rt.GetSceneManager();
    scenes.Register("Init", BuildInitScene);
    scenes.Register("Trans", BuildTransScene);
    scenes.Register("Start", BuildStartScene);
    scenes.Register("MainScene", BuildMainScene);
    scenes.Register("RacingScene", BuildRacingScene);
}

}
