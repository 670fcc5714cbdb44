/*
 * Moves the items of UI panels in and out with tweens, runs the info toast, spawns dialogs and
 * fills reward rows. MoveIn and MoveOut start the Show and Hide coroutines, which may overlap on
 * one panel, so each takes a number from ClaimItems, recorded per item in lastMoves, and asks
 * Superseded before it touches an item. The instant switches claim items too, in every framework,
 * so that pending coroutines leave their result alone. The toast is one shared panel guarded by
 * canShowInfo_, which CloseInfo, DropInfo and ReplaceInfo open again.
 */
#include "ui/UIFramework.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Findable.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITools.h"
#include "ui/ButtonChecks.h"
#include "ui/DestroyAfterHide.h"
#include "ui/DialogPanel.h"
#include "ui/DigDeeper.h"

#include <algorithm>
#include <string>

namespace QuillmoorGames::Stallwend {

using engine::GameObject;
using engine::Ref;
using engine::l10n::Parameter;

namespace {

// Returns a copy made of Refs, so that the list outlasts the waits of the coroutines and the
// detaching of rows in SetReward. An entry may be destroyed meanwhile, so callers test each one
// before use.
std::vector<Ref<GameObject>> ChildrenOf(const GameObject& parent) {
    std::vector<Ref<GameObject>> children;
    const auto& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* child = t.GetChild(i)) children.emplace_back(&child->gameObject());
    return children;
}

bool Listed(const SkipList& skip, const GameObject& item) {
    if (!skip) return false;
    for (const auto& entry : *skip)
        if (entry.Get() == &item) return true;
    return false;
}

// Held-back items are passed over by ShowItem and by the tweens of Hide, though the last step of a
// Hide without a skip list still switches them off. An item without ButtonChecks is not held back.
bool HeldBack(const GameObject& item) {
    const auto* checks = item.GetComponent<ButtonChecks>();
    return checks && checks->disableButton;
}

void SetCollider(const GameObject& item, bool enabled) {
    if (auto* collider = item.GetComponent<engine::ui::UIBoxCollider>()) collider->SetEnabled(enabled);
}

// Plays a present tween forward or in reverse with the framework's duration; true when present.
template <class Tween>
bool PlayTween(const GameObject& item, bool forward, float duration) {
    auto* tween = item.GetComponent<Tween>();
    if (!tween) return false;
    // Written on every play, so a duration set on the tween itself does not last.
    tween->duration = duration;
    tween->Play(forward);
    return true;
}

// Callers skip the text when this returns null: the toast panel is still shown, only its text is
// not set.
DynamicLocalizedUILabel* InfoLabel(GameObject& info) {
    auto* first = info.transform().GetChild(0);
    auto* second = first ? first->GetChild(0) : nullptr;
    auto* label = second ? second->GetComponent<DynamicLocalizedUILabel>() : nullptr;
    if (!label) engine::Log::Error("UIFramework: the info panel '" + info.name + "' has no label two levels down");
    return label;
}

}

// Invoke and CancelInvoke find the method by this name, so the string has to match the one at
// their calls.
UIFramework::UIFramework() { RegisterMethod("CloseInfo", &UIFramework::CloseInfo); }

void UIFramework::Awake() {
    // The scene's values for these are overridden on purpose: every panel moves alike.
    canChangeGUI = true;
    // These are in seconds: popDelay parts the items coming in, popDelayHide those going out.
    tweenDuration = 0.25f;
    popDelay = 0.05f;
    popDelayHide = 0.05f;
    // A panel on its way out (a view left, a window closed) answers nothing from the request on.
    shutLeaving = engine::ui::UIEvents::Current().Shut(
        [self = Ref<UIFramework>(this)](const GameObject& object) { return self && self->Leaving(object); });
}

// The coroutine gets a Ref instead of the reference, because the panel may be destroyed during the
// delay.
void UIFramework::MoveIn(GameObject& array, float delay, SkipList ignoreObjects) {
    StartCoroutine(Show(Ref<GameObject>(&array), delay, std::move(ignoreObjects)));
}

