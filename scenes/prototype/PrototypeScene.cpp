/*
 * Builds a scene for trying out the prototype UI, in which one driver component does the work and
 * the rest is wiring. The driver is added first, because each button is bound to one of its
 * methods. Group then makes an anchor with its row of buttons and returns it for a field of the
 * driver. The display objects and the celebration fields come last.
 */
#include "scenes/BootScenes.h"

#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/MainViewTemplates.h"

#include "mainscene/prototype/TempGUICallerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"

#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using Driver = TempGUICallerScript;

// A group of one anchor, holding one button that calls the driver's method.
TempGUICallerScript::Group Group(GameObject& uiRoot, TempGUICallerScript& driver, const std::string& name,
                                 const std::vector<std::pair<const char*, void (Driver::*)()>>& buttons,
                                 Vector3 at) {
    // Buttons are placed relative to this anchor, 180 apart. The five of "Home" stand at 0, 180,
    // 360, 540 and 720, and with the anchor at -360 the row runs from -360 to 360, centred on the
    // screen's middle. An empty button list leaves a bare anchor.
    GameObject& anchor = MakeGroup(name, uiRoot.transform(), at);
    float x = 0;
    for (const auto& [label, method] : buttons) {
        // The label serves as both the object's name and its caption.
        MakeButton(label, anchor.transform(), label, driver, method, Vector3(x, 0, 0));
        x += 180;
    }
    return {engine::Ref<GameObject>(&anchor)};
}

}

// The prototype UI scene: the play scaffold with the driver on "Scripts", its six groups, the
// shop's three tabs with their display objects, and the celebrations' spawn points.
void BuildPrototypeScene(engine::Scene& scene) {
    const PlayScaffold scaffold = AddPlayScaffold(scene);
    GameObject& uiRoot = scaffold.uiRoot;
    auto& driver = scaffold.scripts.AddComponent<TempGUICallerScript>();
    driver.uiGroup1 = Group(uiRoot, driver, "Home",
                            {{"OpenShop", &Driver::ShowShop}, {"OpenQuests", &Driver::OpenQuests},
                             {"OpenDialog", &Driver::OpenDialog1}, {"LevelUp", &Driver::GlobalLevelUp},
                             {"PostRace", &Driver::ShowPostRace}},
                            Vector3(-360, -300, 0));
    driver.uiGroup2 = Group(uiRoot, driver, "Shop", {{"CloseShop", &Driver::CloseShop}}, Vector3(0, -250, 0));
    driver.uiGroup3 = Group(uiRoot, driver, "Results", {}, Vector3(0, 0, 0));
    // This group has no buttons, only a title. The title hangs from the group's first object, so
    // the group must have been assigned before this line.
    MakeLabel("ResultsTitle", driver.uiGroup3.front()->transform(), "Race results");
    driver.uiGroup4 =
        Group(uiRoot, driver, "LevelUp", {{"HideLevelUp", &Driver::HideGlobalLevelUp}}, Vector3(0, 100, 0));
    driver.uiGroup5 = Group(uiRoot, driver, "MenuGroup", {}, Vector3(0, 150, 0));
    driver.uiGroup6 = Group(uiRoot, driver, "Rooms", {}, Vector3(0, 200, 0));
    // Each tab carries a button for another tab: horses leads to the VIP bundles, bundles to the
    // race shop, and the race shop back to horses.
    driver.uiGroupShopHorses =
        Group(uiRoot, driver, "ShopHorsesTab", {{"ShopVip", &Driver::ClickShopVIPBundles}}, Vector3(0, 0, 0));
    driver.uiGroupShopBundles =
        Group(uiRoot, driver, "ShopBundlesTab", {{"ShopRace", &Driver::ClickShopRace}}, Vector3(0, 50, 0));
    driver.uiGroupShopRaceShop =
        Group(uiRoot, driver, "ShopRaceTab", {{"ShopHorses", &Driver::ClickShopHorse}}, Vector3(0, 100, 0));
    // These objects have no parent in the UI. The tag is what marks them for the driver, and the
    // name only adds "Display" to it.
    for (const char* tag : {TempGUICallerScript::SHOP_HORSES_TAG, TempGUICallerScript::SHOP_BUNDLES_TAG}) {
        GameObject& horse = GameObject::Create(std::string(tag) + "Display");
        horse.tag = tag;
    }
    GameObject& spawn = GameObject::Create("CelebrationSpawn");
    // All four kinds of celebration share one spawn point, and all the particle fields below share
    // one template, so moving or changing either affects them all.
    driver.levelUpParticlesSpawn = driver.wonParticlesSpawn = driver.questAchParticlesSpawn =
        driver.milestoneParticlesSpawn = spawn;
    driver.levelUpParticles1 = driver.levelUpParticles2 = driver.wonParticles1 = driver.questAchParticles1 =
        driver.milestoneParticles = kCelebrationTemplate;
}

}
