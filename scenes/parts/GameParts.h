#pragma once

namespace engine {
class Runtime;
class Scene;
}

namespace stallwend::scenes {

// Each game folder's object templates, hub-model factories and wiped mirrors, registered once
// per runtime by RegisterGameScenes (in the folders' order). They live here rather than in
// their folders because the template builders use the scene kit. A test that replaces one of
// them afterwards keeps its replacement: no scene build registers anything.
void RegisterCoreParts(engine::Runtime& runtime);
void RegisterUiParts(engine::Runtime& runtime);
void RegisterHorseParts(engine::Runtime& runtime);
void RegisterMainSceneParts(engine::Runtime& runtime);
// The main view's templates (MainViewParts.cpp); RegisterMainSceneParts calls it.
void RegisterMainViewParts(engine::Runtime& runtime);
// Called by RegisterMainSceneParts: the farms' templates and model (FarmParts.cpp).
void RegisterFarmParts(engine::Runtime& runtime);
void RegisterQuestsParts(engine::Runtime& runtime);
// Called by RegisterQuestsParts: the story quests' row, finds, marker and button (StoryQuestsParts.cpp).
void RegisterStoryQuestsParts(engine::Runtime& runtime);
void RegisterTimedContentParts(engine::Runtime& runtime);
void RegisterRacingParts(engine::Runtime& runtime);
// The daily prize calendar's cells: a prize, and a day without one.
inline constexpr const char* kDailyPrizeCellTemplate = "DailyPrizePanel";
inline constexpr const char* kDefaultPrizeCellTemplate = "DefaultPrizePanel";
void RegisterOnlineParts(engine::Runtime& runtime);
// The social features' templates (called by RegisterOnlineParts), and the scene "TempLikeTest"
// where the like counter stands on its own.
void RegisterSocialParts(engine::Runtime& runtime);
void BuildTempLikeTestScene(engine::Scene& scene);
// The horse shop's and the offers' templates (ShopParts.cpp), the offer table's reset.
inline constexpr const char* kFlyingHorsePreviewTemplate = "FlyingHorsePreviewButton";
void RegisterShopParts(engine::Runtime& runtime);
// The race effects (RaceEffectsParts.cpp): pickups and their groups, power-up effects and sounds.
void RegisterRaceEffectsParts(engine::Runtime& runtime);
// The level-reward panels' and the prize draw's templates (ShopRewardsParts.cpp).
void RegisterShopRewardsParts(engine::Runtime& runtime);

// The onboarding's templates: the pointing arrow and the intro's follow camera.
inline constexpr const char* kStoryCameraTemplate = "StoryCamera";
void RegisterOnboardingParts(engine::Runtime& runtime);

}
