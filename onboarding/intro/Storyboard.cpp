/*
 * Plays a first run's intro as a scripted sequence of horses, camera moves, captions and title
 * groups, driven by methods invoked by name. Start cleans up after a finished intro, restarts an
 * interrupted one or stages a new one; OnJoinedRoom stages it if Start did not. Staging leads to
 * BeginIntro and then StartMoving, which queues the timeline up to EndStory. Steps address horses
 * by slot and destinations by child index. The helpers return quietly when an object is missing,
 * so a gap in the scene costs one effect and not the sequence.
 */
#include "onboarding/intro/Storyboard.h"

#include "core/flow/ProfileMode.h"
#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/device/FreeLookCameraRig.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEvents.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "mainscene/riding/HorseStationaryAnimator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/world/HorseMovement.h"
#include "mainscene/world/HorseMovementPegasus.h"
#include "onboarding/arrow/PointingArrow.h"
#include "ui/UIFramework.h"

namespace QuillmoorGames::Stallwend::MainScene {

namespace {
// Values for the rig's followSpeed: slow from the start, fast from 4 s (Time1c), slow again from
// 40.5 s (Time6).
constexpr float kSlowCamera = 0.1f;
constexpr float kFastCamera = 10.0f;
// The timeline after StartMoving, in seconds of game time.
struct TimelineStep {
    // Must match a name registered in Awake, since Invoke is given only this string.
    const char* method;
    // Counted from StartMoving and not from the step before: Time1b at 3 runs 2.5 s after Time1a.
    // START_DELAY comes on top, so EndStory is due 49 s after BeginIntro.
    double at;
};
constexpr TimelineStep kTimeline[] = {
    {"Time1a", 0.5}, {"Time1b", 3},    {"Time1c", 4},    {"Time1d", 8.5}, {"Time2", 11},  {"Time3", 18},
    {"Time4", 20},   {"Time4b", 23},   {"Time5", 24},    {"Time5b", 36},  {"Time5c", 36.1}, {"Time6", 40.5},
    {"EndStory", 48},
};
// MoveHorse casts these to MovementSpeed, so they have to stay in step with that enum's values.
constexpr int kWalk = 0, kTrot = 1, kCanter = 2, kGallop = 3;
}

void Storyboard::Awake() {
    if (!uiFramework) uiFramework = FindObjectOfType<UIFramework>();
    if (!mainViewGUI) mainViewGUI = FindObjectOfType<MainViewGUICallerScript>();
    if (!oversightModel) oversightModel = FindObjectOfType<OversightModel>();
    if (!horseSpawner) horseSpawner = FindObjectOfType<HorseSpawner>();
    // Invoke and CancelInvoke work by these strings, so each kTimeline name, as well as
    // StartMoving and RemoveText, has to be registered before it is queued.
    RegisterMethod("StartMoving", &Storyboard::StartMoving);
    RegisterMethod("Time1a", &Storyboard::Time1a);
    RegisterMethod("Time1b", &Storyboard::Time1b);
    RegisterMethod("Time1c", &Storyboard::Time1c);
    RegisterMethod("Time1d", &Storyboard::Time1d);
    RegisterMethod("Time2", &Storyboard::Time2);
    RegisterMethod("Time3", &Storyboard::Time3);
    RegisterMethod("Time4", &Storyboard::Time4);
    RegisterMethod("Time4b", &Storyboard::Time4b);
    RegisterMethod("Time5", &Storyboard::Time5);
    RegisterMethod("Time5b", &Storyboard::Time5b);
    RegisterMethod("Time5c", &Storyboard::Time5c);
    RegisterMethod("Time6", &Storyboard::Time6);
    RegisterMethod("EndStory", &Storyboard::EndStory);
    RegisterMethod("RemoveText", &Storyboard::RemoveText);
}

void Storyboard::Start() {
    scriptsDDOL = engine::GameObject::FindWithTag(SCRIPTS_DDOL_TAG);
    // The handler goes with this component, so a drag after the intro left calls nothing.
    engine::Ref<Storyboard> self(this);
    dragSubscription_ = engine::ui::UIEvents::Current().anyDrag.Subscribe([self] {
        if (auto* story = self.Get()) story->DestroyPointingFinger();
    });
    auto& arrays = runtime().GetArrayPrefs();
    // Tested before the dirty flag because a finished intro leaves both set: BeginIntro sets dirty
    // and EndStory adds complete without clearing it. In the reverse order a finished profile
    // would be restarted.
    if (arrays.GetBool(STORYBOARD_IS_COMPLETE_KEY, false)) {
        if (auto* sound = SoundManager::Instance()) {
            sound->StopMusic();
            sound->StopSound(sound->story, sound->sfxSource());
            sound->PlayMainSceneMusic();
        }
        DeactivateUI();
        dragSubscription_.Reset();
        Destroy(&gameObject());
        return;
    }
    if (arrays.GetBool(STORYBOARD_IS_DIRTY_KEY, false)) {
        // Begun and not finished: a half-played intro is never resumed.
        if (auto* hub = oversightModel.Get()) hub->RestartUnfinishedProfile();
        return;
    }
    DeactivateUI();
    // The intro's horses are network objects, made only in a room. A scene that starts outside
    // one is being left (a wipe earlier in this start has sent the game back to the boot and
    // left the room): it neither stages nor plays the intro on the fresh profile.
    if (runtime().Single<engine::net::Client>().InRoom()) StageStory();
}

void Storyboard::OnJoinedRoom() {
    // Start may have staged the story already, and a client can join a room more than once; a
    // second staging would spawn the horses again.
    if (!storyStaged_) StageStory();
}

void Storyboard::StageStory() {
    storyStaged_ = true;
    auto& plain = runtime().GetPrefs();
    auto* sound = SoundManager::Instance();
    // No stored mode marks a first run, which gets its Story stage here, between the old music's
    // stop and the story music's start.
    if (!ProfileModeKey::Read(plain)) {
        if (sound) sound->StopMusic();
        ProfileModeKey::Write(plain, ProfileMode::Story);
        if (sound) sound->PlayStoryMusic();
    }
    // Read again so that a mode written just above and a Story mode stored earlier take the same
    // path; Tutorial and Game skip the intro.
    if (ProfileModeKey::Read(plain) == ProfileMode::Story) BeginIntro();
}

void Storyboard::BeginIntro() {
    // Set before anything is spawned, so an intro cut off at any later moment is found dirty by
    // the next Start.
    runtime().GetArrayPrefs().SetBool(STORYBOARD_IS_DIRTY_KEY, true);
    if (auto* view = mainViewGUI.Get()) {
        view->DeactivateMainViewGroup();
        view->DeactivateBottomRightGroup();
        view->DeactivateChatButton();
        view->DeactivateCurrencyGroup();
        // While the intro plays only its own controls answer: the riding panel goes too.
        view->DeactivateRidingPanel();
    }
    if (!pointingArrowPrefab.empty() && uiRoot)
        if (auto* made = Instantiate(pointingArrowPrefab, &uiRoot->transform()))
            pointingArrow = made->GetComponent<PointingArrow>();
    horses = {};
    // The first child holds the spawn points and the second the destinations; with fewer than two
    // children the references keep the values they had.
    if (transform().childCount() >= 2) {
        fromPoints = &transform().GetChild(0)->gameObject();
        toPoints = &transform().GetChild(1)->gameObject();
    }
    if (auto* mainCamera = engine::render::Camera::main()) mainCamera->gameObject().SetActive(false);
    if (!followCamera.empty() && fromPoints && fromPoints->transform().childCount() > 0) {
        // Spawn point 0 belongs to the camera, which is why the horses begin at point 1.
        const auto& start = *fromPoints->transform().GetChild(0);
        if (auto* made = Instantiate(followCamera, start.position(), start.rotation()))
            cam = made->GetComponent<engine::device::FreeLookCameraRig>();
    }
    // The full cast needs nine spawn points, slot 7 taking point 8. A slot whose point is missing
    // holds null and later steps pass over it; slots 8 and 9 stay empty.
    for (int slot = 0; slot < INTRO_HORSES; ++slot)
        horses[static_cast<std::size_t>(slot)] = InstantiateAtPosition(INTRO_HORSE_IDS[static_cast<std::size_t>(slot)], slot + 1);
    Invoke("StartMoving", START_DELAY);
    StoryboardStarted.Raise();
}

engine::GameObject* Storyboard::InstantiateAtPosition(int horseIndex, int fromId) {
    auto* spawner = horseSpawner.Get();
    auto* points = fromPoints.Get();
    if (!spawner || !points || fromId < 0 || fromId >= points->transform().childCount()) return nullptr;
    const auto& at = *points->transform().GetChild(fromId);
    // Builds a new HorseData from the catalogue entry, so the body is given an object of its own
    // to share.
    auto data = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(horseIndex));
    auto* body = spawner->SpawnHorseBody(data, at.position(), at.rotation(), true);
    return body ? &body->gameObject() : nullptr;
}

