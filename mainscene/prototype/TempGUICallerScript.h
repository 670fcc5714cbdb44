#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UIGroup.h"

#include <array>
#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend {
class DialogPanel;
class UIFramework;
}

// A simple UI driver for the prototype scene, on its object tagged "Scripts": it walks the
// screen through six numbered panel groups (group 1 is home), a three-tab shop, sample dialogs,
// reward rows, a collect flight and celebration effects. The scene's buttons call its operations
// by name; the click router hands it the label texts of the buttons it routes.
class TempGUICallerScript : public engine::Behaviour {
public:
    // The framework's group, by the name the scene and its tests use.
    using Group = QuillmoorGames::Stallwend::UIGroup;
    static constexpr const char* SHOP_HORSES_TAG = "ShopHorses";
    static constexpr const char* SHOP_BUNDLES_TAG = "ShopHorseBundles";
    static constexpr const char* PARTICLE_TAG = "UIParticleEffect";
    static constexpr int SHOP_HORSES = 1, SHOP_BUNDLES = 2, SHOP_RACE = 3;

    engine::Ref<QuillmoorGames::Stallwend::UIFramework> uiFramework;
    Group uiGroup1, uiGroup2, uiGroup3, uiGroup4, uiGroup5, uiGroup6;
    Group uiGroupShopHorses, uiGroupShopBundles, uiGroupShopRaceShop;
    std::vector<engine::Ref<engine::GameObject>> shopHorses, shopBundleHorses;
    engine::Ref<engine::GameObject> levelUpParticlesSpawn, wonParticlesSpawn, questAchParticlesSpawn,
        milestoneParticlesSpawn;
    std::string levelUpParticles1, levelUpParticles2, wonParticles1, questAchParticles1, milestoneParticles;
    float standardMoveInDelay = 0.25f;
    int shopMode = 0;

    // Group n, 1 to 6.
    Group& UiGroup(int n);
    void MoveInGroup(int n);
    void MoveOutGroup(int n);
    void DeactivateGroup(int n);
    void MoveInUiGroupShopHorses();
    void MoveOutUiGroupShopHorses();
    void MoveInUiGroupShopBundles();
    void MoveOutUiGroupShopBundles();
    void MoveInUiGroupShopRaceShop();
    void MoveOutUiGroupShopRaceShop();

    void ShowFeed();
    void CloseFeed();
    void ShowChat();
    void CloseChat();
    void ShowTimeDelay();
    void CloseTimeDelay();
    void OpenQuests();
    void CloseQuests();
    void OpenFarm();
    void CloseFarm();
    void ShowSaveMe();
    void ShowGlobalLevelProgression();
    void ShowMenu();
    void ShowSelectRoom();

    void GlobalLevelUp();
    void ShowHorseLevelUp();
    void ShowWonItem();
    void Rate();
    void ShowQuestAchievement();
    void ShowFreeRunMilestone();
    void HideGlobalLevelUp();
    void HideHorseLevelUp();
    void HideWonItem();
    void HideQuestAchievement();
    void HideRunMilestone();
    void DestroyUIParticles();

    void OpenDialog1();
    void OpenDialog2();
    void OpenDialog3();
    void Enjoying();
    void CloseDialog1();

    void ShowShop();
    void ClickShopHorse();
    void ClickShopVIPBundles();
    void ClickShopRace();
    void CloseShop();
    void ShowPostRace();
    void Reward();
    void Reward2();
    void CloseReward();
    void Collect();
    void ShowInfo();
    // The click router's texts: "No" and "CloseDialog" close the dialog, "Yes" goes to the main
    // scene, "SkipDelay" closes the timer panel.
    void ButtonClick(const std::string& buttonText, const std::string& parameter);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    bool CanChange() const;
    void SwapHomeFor(const Group& group);
    void SwapHomeForAnchor(const engine::Ref<engine::GameObject>& anchor);
    void BackHomeFrom(const Group& group);
    void BackHomeFromAnchor(const engine::Ref<engine::GameObject>& anchor);
    void Celebrate(const std::vector<std::string>& effects, engine::GameObject* at, const char* followUp, double delay);
    void CelebrationDone(int group);
    void HideCelebration(int group);
    void OpenDialog(const std::string& dialogTemplate, const char* header, const char* body, const char* image,
                    const char* button1, const char* button2);
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

    engine::Ref<QuillmoorGames::Stallwend::DialogPanel> lastDialog;
};