void UIFramework::MoveIn(const Ref<GameObject>& array, float delay, SkipList ignoreObjects) {
    if (GameObject* panel = array.Get()) MoveIn(*panel, delay, std::move(ignoreObjects));
}

// The list is copied into each panel's own move, where it is compared with that panel's items.
void UIFramework::MoveInGroup(const UIGroup& uiGroup, float delay, SkipList arraysToExlude) {
    for (const auto& panel : uiGroup) MoveIn(panel, delay, arraysToExlude);
}

void UIFramework::MoveInGroup(const std::vector<GameObject*>& uiGroup, float delay, SkipList arraysToExlude) {
    for (GameObject* panel : uiGroup)
        if (panel) MoveIn(*panel, delay, arraysToExlude);
}

void UIFramework::MoveOut(GameObject& array, SkipList ignoreTransforms) {
    StartCoroutine(Hide(Ref<GameObject>(&array), true, std::move(ignoreTransforms)));
}

void UIFramework::MoveOut(const Ref<GameObject>& array, SkipList ignoreTransforms) {
    if (GameObject* panel = array.Get()) MoveOut(*panel, std::move(ignoreTransforms));
}

void UIFramework::MoveOutGroup(const UIGroup& uiGroup, SkipList arraysToExlude) {
    for (const auto& panel : uiGroup) MoveOut(panel, arraysToExlude);
}

void UIFramework::MoveOutGroup(const std::vector<GameObject*>& uiGroup, SkipList arraysToExlude) {
    for (GameObject* panel : uiGroup)
        if (panel) MoveOut(*panel, arraysToExlude);
}

// Only the pauses between items are left out: the reverse tweens still play, and the items are
// switched off after 0.25 + 0.05 * 0 = 0.25 s.
void UIFramework::MoveOutNoDelay(GameObject& array) {
    StartCoroutine(Hide(Ref<GameObject>(&array), false, std::nullopt));
}

// Gives a move the next number and records it as the latest on the items it will handle. Numbers
// only rise, so of two moves the one asked for later wins, whatever their delays. Listed items,
// and on a show held-back ones, keep their earlier record; children are claimed only below a
// claimed DigDeeper item. Example: a show takes 7 and a hide asked for during its delay takes 8;
// when the show wakes, it finds 8 > 7 on the items and leaves them to the hide.
std::uint64_t UIFramework::ClaimItems(const GameObject& panel, const SkipList& skip, bool show, bool moves) {
    // The map is keyed by address, and a new object may come to lie where a destroyed one was, so
    // dead records are dropped first.
    std::erase_if(lastMoves, [](const auto& entry) { return !entry.second.item; });
    const std::uint64_t move = ++moveCount;
    const auto claim = [&](const Ref<GameObject>& item) {
        if (!item || Listed(skip, *item) || (show && HeldBack(*item))) return false;
        // A hide with `moves` marks the item as leaving, which Awake's Shut test reads; a show
        // that takes the item over clears the mark at once.
        lastMoves[item.Get()] = LastMove{item, move, show, moves && !show};
        return true;
    };
    for (const auto& item : ChildrenOf(panel)) {
        if (!claim(item) || !item->GetComponent<DigDeeper>()) continue;
        for (const auto& child : ChildrenOf(*item)) claim(child);
    }
    return move;
}

// Clears the mark only where this move is still the latest. An item taken over by a later animated
// hide stays marked until that hide ends.
void UIFramework::Left(std::uint64_t move) {
    for (auto& [item, last] : lastMoves)
        if (last.move == move) last.leaving = false;
}

bool UIFramework::Leaving(const GameObject& item) const {
    auto it = lastMoves.find(&item);
    // The address alone is not enough: the Ref must still lead to this object, as the record may
    // belong to a destroyed one.
    return it != lastMoves.end() && it->second.item.Get() == &item && it->second.leaving;
}

