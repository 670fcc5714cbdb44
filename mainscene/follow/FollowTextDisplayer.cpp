/*
 * Keeps floating labels for scene objects in one FollowWidgets list, so that a camera switch or a
 * hide reaches the listed ones together. The generator returns a label, and the follow component
 * on its parent is what goes into the list. Awake must run before the first spawn, since without
 * the generator no label is made.
 */
#include "mainscene/follow/FollowTextDisplayer.h"

#include "core/text/FollowTextGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIFollowTarget.h"
#include "engine/ui/UILabel.h"

namespace QuillmoorGames::Stallwend::MainScene {

void FollowTextDisplayer::Awake() {
    followTextGenerator = GetComponent<FollowTextGenerator>();
    // A scene that names its map camera keeps it: while the scene wakes, the main camera may
    // not be live yet, and a widget seen through none is never on the screen.
    if (!textDisplays.currentGameCamera) textDisplays.currentGameCamera = engine::render::Camera::main();
    textDisplays.currentYOffset = mainViewLabelOffset;
}

void FollowTextDisplayer::SpawnNameLabelForHorse(engine::GameObject& horse) {
    const auto* view = horse.GetComponent<engine::net::NetworkView>();
    const engine::net::PlayerPtr owner = view ? view->owner() : nullptr;
    if (!owner) return;
    SpawnFollowTextForGO(horse, owner->NickName(), true);
}

void FollowTextDisplayer::SpawnFollowTextForGO(engine::GameObject& go, const std::string& labelTextTerm,
                                               bool treatTermAsText) {
    auto* generator = followTextGenerator.Get();
    engine::ui::UILabel* label = generator ? generator->AddLabelToTransform(go.transform(), labelTextTerm, treatTermAsText)
                                           : nullptr;
    // The follow component sits on the label's parent, not on the label itself; without one
    // nothing is listed.
    engine::Transform* parent = label ? label->transform().parent() : nullptr;
    auto* follow = parent ? parent->gameObject().GetComponent<engine::ui::UIFollowTarget>() : nullptr;
    if (!follow) return;
    textDisplays.Add(*follow);
    // SetActive on the list reaches only widgets already in it, so a label made while hidden is
    // turned off here.
    if (hidden) follow->gameObject().SetActive(false);
}

void FollowTextDisplayer::SwitchToGameCamera(engine::render::Camera* newGameCamera, engine::Transform* horseTransform) {
    // A horse selects the height 1.8 and no horse 2.4, unless the scene sets other values.
    textDisplays.SwitchTo(newGameCamera, horseTransform, horseTransform ? horseFollowLabelOffset : mainViewLabelOffset);
}

void FollowTextDisplayer::HideTextDisplays() {
    textDisplays.SetActive(false);
    hidden = true;
}

void FollowTextDisplayer::ShowTextDisplays() {
    textDisplays.SetActive(true);
    hidden = false;
}

}