// The bound is the array's 10 slots, not the 8 that are filled, so slot 8 yields null from an
// empty reference and slot 10 is refused.
engine::GameObject* Storyboard::Horse(int slot) const {
    if (slot < 0 || slot >= HORSE_SLOTS) return nullptr;
    return horses[static_cast<std::size_t>(slot)].Get();
}

void Storyboard::StartMoving() {
    ChangeCamera(0);
    ChangeCameraMovementSpeed(kSlowCamera);
    // Everything is queued at once and no step schedules the next, so retiming one entry leaves
    // the others where they were.
    for (const auto& step : kTimeline) Invoke(step.method, step.at);
}

void Storyboard::Time1a() {
    ShowQuillmoor();
    MoveHorse(0, 0, kWalk);
}

void Storyboard::Time1b() {
    HideQuillmoor();
    MoveHorse(0, 0, kTrot);
}

void Storyboard::Time1c() {
    ChangeCameraMovementSpeed(kFastCamera);
    // Its removal falls due at 4 + 7 = 11 s, just when Time2 shows the next caption; ShowText
    // cancels it if it is still pending.
    ShowText(WELCOME_TERM, 7);
    if (auto* finger = pointingArrow.Get(); finger && uiRoot) {
        // Both ends of the gesture are worked out from the root's position at this moment.
        const engine::Vector3 root = uiRoot->transform().position();
        finger->ChangeSprite(fingerSpriteName);
        finger->PerformDragAnimation(root + pointFromOffsetFromUIRoot, root + pointToOffsetFromUIRoot,
                                     engine::Vector3(0, 1, 0));
    }
    MoveHorse(1, 1, kWalk);
    MoveHorse(2, 2, kWalk);
}

