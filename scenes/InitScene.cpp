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
#include "ui/SaveTroubleNotice.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

void BuildInitScene(engine::Scene&) {
    engine::GameObject& uiRoot = MakeUIRoot();
    MakeLabel("Title", uiRoot.transform(), "Stallwend");

    engine::GameObject& scripts = engine::GameObject::Create("ScriptsDDOL");
    scripts.tag = Init::SCRIPTS_DDOL_TAG;
    scripts.AddComponent<TransDDOL>();
    scripts.AddComponent<SaveTroubleNotice>();

    engine::GameObject::Create("StateDDOL").AddComponent<StateDDOL>();

    engine::GameObject& idle = engine::GameObject::Create("InactivePlayerHandler");
    idle.AddComponent<InactivityTimer>();
    idle.AddComponent<InactivePlayerHandler>();

    engine::GameObject& boot = engine::GameObject::Create("Init");
    boot.AddComponent<PrefClearer>();
    boot.AddComponent<Init>();
    boot.AddComponent<QuitOnEscapeOrBack>();
    boot.AddComponent<FramerateTest>();
}

}