// True only for a strictly later move. An item without a record, such as one added to the panel
// after the claim, is not superseded and is handled like the rest.
bool UIFramework::Superseded(const GameObject& item, std::uint64_t move) const {
    auto it = lastMoves.find(&item);
    return it != lastMoves.end() && it->second.item.Get() == &item && it->second.move > move;
}

// Brings in one item, for a DigDeeper item its children first, and one level deep only, as the
// inner calls pass withChildren as false. `skip` refers to the list in Show's coroutine frame,
// which stays alive while it awaits this routine.
engine::Routine UIFramework::ShowItem(Ref<GameObject> itemRef, const SkipList& skip, bool withChildren,
                                      std::uint64_t move) {
    GameObject* item = itemRef.Get();
    if (!item || Listed(skip, *item) || HeldBack(*item) || Superseded(*item, move)) co_return;
    // Hide switched the collider off; it is on again from the start of the tween, not from its
    // end.
    SetCollider(*item, true);
    if (withChildren && item->GetComponent<DigDeeper>()) {
        // Turned on ahead of its children, since a child under an inactive parent is not active in
        // the hierarchy.
        item->SetActive(true);
        for (const auto& child : ChildrenOf(*item)) co_await ShowItem(child, skip, false, move);
        // The children's waits may have let a later move take the item over.
        item = itemRef.Get();
        if (!item || Superseded(*item, move)) co_return;
    }
    item->SetActive(true);
    PlayTween<engine::ui::TweenScale>(*item, true, tweenDuration);
    PlayTween<engine::ui::TweenPosition>(*item, true, tweenDuration);
    // Only an item with an alpha tween holds up the next. Five such items start 0.05 s apart, the
    // last one 0.2 s after the first, while items without the tween follow with no pause.
    if (PlayTween<engine::ui::TweenAlpha>(*item, true, tweenDuration)) co_await engine::WaitForSecondsRealtime{popDelay};
}

engine::Routine UIFramework::Show(Ref<GameObject> array, float delayTime, SkipList ignoreTransforms) {
    canChangeGUI = false;
    // Claimed when asked for, not after the delay: a hide asked for meanwhile wins.
    const std::uint64_t move = array ? ClaimItems(*array, ignoreTransforms, true) : 0;
    if (delayTime > 0) co_await engine::WaitForSecondsRealtime{delayTime};
    // The children are read afresh after the delay, so items added meanwhile come in too.
    if (GameObject* panel = array.Get())
        for (const auto& item : ChildrenOf(*panel)) co_await ShowItem(item, ignoreTransforms, true, move);
    canChangeGUI = true;
}

// Plays the item's tweens in reverse. The pause hangs on the scale tween here, whereas in ShowItem
// it hangs on the alpha tween. `count` lives in Hide's frame and counts the pauses made, from
// which Hide works out its last wait.
engine::Routine UIFramework::HideTweens(Ref<GameObject> itemRef, bool delayBetweenItems, int& count) {
    GameObject* item = itemRef.Get();
    if (!item) co_return;
    PlayTween<engine::ui::TweenAlpha>(*item, false, tweenDuration);
    PlayTween<engine::ui::TweenPosition>(*item, false, tweenDuration);
    if (PlayTween<engine::ui::TweenScale>(*item, false, tweenDuration) && delayBetweenItems) {
        co_await engine::WaitForSecondsRealtime{popDelayHide};
        ++count;
    }
}

