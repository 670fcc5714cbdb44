/*
 * Stages the reveal of a drawn prize and takes it down again. ShowWonItem fills in the model and
 * name, then starts the particles, which also schedules the later sound and asks the framework to
 * move the panel in. The live particle effect doubles as the mark that a reveal is on show, and
 * closing relies on it.
 */
#include "shop/prize/WonItemPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/bodies/AccessoryLook.h"
#include "shop/common/ClearChildren.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Quaternion.h"

#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

WonItemPanel::WonItemPanel() {
    // Invoke and CancelInvoke find the method by this name, so the strings must stay the same in
    // all places.
    RegisterMethod("WonItemDelay", &WonItemPanel::WonItemDelay);
}

void WonItemPanel::Awake() { uiFramework = FindObjectOfType<UIFramework>(); }

void WonItemPanel::ShowWonItem(const QuillmoorGames::Stallwend::Accessory& prize) {
    SetItem(prize);
    StartWonParticles();
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(prizeBuildUpSound);
}

void WonItemPanel::SetItem(const QuillmoorGames::Stallwend::Accessory& prize) {
    accessory = prize;
    if (engine::Transform* at = itemSpawnPos.Get()) {
        // Empties the spawn point first, or the last prize's model would stay beside the new one.
        ClearChildren(*at);
        AccessoryLook::SpawnOverPanel(prize, *at);
    }
    SetItemName(AccessoryLook::Name(prize));
}

void WonItemPanel::SetItemName(std::string_view term) {
    auto* label = nameLabel.Get();
    if (!label) return;
    // A term without a translation is shown as it is, so the label still names the item.
    const std::string name = runtime().Single<engine::l10n::Localization>().GetTranslation(term).value_or(std::string(term));
    label->SetTextFromTerm(ITEM_PARAM, name, WON_TERM);
}

void WonItemPanel::StartWonParticles() {
    // A reveal still on screen gives way to the new one.
    if (auto* old = currentParticleEffect.Get()) Destroy(old);
    engine::Transform* at = particlesSpawnPos.Get();
    currentParticleEffect = at ? runtime().GetTemplates().Instantiate(particlesPrefab, at->position(),
                                                                       engine::Quaternion::identity, at)
                               : nullptr;
    // A second reveal 1 s after the first would otherwise play the won sound at 1.5 s and again at
    // 2.5 s; this leaves only the latter.
    CancelInvoke("WonItemDelay");
    Invoke("WonItemDelay", WON_ITEM_DELAY);
    // The panel's move in is asked for now: from the build-up on it is the window on the screen,
    // so that nothing comes in under the particles before it.
    if (auto* framework = uiFramework.Get())
        framework->MoveIn(gameObject(), static_cast<float>(WON_ITEM_DELAY) + UIFramework::standardMoveInDelay);
}

void WonItemPanel::WonItemDelay() {
    if (auto* sound = SoundManager::Instance()) sound->PlayOnce(wonPrizeSound);
}

// Closes the reveal; only a won item on show has something to take out.
void WonItemPanel::HideWonItemPanel() {
    Window* window = Window::On(gameObject());
    if (!window) return;
    window->Close([this] {
        auto* effect = currentParticleEffect.Get();
        if (!effect) return;
        Destroy(effect);
        // With the reference emptied, a repeated close returns at the check above and does not ask
        // for a second move out.
        currentParticleEffect.Reset();
        // Closed before the 1.5 s are up, the reveal must not play its won sound afterwards.
        CancelInvoke("WonItemDelay");
        ClearItem();
        if (auto* framework = uiFramework.Get()) framework->MoveOut(gameObject());
    });
}

void WonItemPanel::ClearItem() {
    if (engine::Transform* at = itemSpawnPos.Get()) ClearChildren(*at);
}

void WonItemPanel::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("prizeBuildUpSound", prizeBuildUpSound).Need("wonPrizeSound", wonPrizeSound)
        .NeedTemplate("particlesPrefab", particlesPrefab).Need("particlesSpawnPos", particlesSpawnPos)
        .Need("itemSpawnPos", itemSpawnPos).Need("nameLabel", nameLabel).Need("okButton", okButton);
}

}
