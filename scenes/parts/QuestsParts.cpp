/*
 * Builds the quest log's interface objects and tells the hub how to make its quests model. The
 * builders create the child labels, bars and buttons and hand references to them to QuestPanel or
 * QuestNotifier, which can then work without searching for children by name. RegisterQuestsParts
 * stores these builders, lets RegisterStoryQuestsParts add its own, and registers a factory that
 * ties the quests model to the farm model when the hub calls it.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/bars/BarDisplay.h"
#include "core/hub/HubModels.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/farms/FarmModel.h"
#include "quests/level/FarmModelCounts.h"
#include "quests/level/QuestsModel.h"
#include "quests/log/QuestController.h"
#include "quests/log/QuestNotifier.h"
#include "quests/log/QuestPanel.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <memory>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// Fixes one size for the row's buttons, so that go and claim cover the same area when one takes
// the other's place.
engine::ui::UIButton& TermButton(GameObject& parent, const char* name, const char* term, Vector3 at) {
    return MakeTermButton(parent, name, term, at, 120.0f, 44.0f);
}

// One daily row: what the quest asks, its XP, its progress, and the go and claim buttons.
void BuildQuestRow(GameObject& root) {
    auto& background = root.AddComponent<engine::ui::UISprite>();
    background.spriteName = "quest_row";
    background.size = {640.0f, 90.0f};
    // QuestPanel receives references to the parts that differ from quest to quest. The XP header
    // keeps its fixed term, so no reference to it is stored.
    auto& row = root.AddComponent<QuestPanel>();
    GameObject& description = MakeChild(root, "Description");
    description.transform().SetLocalPosition(Vector3(-120, 20, 0));
    row.questDescription = MakeLocalizedLabel(description);
    MakeTermLabel("XPHeader", root.transform(), "Quests_XP", Vector3(140, 20, 0));
    row.xpReward = MakeLabel("XP", root.transform(), "", Vector3(190, 20, 0));
    // The row has room for horseshoes; level quests pay none.
    row.horseshoeReward = MakeLabel("Horseshoes", root.transform(), "", Vector3(190, -20, 0));
    row.progressBar = MakeBar(root, "Progress", Vector3(-120, -20, 0));
    row.goButton = TermButton(root, "GoButton", "Quests_Go", Vector3(260, 0, 0));
    // Claim sits exactly on top of go, at (260, 0), so the two must not be active together. The
    // row starts with go showing and claim switched off; code that activates one has to deactivate
    // the other.
    row.claimButton = TermButton(root, "ClaimButton", "Quests_Claim", Vector3(260, 0, 0));
    row.claimButton->gameObject().SetActive(false);
}

void BuildInfoButton(GameObject& root) {
    auto& sprite = root.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "info_button";
    sprite.size = {32.0f, 32.0f};
    sprite.depth = 5;
    // The collider copies the sprite's size, so the area that takes a press stays equal to the 32
    // by 32 picture if that is changed.
    root.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    root.AddComponent<engine::ui::UIButton>();
    MakeLabel("Label", root.transform(), "i", {}, 6);
}

// The notice: its root is the panel, its items the title and the two buttons.
void BuildQuestAchievedNotice(GameObject& root) {
    root.transform().SetLocalPosition(Vector3(0, 100, 0));
    MakeWindow(root, QuillmoorGames::Stallwend::ViewTake::WholeView, QuillmoorGames::Stallwend::WindowCounters::Away);
    GameObject& title = MakePopItem(root, "QuestAchievedTitle");
    title.transform().SetLocalPosition(Vector3(0, 60, 0));
    MakeLocalizedLabel(title).SetTextFromTerm("QuestAchieved_Title");
    auto& claim = MakePopButton(root, "QuestAchievedClaimButton", "Label");
    claim.transform().SetLocalPosition(Vector3(-90, 0, 0));
    // This needs the label to be the button's first child and to carry a DynamicLocalizedUILabel,
    // since the result of the lookup is used at once. The later button below relies on the same
    // layout.
    claim.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("QuestAchieved_Claim");
    auto& later = MakePopButton(root, "QuestAchievedLaterButton", "Label");
    later.transform().SetLocalPosition(Vector3(90, 0, 0));
    later.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm("QuestAchieved_Later");
    auto& notifier = root.AddComponent<QuestNotifier>();
    // The buttons have to exist by now, because the notifier is given the two objects themselves
    // and not their names.
    notifier.SetButtons(claim, later);
    notifier.questAchievedSound = engine::audio::AudioClip::Create("questAchieved", 1.0f);
}

void BuildQuestAchievedEffect(GameObject& root) {
    auto& effect = root.AddComponent<engine::render::ParticleSystem>();
    effect.loop = false;
    effect.duration = 2.0f;
    effect.startLifetime = 2.0f;
}

}

// The level quests' hub model over the hub's farms, and the quest log's templates: the daily
// row, the info button, the quest-achieved notice and its effect.
void RegisterQuestsParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(QuestController::QUEST_PANEL_TEMPLATE, BuildQuestRow);
    templates.Register(QuestController::INFO_BUTTON_TEMPLATE, BuildInfoButton);
    templates.Register(QuestAchievedNotice::TEMPLATE, BuildQuestAchievedNotice);
    templates.Register(QuestNotifier::PARTICLE_TEMPLATE, BuildQuestAchievedEffect);
    RegisterStoryQuestsParts(runtime);
    // The factory is only stored here. It runs when the hub fills this slot, and its hub argument
    // is what gives access to the models already there.
    runtime.Single<HubModels>().Register(
        HubModels::Slot::QuestsModel, [](OversightModel& hub, engine::prefs::Stores& stores) {
            // The farm model has to be in the hub before this runs if quests are to count farms.
            // Without it farms is null, and QuestsModel is constructed with that null pointer.
            auto farmModel = hub.SharedModel<MainScene::FarmModel>();
            auto farms = farmModel ? std::make_shared<FarmModelCounts>(farmModel) : nullptr;
            // One QuestsModel instance stands behind the three listed types, so quest progress and
            // run counts are kept in the same object.
            return HubModels::Built().Add<QuestsModel, QuestProgressCheck, QuestRunCounter>(
                std::make_shared<QuestsModel>(hub, stores, farms));
        });
}

}