void Storyboard::Time1d() {
    MoveHorse(1, 1, kCanter);
    MoveHorse(2, 2, kCanter);
    // Takes the finger away 4.5 s after the gesture began if no drag has done so; a repeated call
    // finds no finger and does no harm.
    DestroyPointingFinger();
}

void Storyboard::Time2() {
    MoveHorse(0, 1, kWalk);
    // Brings in the group that DeactivateUI hid at the start, so the skip group comes in only 11 s
    // into the timeline.
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(skipGroup, UIFramework::standardMoveInDelay);
    ShowText(THIS_IS_HOME_TERM, 5);
    ChangeCamera(1);
    MoveHorse(3, 3, kWalk);
    AnimateHorse(4, "Liedown");
    MoveHorse(5, 5, kWalk);
}

void Storyboard::Time3() {
    ChangeCamera(3);
    ShowText(LAND_OF_FREE_TERM, 5);
    MoveHorse(1, 4, kCanter);
    MoveHorse(2, 4, kCanter);
}

void Storyboard::Time4() {
    AnimateHorse(3, "Nuzzle");
    MoveHorse(5, 5, kGallop);
    // Slots 6 and 7 share destination 7 until Time5c sends slot 7 on to 8.
    MoveHorse(6, 7, kWalk);
    MoveHorse(7, 7, kWalk);
    FlyHorse(7);
    FlyHorse(6);
}

void Storyboard::Time4b() { ChangeCamera(5); }

void Storyboard::Time5() {
    MoveHorse(5, 6, kTrot);
    FlyHorse(5);
}

void Storyboard::Time5b() { MoveHorse(6, 7, kTrot); }

void Storyboard::Time5c() { MoveHorse(7, 8, kTrot); }

void Storyboard::Time6() {
    ChangeCameraMovementSpeed(kSlowCamera);
    ShowLogo();
}

void Storyboard::EndStory() {
    // The skip control and the timeline's end may both come before the profile screen loads.
    if (storyEnded_) return;
    storyEnded_ = true;
    // Both values are stored before the screen changes, so a later visit to the main scene finds
    // the intro complete and the tutorial due.
    ProfileModeKey::Write(runtime().GetPrefs(), ProfileMode::Tutorial);
    runtime().GetArrayPrefs().SetBool(STORYBOARD_IS_COMPLETE_KEY, true);
    if (auto* router = TransDDOL::Instance())
        router->LoadStartScene();
    else
        engine::Log::Error("intro: no scene router to open the profile screen");
}

void Storyboard::ChangeCamera(int horseIndex) {
    auto* rig = cam.Get();
    auto* horse = Horse(horseIndex);
    // With no camera or an empty slot, the rig keeps its present target.
    if (rig && horse) rig->SetTarget(&horse->transform());
}

