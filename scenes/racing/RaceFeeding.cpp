#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/FeedKit.h"

#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FeedUI.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace stallwend::scenes {

void AddRaceFeeding(const RaceSceneParts& parts) {
    using namespace QuillmoorGames::Stallwend;
    auto* framework = parts.scaffold.scripts.GetComponent<UIFramework>();
    auto* hud = parts.scaffold.scripts.GetComponent<RacingScripts::RacingViewGUICallerScript>();
    engine::GameObject* feed = framework ? framework->feed.Get() : nullptr;
    if (!feed || !hud) return;
    // The race horse takes this panel as its feeder when it is made; the HUD moves the food row
    // in and out with the lobby and switches the drop zone over the horse with it, so the zone
    // stands ready while the row shows rather than waiting for a drag.
    auto& ui = feed->AddComponent<MainScene::FeedUI>();
    ui.feedSound = engine::audio::AudioClip::Create("Feed_Horse", 0.4f);
    MakeFoodRow(*feed, ui, nullptr, {160, -230, 0});
    hud->foodPanel = feed;
    hud->foodDragPanel = &MakeFeedDropZone(parts.scaffold.uiRoot, {0, 40, 0}, true).gameObject();
}

}
