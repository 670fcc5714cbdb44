/*
 * Builds the loading scene, which also hosts the room chooser. The UI root holds two separate
 * groups, the loading texts and the room panel, along with an info toast panel and a home button.
 * The "Trans" object carries the scripts, and most of the builder's work is giving its Trans
 * component references to the pieces it fills in or shows. Widgets are therefore built first and
 * assigned at the end. Trans has both groups, so which of them is visible is left to it.
 */
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/flow/RandomFacts.h"
#include "core/flow/Trans.h"
#include "online/ChooseRoomPanel.h"
#include "online/PhotonConnector.h"
#include "ui/UIFramework.h"

#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

void BuildTransScene(engine::Scene&) {
    engine::GameObject& uiRoot = MakeUIRoot();
    MakeMainCamera();
    // An empty marker outside the UI root; Trans gets its transform as the spawn point.
    engine::GameObject& spawn = engine::GameObject::Create("HorseSpawnPoint");

    engine::GameObject& loading = MakeGroup("Loading", uiRoot.transform());
    MakeTermLabel("LoadingTitle", loading.transform(), "Loading", {0, 250, 0});
    auto& facts = MakeLabel("Fact", loading.transform(), "", {0, -250, 0});
    // The fact label starts with neither text nor term. Trans is given this LocalizedTerm and not
    // the label, so the text is changed by way of the term.
    facts.gameObject().AddComponent<engine::l10n::LocalizedTerm>();
    engine::GameObject& questRow = MakeGroup("QuestLevelRow", loading.transform(), {0, -150, 0});
    MakeTermLabel("QuestLevelCaption", questRow.transform(), "Loading_UnlockLevel", {-120, 0, 0});
    auto& questLevel = MakeLabel("QuestLevel", questRow.transform(), "");
    engine::GameObject& vipRow = MakeGroup("VipLevelRow", loading.transform(), {0, -180, 0});
    // The number has a parent of its own, separate from the caption, and it is this inner parent
    // that Trans receives along with the label.
    engine::GameObject& vipParent = MakeGroup("VipLevelParent", vipRow.transform());
    MakeTermLabel("VipLevelCaption", vipRow.transform(), "Loading_VipLevel", {-120, 0, 0});
    auto& vipLevel = MakeLabel("VipLevel", vipParent.transform(), "");
    auto& unlock = MakeLabel("Unlock", loading.transform(), "", {0, -210, 0});
    unlock.gameObject().AddComponent<engine::l10n::LocalizedTerm>();
    // Says that a damaged save was restored or started afresh; it names a file, so no markup.
    auto& saveNotice = MakeLabel("SaveNotice", loading.transform(), "", {0, 150, 0});
    saveNotice.SetSupportEncoding(false);
    // Hidden from the start, so that a normal load shows no notice; Trans holds the label.
    saveNotice.gameObject().SetActive(false);

    engine::GameObject& panelObject = MakeGroup("RoomPanel", uiRoot.transform());
    auto& panel = panelObject.AddComponent<ChooseRoomPanel>();
    MakeTermLabel("RoomPanelTitle", panelObject.transform(), "Room_ChooseRoom", {0, 300, 0});
    auto& nameInput = MakeInput("RoomName", panelObject.transform(), {0, 240, 0});
    panel.roomNameInput = engine::Ref<engine::ui::UIInputField>(&nameInput);
    auto& create = MakeButton("CreateRoom", panelObject.transform(), "Create", {250, 240, 0});
    panel.createRoomButton = engine::Ref<engine::GameObject>(&create.gameObject());
    engine::GameObject& grid = MakeGroup("RoomGrid", panelObject.transform(), {0, 150, 0});
    auto& roomGrid = grid.AddComponent<engine::ui::UIGrid>();
    roomGrid.arrangement = engine::ui::UIGrid::Arrangement::Vertical;
    // Rooms are listed downwards, one every 50 units, starting from the grid's position at y 150.
    roomGrid.cellHeight = 50.0f;
    panel.roomListGrid = engine::Ref<engine::ui::UIGrid>(&roomGrid);
    // The click handler keeps a Ref and tests it before the call, where a plain C++ reference
    // could not be tested if the panel had gone.
    engine::Ref<ChooseRoomPanel> panelRef(&panel);
    create.onClick.Add([panelRef] {
        if (panelRef) panelRef->CreateRoom();
    });

    // The room panel's refusals (a bad word, special characters, a name too long) show here.
    engine::GameObject& info = AddInfoPanel(uiRoot);

    engine::GameObject& scripts = engine::GameObject::Create("Trans");
    auto& trans = scripts.AddComponent<Trans>();
    scripts.AddComponent<PhotonConnector>();
    scripts.AddComponent<RandomFacts>();
    // The framework sits with the scene's other scripts and gets the same three fields that
    // AddInfoToasts would set; the info panel has to exist by now.
    auto& framework = scripts.AddComponent<UIFramework>();
    framework.uiRoot = uiRoot;
    framework.rootCamera = uiRoot.GetComponent<engine::ui::UICamera>();
    framework.info = info;
    trans.spawnPoint = engine::Ref<engine::Transform>(&spawn.transform());
    using TermRef = engine::Ref<engine::l10n::LocalizedTerm>;
    // These lookups depend on the LocalizedTerm components added to the two labels above; without
    // them Trans would be handed empty references.
    trans.factsLabel = TermRef(facts.gameObject().GetComponent<engine::l10n::LocalizedTerm>());
    trans.questLevelLabel = engine::Ref<engine::ui::UILabel>(&questLevel);
    trans.vipLevelLabel = engine::Ref<engine::ui::UILabel>(&vipLevel);
    trans.vipLevelParent = engine::Ref<engine::GameObject>(&vipParent);
    trans.unlockLabel = TermRef(unlock.gameObject().GetComponent<engine::l10n::LocalizedTerm>());
    trans.loadingParent = engine::Ref<engine::GameObject>(&loading);
    trans.saveNoticeLabel = engine::Ref<engine::ui::UILabel>(&saveNotice);
    trans.roomPanel = engine::Ref<engine::GameObject>(&panelObject);
    // The button hangs directly under the UI root, so hiding the loading group or the room panel
    // leaves it alone. Trans gets its object separately and can show or hide it by itself.
    auto& home = MakeButton("HomeButton", uiRoot.transform(), "Home", {-500, 300, 0});
    trans.homeButton = engine::Ref<engine::GameObject>(&home.gameObject());
    engine::Ref<Trans> transRef(&trans);
    // Guarded in the same way as the room button: the handler checks that Trans is still there
    // before asking it to go home.
    home.onClick.Add([transRef] {
        if (transRef) transRef->LoadHomeScene();
    });
}

}