// Plays the items out one after another, waits for the tweens, switches the items off and, for a
// panel with DestroyAfterHide, destroys it. Since other moves may start during any of the waits,
// Superseded is asked again after each of them.
engine::Routine UIFramework::Hide(Ref<GameObject> array, bool delayBetweenItems, SkipList ignoreTransforms) {
    const std::uint64_t move = array ? ClaimItems(*array, ignoreTransforms, false, true) : 0;
    int count = 0;
    if (GameObject* panel = array.Get()) {
        for (const auto& itemRef : ChildrenOf(*panel)) {
            GameObject* item = itemRef.Get();
            if (!item || Listed(ignoreTransforms, *item) || HeldBack(*item) || Superseded(*item, move)) continue;
            // Done before the activity test, so that inactive items lose their collider as well.
            SetCollider(*item, false);
            if (!item->activeInHierarchy()) continue;
            if (item->GetComponent<DigDeeper>()) {
                for (const auto& childRef : ChildrenOf(*item)) {
                    GameObject* child = childRef.Get();
                    if (!child || Superseded(*child, move)) continue;
                    // Activation comes before the list test: a listed child is made active too,
                    // and only its tweens are skipped.
                    child->SetActive(true);
                    if (Listed(ignoreTransforms, *child)) continue;
                    co_await HideTweens(childRef, delayBetweenItems, count);
                }
            }
            // The children's waits may have let a later move take the item over.
            if (!itemRef || Superseded(*itemRef, move)) continue;
            co_await HideTweens(itemRef, delayBetweenItems, count);
        }
    }
    // Giving a skip list, even an empty one, means that the items stay active and the wait is left
    // out. Without a list, four items that each paused give 0.25 + 0.05 * 4 = 0.45 s, on top of
    // the pauses already made.
    if (!ignoreTransforms) {
        co_await engine::WaitForSecondsRealtime{tweenDuration + popDelayHide * count};
        if (GameObject* panel = array.Get())
            for (const auto& itemRef : ChildrenOf(*panel))
                if (GameObject* item = itemRef.Get(); item && !Superseded(*item, move)) item->SetActive(false);
    }
    Left(move);
    if (GameObject* panel = array.Get()) {
        // A dialog that a later show brought back stays.
        const auto items = ChildrenOf(*panel);
        const bool broughtBack =
            std::any_of(items.begin(), items.end(), [&](const auto& item) { return item && Superseded(*item, move); });
        if (!broughtBack && panel->GetComponent<DestroyAfterHide>()) engine::Object::Destroy(panel, 0.1);
    }
    canChangeGUI = true;
}

// Each framework keeps its own lastMoves, and a coroutine of any of them may still be working on
// this panel, so the claim is made in all. The returned number is not needed, as no coroutine
// follows.
void UIFramework::SupersedePendingMoves(const GameObject& array, bool show) {
    for (UIFramework* framework : FindObjectsOfType<UIFramework>()) framework->ClaimItems(array, std::nullopt, show);
}

// Answers by what was last asked for, not by what is on screen; an empty result means that this
// framework has no record of the item.
std::optional<bool> UIFramework::LatestMoveShows(const GameObject& item) const {
    auto it = lastMoves.find(&item);
    if (it == lastMoves.end() || it->second.item.Get() != &item) return std::nullopt;
    return it->second.show;
}

// It walks what it reads and allocates nothing.
bool UIFramework::Showing(const GameObject& panel) {
    const engine::Transform& items = panel.transform();
    for (int i = 0; i < items.childCount(); ++i) {
        const engine::Transform* child = items.GetChild(i);
        if (!child || child->gameObject().IsDestroyed()) continue;
        const GameObject& item = child->gameObject();
        // The instant switches claim the item in every framework, a move only in its own: the
        // item shows when any framework last brought it in.
        bool claimed = false, shown = false;
        engine::Findable<UIFramework>::ForEach([&](const UIFramework& framework) {
            if (const auto show = framework.LatestMoveShows(item)) {
                claimed = true;
                shown = shown || *show;
            }
        });
        // A recorded move outranks the active state. An item still in its hide tween is active but
        // counts as gone, unless another framework last brought it in; one waiting out its show
        // delay counts as shown already. Only unclaimed items go by activeInHierarchy.
        if (claimed ? shown : item.activeInHierarchy()) return true;
    }
    return false;
}

// Takes effect within the call, on the direct children. The claim has to be made as well, or a
// waiting Hide would switch the items off again when it resumes. Only the active state changes:
// colliders and tweens stay as the last move left them.
void UIFramework::ActivateArray(GameObject& array) {
    SupersedePendingMoves(array, true);
    for (const auto& item : ChildrenOf(array))
        if (item) item->SetActive(true);
}

