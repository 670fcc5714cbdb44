/*
 * Fills the banner's label and slides the banner in and out through the UI framework. Finds set
 * the text and show the banner at once, while a quest completion only sets the text. Each showing
 * schedules HideBanner by name, so Awake has to register that name before the first Invoke.
 */
#include "mainscene/treasure/MainViewCollectableUI.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/l10n/Localization.h"

using QuillmoorGames::Stallwend::UIFramework;

void MainViewCollectableUI::Awake() {
    if (!uiFramework) uiFramework = FindObjectOfType<UIFramework>();
    // Invoke and CancelInvoke look the method up by this string, so all of them must use the same
    // spelling.
    RegisterMethod("HideBanner", &MainViewCollectableUI::HideBanner);
}

void MainViewCollectableUI::Start() { HideBanner(); }

void MainViewCollectableUI::ShowUpdatedTreasuresFound(int collectableLeft, int totalCollectables,
                                                      const std::string& progressTerm) {
    // The spawner passes the number already found here: the first find in a group of three arrives
    // as 1 with a total of 3.
    collectablesLeft = collectableLeft;
    if (auto* label = remainingTreasuresLabel.Get()) {
        if (collectableLeft != 0) {
            if (progressTerm.empty()) engine::Log::Warning("The term" + progressTerm + " doesnt exist :(");
            label->SetTextFromTerm({{"TOTALCOLLECTABLE", std::to_string(totalCollectables)},
                                    {"PROGRESSTERM", progressTerm},
                                    {"COLLECTABLELEFT", std::to_string(collectableLeft)}},
                                   progressTerm);
        } else if (progressTerm == "TreasuresFound") {
            label->SetTextFromTerm("AllTreasuresFound");
        }
    }
    ShowBanner();
}

void MainViewCollectableUI::ShowBanner() {
    if (auto* framework = uiFramework.Get())
        if (auto* banner = collectableUIParent.Get()) framework->MoveIn(*banner, UIFramework::standardMoveInDelay);
    // A line shown while the banner is up keeps it up for the whole time again.
    CancelInvoke("HideBanner");
    Invoke("HideBanner", SHOW_TIME);
}

void MainViewCollectableUI::ShowQuestComplete(const std::string& questName) {
    // A quest name without a translation is shown as it is.
    const auto translated = runtime().Single<engine::l10n::Localization>().GetTranslation(questName);
    if (auto* label = remainingTreasuresLabel.Get())
        label->SetTextFromTerm("QUESTNAMETERM", translated.value_or(questName), "XQuestComplete");
}

void MainViewCollectableUI::HideBanner() {
    if (auto* framework = uiFramework.Get())
        if (auto* banner = collectableUIParent.Get()) framework->MoveOut(*banner);
}

void MainViewCollectableUI::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("remainingTreasuresLabel", remainingTreasuresLabel).NeedItems("collectableUIParent", collectableUIParent);
}
