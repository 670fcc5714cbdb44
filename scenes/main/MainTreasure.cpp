/*
 * Sets up the meadow's treasure hunt: one object carries the spawner and the progress display, and
 * its children mark the eight treasure points. The banner that shows the progress hangs under the
 * UI root instead, and the display component holds a reference to it.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/MainViewTemplates.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/treasure/MainViewCollectableSpawner.h"
#include "mainscene/treasure/MainViewCollectableUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// On the meadow, away from the pond and the fence line, each reachable on foot.
constexpr Vector3 kTreasurePoints[] = {{-12, 0, 2},  {-14, 0, 24}, {-20, 0, -15}, {15, 0, -20},
                                       {40, 0, 10},  {-40, 0, 20}, {30, 0, 40},   {-45, 0, -20}};
constexpr int kPickupsPerGroup = 3;

}

MainTreasure AddMainTreasure(const MainSceneParts& parts) {
    GameObject& hunt = GameObject::Create("TreasurePoints");
    int n = 0;
    // The counter goes up before it is used, so the names run from TreasurePoint_1, at (-12, 0,
    // 2), to TreasurePoint_8. No field hands these points to the spawner; they are just children
    // of its object.
    for (const Vector3& at : kTreasurePoints)
        GameObject::Create("TreasurePoint_" + std::to_string(++n), &hunt.transform()).transform().SetPosition(at);
    auto& spawner = hunt.AddComponent<MainViewCollectableSpawner>();
    spawner.collectablesPerGroup = kPickupsPerGroup;
    spawner.collectablePrefabs.assign(kTreasurePickupTemplates.begin(), kTreasurePickupTemplates.end());
    spawner.oversightModel = parts.scaffold.hub;

    GameObject& banner = MakeGroup("TreasureBanner", parts.scaffold.uiRoot.transform(), Vector3(0, 200, 0));
    GameObject& line = MakePopItem(banner, "TreasureProgress");
    // The component sits on the hunt object, so switching the banner off does not switch off the
    // component that drives it.
    auto& ui = hunt.AddComponent<MainViewCollectableUI>();
    ui.remainingTreasuresLabel = MakeLocalizedLabel(line);
    ui.collectableUIParent = banner;
    ui.uiFramework = parts.scaffold.framework;
    return {hunt};
}

}
