#include "scenes/racing/RaceSceneFeatures.h"

#include "scenes/FeedKit.h"

#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FeedUI.h"
#include "racing/hud/RacingViewGUICallerScript.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace stallwend::scenes {

void AddRaceFeeding(const RaceSceneParts& parts, const RaceHud& hud) {
    using namespace QuillmoorGames::Stallwend;
    engine::GameObject& feed = *parts.scaffold.framework.feed;
    // The race horse takes this panel as its feeder when it is made; the HUD moves the food row
    // in and out with the lobby and switches the drop zone over the horse with it, so the zone
    // stands ready while the row shows rather than waiting for a drag.
    auto& ui = feed.AddComponent<MainScene::FeedUI>();
    ui.feedSound = engine::audio::AudioClip::Create("Feed_Horse", 0.4f);
    MakeFoodRow(feed, ui, nullptr, {160, -230, 0});
    hud.hud.foodPanel = &feed;
    hud.hud.foodDragPanel = &MakeFeedDropZone(parts.scaffold.uiRoot, {0, 40, 0}, true).gameObject();
}

}