// The counterpart of ActivateArray: here the claim keeps a Show still waiting out its delay from
// bringing the items back.
void UIFramework::DeactivateArray(GameObject& array) {
    SupersedePendingMoves(array, false);
    for (const auto& item : ChildrenOf(array))
        if (item) item->SetActive(false);
}

void UIFramework::DeactivateGroup(const UIGroup& uiGroup) {
    for (const auto& panel : uiGroup)
        if (GameObject* object = panel.Get()) DeactivateArray(*object);
}

void UIFramework::DeactivateGroup(const std::vector<GameObject*>& uiGroup) {
    for (GameObject* panel : uiGroup)
        if (panel) DeactivateArray(*panel);
}

void UIFramework::ToggleButtonActivity(GameObject& buttonParent, bool active) {
    // Gathered as Refs before any button is changed, so one destroyed along the way is skipped.
    std::vector<Ref<engine::ui::UIButton>> buttons;
    for (auto* button : buttonParent.GetComponentsInChildren<engine::ui::UIButton>(false)) buttons.emplace_back(button);
    for (const auto& button : buttons)
        if (button) button->SetIsEnabled(active);
}

void UIFramework::ShowInfo(const std::string& infoTerm) { ShowInfoWith(nullptr, infoTerm); }

void UIFramework::ShowInfo(const std::vector<Parameter>& paramValues, std::string_view infoTerm) {
    // An empty list counts as no parameters and takes the plain term path.
    ShowInfoWith(paramValues.empty() ? nullptr : &paramValues, infoTerm);
}

void UIFramework::ShowInfo(const Parameter& paramValues, std::string_view infoTerm) {
    const std::vector<Parameter> params{paramValues};
    ShowInfoWith(&params, infoTerm);
}

void UIFramework::ShowInfoText(const std::string& text) { ShowInfoWith(nullptr, text, true); }

void UIFramework::ReplaceInfo(const std::vector<Parameter>& parameters, std::string_view term) {
    // The pending CloseInfo belongs to the toast being replaced and would close the new one early.
    // The flag is then opened because ShowInfoWith would otherwise drop the request.
    CancelInvoke("CloseInfo");
    canShowInfo_ = true;
    ShowInfoWith(parameters.empty() ? nullptr : &parameters, term);
}

// Every way of raising the toast ends here. A request made while canShowInfo_ is false is dropped,
// not queued, so callers that must be heard ask canShowInfo first or use ReplaceInfo. `infoTerm`
// is the finished text when `asText` is set and a localization term otherwise; `params` may be
// null.
void UIFramework::ShowInfoWith(const std::vector<Parameter>* params, std::string_view infoTerm, bool asText) {
    if (!canShowInfo_) return;
    GameObject* panel = info.Get();
    if (!panel) {
        engine::Log::Error("UIFramework: no info panel to show '" + std::string(infoTerm) + "'");
        return;
    }
    // Closed only once the panel is known to exist: the return above schedules no CloseInfo, so
    // nothing would open the flag again.
    canShowInfo_ = false;
    if (asText) {
        if (auto* label = InfoLabel(*panel)) label->SetText(infoTerm);
    } else if (params) {
        SetInfo(*panel, *params, infoTerm);
    } else {
        SetInfo(*panel, infoTerm);
    }
    // Without a delay: every toast answers what the player just did (a tap, a drag, the store's
    // answer to a purchase), so it stands on the very next frame.
    StartCoroutine(Show(info, 0, std::nullopt));
    if (auto* sound = SoundManager::Instance()) sound->PlayShowInfo();
    // Game time: a paused game keeps the toast up.
    Invoke("CloseInfo", INFO_SHOW_TIME);
}

void UIFramework::SetInfo(GameObject& info, std::string_view term) {
    if (auto* label = InfoLabel(info)) label->SetTextFromTerm(term);
}

void UIFramework::SetInfo(GameObject& info, const std::vector<Parameter>& paramValues, std::string_view term) {
    if (auto* label = InfoLabel(info)) label->SetTextFromTerm(paramValues, term);
}