void Storyboard::ChangeCameraMovementSpeed(float speed) {
    if (auto* rig = cam.Get()) rig->followSpeed = speed;
}

void Storyboard::ShowQuillmoor() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(quillmoorGroup, UIFramework::standardMoveInDelay);
}

void Storyboard::HideQuillmoor() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(quillmoorGroup);
}

void Storyboard::ShowLogo() {
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(titleGroup, UIFramework::standardMoveInDelay);
}

void Storyboard::MoveHorse(int horseIndex, int toID, int movementSpeed) {
    auto* horse = Horse(horseIndex);
    auto* targets = toPoints.Get();
    // The timeline uses destinations 0 to 8, so the whole script needs nine children under
    // toPoints. A bad index leaves the horse on its current course and speed.
    if (!horse || !targets || toID < 0 || toID >= targets->transform().childCount()) return;
    auto* movement = horse->GetComponent<HorseMovement>();
    if (!movement) return;
    movement->MoveToPosition(targets->transform().GetChild(toID)->position());
    movement->SetTopSpeed(static_cast<MovementSpeed>(movementSpeed));
}

// The label sits on the first child of labelGroup's first entry. An empty group, a lost reference
// or an entry without children gives null, and callers then skip the text.
DynamicLocalizedUILabel* Storyboard::Caption() const {
    if (labelGroup.empty()) return nullptr;
    auto* item = labelGroup.front().Get();
    if (!item || item->transform().childCount() == 0) return nullptr;
    return item->transform().GetChild(0)->gameObject().GetComponent<DynamicLocalizedUILabel>();
}

void Storyboard::ShowText(const std::string& term, float duration) {
    if (auto* caption = Caption()) caption->SetTextFromTerm(term);
    if (auto* ui = uiFramework.Get()) ui->MoveInGroup(labelGroup, TEXT_MOVE_IN_DELAY);
    // Each caption shows its full time: the removal still pending for the one before would
    // take this one off early.
    CancelInvoke("RemoveText");
    // Counted from this call, so TEXT_MOVE_IN_DELAY is part of the duration: with 5, removal is
    // due after 5 s and not 5.25.
    Invoke("RemoveText", duration);
}

void Storyboard::RemoveText() {
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(labelGroup);
}

void Storyboard::AnimateHorse(int horseIndex, const std::string& animation) {
    auto* horse = Horse(horseIndex);
    auto* tricks = horse ? horse->GetComponent<HorseStationaryAnimator>() : nullptr;
    if (!tricks) return;
    // Only these two names have an effect; any other string is ignored without a log entry.
    if (animation == "Nuzzle")
        tricks->Nuzzle();
    else if (animation == "Liedown")
        tricks->LieDownSwitch();
}

void Storyboard::FlyHorse(int horseIndex) {
    auto* horse = Horse(horseIndex);
    // The call takes no on or off value, so the timeline makes it just once for each of slots 5, 6
    // and 7.
    if (auto* pegasus = horse ? horse->GetComponent<HorseMovementPegasus>() : nullptr) pegasus->SwitchFlyingOnOff();
}

void Storyboard::DeactivateUI() {
    // DeactivateGroup is static, so the groups are hidden even when no UIFramework was found; only
    // the final move out needs an instance.
    UIFramework::DeactivateGroup(quillmoorGroup);
    UIFramework::DeactivateGroup(skipGroup);
    UIFramework::DeactivateGroup(labelGroup);
    UIFramework::DeactivateGroup(titleGroup);
    if (auto* caption = Caption()) caption->SetText("");
    if (auto* ui = uiFramework.Get()) ui->MoveOutGroup(labelGroup);
}

void Storyboard::DestroyPointingFinger() {
    dragSubscription_.Reset();
    if (auto* finger = pointingArrow.Get()) Destroy(&finger->gameObject());
    // Cleared at once, so if a drag comes before Time1c, that step finds no finger to animate.
    pointingArrow = nullptr;
}

void Storyboard::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiFramework", uiFramework).Need("mainViewGUI", mainViewGUI).Need("oversightModel", oversightModel)
        .Need("horseSpawner", horseSpawner).NeedTemplate("followCamera", followCamera).Need("titleGroup", titleGroup)
        .Need("quillmoorGroup", quillmoorGroup).Need("labelGroup", labelGroup).Need("skipGroup", skipGroup)
        .NeedTemplate("pointingArrowPrefab", pointingArrowPrefab).Need("uiRoot", uiRoot);
}

}
