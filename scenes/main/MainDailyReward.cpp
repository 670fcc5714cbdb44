/*
 * Assembles the daily reward window on a single panel. DailyRewardController gets the cell
 * templates and the grid that holds the calendar, while DailyRewardDialog gets the texts, the
 * currency drop timer and the two buttons. Both components share the scaffold's hub. The shell
 * must exist before this runs, since the dialog takes its drop timer from there.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/GameParts.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "mainscene/shell/CurrencyDropTimer.h"
#include "quests/daily/DailyRewardController.h"
#include "quests/daily/DailyRewardDialog.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// The label has to be the button's first child and carry a DynamicLocalizedUILabel, because both
// lookups are used without a null check. The text is set from a term, not as literal words.
engine::ui::UIButton& PopButton(GameObject& panel, const char* name, const char* term, Vector3 at) {
    auto& button = MakePopButton(panel, name, "Label");
    button.transform().SetLocalPosition(at);
    button.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm(term);
    return button;
}

}

// The claim dialog of the free currency drop with the daily prize calendar: one panel under the
// UI root holding both the calendar's controller and the dialog, which the shell moves in.
void AddMainDailyReward(const MainSceneParts& parts, const MainShell& shell) {
    GameObject& panel = MakeChild(parts.scaffold.uiRoot, "DailyReward");
    MakeWindow(panel, ViewTake::WholeView, WindowCounters::Away);
    OversightModel& hub = parts.scaffold.hub;
    auto& controller = panel.AddComponent<DailyRewardController>();
    controller.dailyPrizePanelPrefab = kDailyPrizeCellTemplate;
    controller.defaultPrizePanelPrefab = kDefaultPrizeCellTemplate;
    controller.oversightModel = hub;
    auto& dialog = panel.AddComponent<DailyRewardDialog>();
    dialog.oversightModel = hub;
    dialog.uiFramework = parts.scaffold.framework;
    dialog.currencyDropTimer = shell.drop;

    dialog.description = MakePopLabel(panel, "ClaimDescription", Vector3(0, 220, 0));
    dialog.horseshoeAmount = MakePopLabel(panel, "DropHorseshoes", Vector3(-100, 160, 0));
    dialog.gemAmount = MakePopLabel(panel, "DropGems", Vector3(100, 160, 0));
    GameObject& calendar = MakePopItem(panel, "PrizeCalendar");
    auto& grid = MakeChild(calendar, "PrizeGrid").AddComponent<engine::ui::UIGrid>();
    grid.cellWidth = 120;
    grid.cellHeight = 150;
    grid.maxPerLine = 7;
    // Seven cells 120 wide put the first and last cell centres 720 apart, so a grid starting at x
    // -360 ends at 360 and the row is centred on the panel.
    grid.transform().SetLocalPosition(Vector3(-360, 60, 0));
    controller.dailyRewardGrid = grid;
    PopButton(panel, "ClaimButton", "DailyReward_Claim", Vector3(-100, -220, 0)).onClick.Add(dialog, &DailyRewardDialog::Claim);
    auto& ad = PopButton(panel, "DoubleButton", "DailyReward_Double", Vector3(100, -220, 0));
    ad.onClick.Add(dialog, &DailyRewardDialog::DoubleHSandGemRewards);
    // The dialog is the button's click target and also keeps the button's object, so it can reach
    // the doubling offer apart from the claim button.
    dialog.adButton = ad.gameObject();
}

}