void UIFramework::SetInfo(GameObject& info, const Parameter& paramValues, std::string_view term) {
    if (auto* label = InfoLabel(info)) label->SetTextFromTerm(paramValues, term);
}

// The flag opens while the hide is still running, so a new toast may start during the tween. Its
// Show then claims the items with a higher number, and the old Hide leaves them active.
void UIFramework::CloseInfo() {
    if (info) StartCoroutine(Hide(info, true, std::nullopt));
    canShowInfo_ = true;
}

// Takes the toast away without a tween. The pending CloseInfo is cancelled so that it cannot cut
// short a toast shown after this, and the claim in DeactivateArray stops a Show still in progress.
void UIFramework::DropInfo() {
    CancelInvoke("CloseInfo");
    if (GameObject* panel = info.Get()) DeactivateArray(*panel);
    canShowInfo_ = true;
}

DialogPanel* UIFramework::MakeDialog(std::string_view dialogTemplate, bool withPanel) {
    GameObject* root = uiRoot.Get();
    if (!root) {
        engine::Log::Error("UIFramework: no UI root for dialog '" + std::string(dialogTemplate) + "'");
        return nullptr;
    }
    GameObject* made = engine::ui::UITools::AddChild(*root, dialogTemplate);
    if (!made) return nullptr;
    auto* dialog = made->GetComponent<DialogPanel>();
    if (!dialog) {
        engine::Log::Error("UIFramework: template '" + std::string(dialogTemplate) + "' has no DialogPanel");
        // The object already hangs under the root, so it is destroyed rather than left there
        // without an owner.
        engine::Object::Destroy(made);
        return nullptr;
    }
    if (withPanel) {
        made->AddComponent<engine::ui::UIPanel>().depth = 5;
        // The shift is relative to where AddChild put the dialog: one at z 0 ends at z -5.
        made->transform().SetPosition(made->transform().position() - engine::Vector3(0, 0, 5));
    }
    return dialog;
}

// Header, body and image are optional parts, passed over when the template does not set them. The
// button terms are handed to the dialog in any case, and it is given this framework, the one that
// made it.
void UIFramework::FillDialog(DialogPanel& dialog, std::string_view headerTerm, std::string_view bodyTerm,
                             std::string_view mainImage, std::string_view button1term, std::string_view button2term,
                             const std::optional<Parameter>& headerParams, const std::optional<Parameter>& bodyParams) {
    if (auto* header = dialog.header.Get()) {
        if (headerParams)
            header->SetTextFromTerm(*headerParams, headerTerm);
        else
            header->SetTextFromTerm(headerTerm);
    }
    if (auto* body = dialog.body.Get()) {
        if (bodyParams)
            body->SetTextFromTerm(*bodyParams, bodyTerm);
        else
            body->SetTextFromTerm(bodyTerm);
    }
    if (auto* image = dialog.image.Get()) image->spriteName = std::string(mainImage);
    dialog.SetButton1Text(button1term);
    dialog.SetButton2Text(button2term);
    dialog.SetUIFrameworkRef(this);
}

// Returns null when MakeDialog failed, so the result has to be tested before use. No MoveIn is
// called here.
DialogPanel* UIFramework::SpawnDialog(std::string_view dialogTemplate, std::string_view headerTerm,
                                      std::string_view bodyTerm, std::string_view mainImage,
                                      std::string_view button1term, std::string_view button2term,
                                      const std::optional<Parameter>& headerParams,
                                      const std::optional<Parameter>& bodyParams) {
    DialogPanel* dialog = MakeDialog(dialogTemplate, false);
    if (dialog) FillDialog(*dialog, headerTerm, bodyTerm, mainImage, button1term, button2term, headerParams, bodyParams);
    return dialog;
}

DialogPanel* UIFramework::SpawnDialogWithPanel(std::string_view dialogTemplate, std::string_view headerTerm,
                                               std::string_view bodyTerm, std::string_view mainImage,
                                               std::string_view button1term, std::string_view button2term,
                                               const std::optional<Parameter>& headerParams,
                                               const std::optional<Parameter>& bodyParams) {
    DialogPanel* dialog = MakeDialog(dialogTemplate, true);
    if (dialog) FillDialog(*dialog, headerTerm, bodyTerm, mainImage, button1term, button2term, headerParams, bodyParams);
    return dialog;
}

