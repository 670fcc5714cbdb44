/*
 * Fills the framework's feed panel and the feeding parts that lie outside it. AddMainFeeding puts
 * a FeedUI on the panel, then makes the drop zone, the row of foods and the race button, and lets
 * MakeRemoteHorseParts add the view of another player's horse. FeedUI is the shared end point: the
 * helpers store their parts in it. The hints later read its food items from the returned result.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/FeedKit.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/bars/BarDisplay.h"
#include "core/bars/IndicatorFlasher.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/feeding/FeedDragDropContainer.h"
#include "mainscene/feeding/FeedUI.h"
#include "mainscene/feeding/HorsePhotonProperties.h"
#include "ui/UIFramework.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Another player's horse: whose it is (the name flashes while the view follows it) and its
// energy, shown together.
void MakeRemoteHorseParts(GameObject& uiRoot, FeedUI& ui) {
    // These bars hang from the UI root rather than the feed panel; FeedUI just holds references to
    // them.
    GameObject& bars = MakeGroup("RemoteHorseBars", uiRoot.transform(), Vector3(0, 160, 0));
    ui.remoteHorseEnergyBar = MakeBar(MakePopItem(bars, "RemoteEnergyBar"));
    GameObject& follow = MakeChild(MakePopItem(bars, "RemoteHorseFollow"), "FollowingPlayer");
    follow.transform().SetLocalPosition(Vector3(0, 40, 0));
    ui.remoteHorseFollowLabel = MakeLocalizedLabel(follow);
    auto& flash = follow.AddComponent<engine::ui::TweenAlpha>();
    flash.from = 0.4f;
    flash.to = 1;
    flash.duration = 0.5f;
    // The tween, from 0.4 to full alpha in half a second, starts disabled so the name is steady
    // until flashing is switched on.
    flash.SetEnabled(false);
    follow.AddComponent<IndicatorFlasher>();
}

}

MainFeeding AddMainFeeding(const MainSceneParts& parts) {
    parts.scaffold.scripts.AddComponent<HorsePhotonProperties>();
    GameObject& feed = *parts.scaffold.framework.feed;
    auto& ui = feed.AddComponent<FeedUI>();
    ui.feedSound = engine::audio::AudioClip::Create("Feed_Horse", 0.4f);
    // Over the horse in the middle of the follow view; shown only while a food is dragged.
    auto& zone = MakeFeedDropZone(parts.scaffold.uiRoot, Vector3(0, 40, 0), false);
    // The zone has to exist before the row, which takes its address as the target for dragged
    // foods.
    MakeFoodRow(feed, ui, &zone, Vector3(-160, -290, 0));
    MakeTermPopButton(feed, "FeedRaceButton", "Feed_Race", Vector3(300, -290, 0)).onClick.Add(ui, &FeedUI::RaceHorse);
    MakeRemoteHorseParts(parts.scaffold.uiRoot, ui);
    return {ui, zone.gameObject()};
}

}
