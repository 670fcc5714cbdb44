/*
 * Builds the boot scene: a title under a UI root, and beside it separate objects for the scripts
 * and sound, the state, the idle-player handling and the start-up itself. The builder only creates
 * objects and attaches components; what happens afterwards is up to those components. SoundManager
 * shares its object with the two audio sources made for it.
 */
#include "scenes/BootScenes.h"
#include "scenes/SceneKit.h"

#include "core/effects/FramerateTest.h"
#include "core/flow/InactivePlayerHandler.h"
#include "core/flow/InactivityTimer.h"
#include "core/flow/Init.h"
#include "core/flow/PrefClearer.h"
#include "core/flow/QuitOnEscapeOrBack.h"
#include "core/flow/StateDDOL.h"
#include "core/flow/TransDDOL.h"
#include "core/sound/SoundManager.h"
#include "core/text/FixedPlayerNames.h"
#include "ui/SaveTroubleNotice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

namespace {

// The kept sound manager: its effects source first, its music source second, and its clips.
void AddSoundManager(engine::GameObject& kept) {
    // Both sources are made alike and carry no name, so only the order of these calls tells them
    // apart. They are added before SoundManager so that they are already on the object when it
    // arrives.
    kept.AddComponent<engine::audio::AudioSource>();
    kept.AddComponent<engine::audio::AudioSource>();
    auto& sound = kept.AddComponent<SoundManager>();
    using engine::audio::AudioClip;
    // Every clip is created here and assigned to its own field, so a field added to SoundManager
    // stays without a clip until it gets a line here too.
    sound.racingLobby = AudioClip::Create("Music_RaceLobby", 60.0f);
    sound.racingAction = AudioClip::Create("Music_RaceAction", 60.0f);
    sound.story = AudioClip::Create("Music_Story", 60.0f);
    sound.mainMusic1 = AudioClip::Create("Music_Main", 90.0f);
    sound.countdownNum = AudioClip::Create("Race_CountdownNumber", 0.5f);
    sound.countdownGo = AudioClip::Create("Race_CountdownGo", 0.8f);
    sound.racingCrashSound = AudioClip::Create("Race_Crash", 0.8f);
    sound.racingClearSound = AudioClip::Create("Race_Clear", 0.5f);
    sound.firstPlaceSound = AudioClip::Create("Race_FirstPlace", 2.0f);
    sound.finishRaceSound = AudioClip::Create("Race_Finish", 1.5f);
    sound.forwardButton = AudioClip::Create("UI_Forward", 0.2f);
    sound.backButton = AudioClip::Create("UI_Back", 0.2f);
    sound.dialogOpen = AudioClip::Create("UI_DialogOpen", 0.4f);
    sound.counterIncrement = AudioClip::Create("UI_CounterLoop", 1.0f);
    sound.counterIncrementShort = AudioClip::Create("UI_CounterTick", 0.1f);
    sound.spendHorseshoes = AudioClip::Create("UI_SpendHorseshoes", 0.6f);
    sound.spendGems = AudioClip::Create("UI_SpendGems", 0.6f);
    sound.gainConsumable = AudioClip::Create("UI_GainConsumable", 0.5f);
    sound.gainXP = AudioClip::Create("UI_GainXP", 0.8f);
    sound.showInfo = AudioClip::Create("UI_ShowInfo", 0.3f);
    sound.levelUp = AudioClip::Create("UI_LevelUp", 2.0f);
}

}

void BuildInitScene(engine::Scene&) {
    engine::GameObject& uiRoot = MakeUIRoot();
    MakeLabel("Title", uiRoot.transform(), "Stallwend");

    engine::GameObject& scripts = engine::GameObject::Create("ScriptsDDOL");
    // The tag comes from the constant in Init, so a lookup through that constant keeps matching if
    // its text changes.
    scripts.tag = Init::SCRIPTS_DDOL_TAG;
    scripts.AddComponent<TransDDOL>();
    AddSoundManager(scripts);
    scripts.AddComponent<SaveTroubleNotice>();

    engine::GameObject::Create("StateDDOL").AddComponent<StateDDOL>();

    // The timer and its handler sit on one object, with the timer added first so that it is
    // present when the handler is added.
    engine::GameObject& idle = engine::GameObject::Create("InactivePlayerHandler");
    idle.AddComponent<InactivityTimer>();
    idle.AddComponent<InactivePlayerHandler>();

    engine::GameObject& boot = engine::GameObject::Create("Init");
    // Added ahead of Init, so it is already on the object by the time Init is attached; keep that
    // order when adding more boot components.
    boot.AddComponent<PrefClearer>();
    boot.AddComponent<Init>();
    // Names a returning player who has none yet.
    boot.AddComponent<FixedPlayerNames>();
    boot.AddComponent<QuitOnEscapeOrBack>();
    boot.AddComponent<FramerateTest>();
}

}
