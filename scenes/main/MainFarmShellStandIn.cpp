#include "scenes/main/MainSceneFeatures.h"

#include "mainscene/farms/FarmPanel.h"
#include "mainscene/farms/FarmViewShell.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace stallwend::scenes {

namespace {

using namespace QuillmoorGames::Stallwend::MainScene;

// Until the main view shell comes, this does its opening and closing of the farm panel on a
// tapped plot.
class FarmShellStandIn : public engine::Behaviour, public FarmViewShell {
public:
    void ShowFarmUI(FarmInteractable& farmToShow) override {
        if (auto* panel = FindObjectOfType<FarmPanel>()) panel->Show(farmToShow);
    }
    void HideFarmUI() override {
        if (auto* panel = FindObjectOfType<FarmPanel>()) panel->Hide();
    }
};

}

void AddMainFarmShellStandIn(const MainSceneParts& parts) { parts.scaffold.scripts.AddComponent<FarmShellStandIn>(); }

}