// Rebuilds the grid's rows from nothing, one for each amount above zero, in the order of the table
// below. Horse shoes 50, gems 0, global XP 10 and the rest 0 give two rows, "50" and then "10".
void UIFramework::SetReward(GameObject& rewardPanel, int horseShoes, int gems, int globalXP, int horseXP, int energy) {
    auto* gridTransform = rewardPanel.transform().childCount() > 0 ? rewardPanel.transform().GetChild(0) : nullptr;
    if (!gridTransform) {
        engine::Log::Error("UIFramework: the reward panel '" + rewardPanel.name + "' has no grid");
        return;
    }
    GameObject& grid = gridTransform->gameObject();
    // Detached first, so that the grid's reposition in this frame sees only the new rows.
    for (const auto& row : ChildrenOf(grid)) {
        if (!row) continue;
        row->transform().SetParent(nullptr);
        engine::Object::Destroy(row.Get());
    }
    const std::pair<int, const std::string*> rows[] = {
        {horseShoes, &horseshoeReward}, {gems, &gemReward},         {globalXP, &globalXPReward},
        {horseXP, &horseXPReward},      {energy, &energyReward},
    };
    for (const auto& [amount, rowTemplate] : rows) {
        if (amount <= 0) continue;
        GameObject* row = engine::ui::UITools::AddChild(grid, *rowTemplate);
        if (!row) continue;
        auto* first = row->transform().childCount() > 0 ? row->transform().GetChild(0) : nullptr;
        // The amount goes on the label of the row's first child; a row without one stays in the
        // grid with its template's look.
        auto* label = first ? first->GetComponent<engine::ui::UILabel>() : nullptr;
        if (label) label->SetText(std::to_string(amount));
    }
    // Comes last, when all the new rows are in the grid.
    if (auto* layout = grid.GetComponent<engine::ui::UIGrid>()) layout->Reposition();
}

// Makes an icon from the template named by `sprite` and sets its position tween to run from
// flyFrom to flyTo. Only flyFrom is converted, and only with WorldSpaceObject set, so flyTo must
// already be in the space the tween works in. The icon is handed to the caller, or null when none
// was made; nothing here destroys it.
GameObject* UIFramework::SetAndFlyCollectItem(std::string_view sprite, engine::Vector3 flyFrom, engine::Vector3 flyTo,
                                              bool worldSpace, bool WorldSpaceObject) {
    if (WorldSpaceObject) ConvertWorldSpaceObjectToUICanvas(flyFrom);
    GameObject* icon = runtime().GetTemplates().Instantiate(sprite, flyFrom, engine::Quaternion::identity);
    if (!icon) return nullptr;
    if (auto* tween = icon->GetComponent<engine::ui::TweenPosition>()) {
        tween->worldSpace = worldSpace;
        tween->to = flyTo;
        tween->from = flyFrom;
    }
    if (auto* picture = icon->GetComponentInChildren<engine::ui::UISprite>()) picture->depth = 10;
    return icon;
}

// Converts the point in place: the main camera projects it to the screen, and the UI camera turns
// that into a UI point. With either camera absent the point keeps its value, and the icon starts
// from the unconverted position.
void UIFramework::ConvertWorldSpaceObjectToUICanvas(engine::Vector3& objPos) const {
    auto* uiCamera = rootCamera.Get();
    auto* camera = engine::render::Camera::main();
    if (!uiCamera || !camera) return;
    objPos = uiCamera->WorldToUIPoint(objPos, [camera](engine::Vector3 world) { return camera->WorldToScreenPoint(world); });
}

// The methods above cope without these, but do less: no uiRoot means no dialogs, no info panel no
// toasts, and no rootCamera no conversion of world positions.
void UIFramework::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiRoot", uiRoot).NeedItems("info", info).Need("rootCamera", rootCamera);
}

}
