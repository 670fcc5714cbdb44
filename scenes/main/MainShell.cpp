/*
 * Builds the interface around the main scene's views: the buttons of the map, stables and follow
 * views, the menu with its tabs, the shop and store frames, and the overlays. One
 * MainViewGUICallerScript is added first; the groups, windows and labels it works on are stored in
 * its fields, and buttons call it, the menu, the hub or the drop timer. A small bundle carries it
 * and the UI root through the private builders, which make their objects and fill their share of
 * those fields. The final result gathers references to scene objects for later features.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/flow/PlayerRoomActivityMonitor.h"
#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/LabelSwitcher.h"
#include "core/labels/ShowTerm.h"
#include "core/labels/Under13ContentHider.h"
#include "mainscene/shell/ButtonClick.h"
#include "mainscene/shell/CurrencyDropTimer.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "mainscene/shell/MenuUI.h"
#include "mainscene/shell/QuestAchievedNotice.h"
#include "mainscene/stables/StablesUI.h"
#include "ui/ButtonChecks.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;
using Shell = MainViewGUICallerScript;

// Each anchor hangs straight from the UI root and not from another anchor, so one group can be
// listed in several views and switched on its own.
GameObject& Anchor(GameObject& uiRoot, const char* name, Vector3 at) { return MakeGroup(name, uiRoot.transform(), at); }

// A button item of an anchor whose label shows a term; its click calls the target's method.
template <class T, class M>
engine::ui::UIButton& TermItem(GameObject& anchor, const char* name, const char* term, T& target, M method, Vector3 at) {
    // The term is passed as the caption's first text and then bound to the caption object as the
    // term to show. That object is taken as the button's first child, so nothing may be put ahead
    // of it.
    auto& button = MakeButton(name, anchor.transform(), term, target, method, at);
    ShowTerm(button.transform().GetChild(0)->gameObject(), term);
    return button;
}

engine::ui::UILabel& TermLabel(GameObject& anchor, const char* name, const char* term, Vector3 at) {
    auto& label = MakeLabel(name, anchor.transform(), term, at);
    ShowTerm(label.gameObject(), term);
    return label;
}

// A two-state label, on when its switch is on.
LabelSwitcher& SwitchLabel(GameObject& labelObject, const char* onTerm, const char* offTerm) {
    MakeLocalizedLabel(labelObject);
    auto& terms = labelObject.AddComponent<LabelSwitcher>();
    terms.switchedOnLabel = onTerm;
    terms.switchedOffLabel = offTerm;
    return terms;
}

// A tabbed panel: the tabs' anchors and the switcher row under one object, each tab with its
// header term and a button per tab. The tabs and the row are one window: that of the first tab,
// or the window they are parts of.
TabUI& Tabs(GameObject& uiRoot, const char* name, Vector3 at, const std::vector<std::pair<const char*, const char*>>& tabs,
            GameObject* partOf = nullptr) {
    // Without partOf the list needs at least one tab, because the first tab becomes the window
    // that the switcher row joins after the loop.
    GameObject& holder = Anchor(uiRoot, name, at);
    auto& ui = holder.AddComponent<TabUI>();
    GameObject& row = MakeChild(holder, (std::string(name) + "Switcher").c_str());
    row.transform().SetLocalPosition(Vector3(0, 200, 0));
    ui.tabSwitcherParent = row;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        GameObject& tab = MakeChild(holder, tabs[i].first);
        // Without an owner the first tab becomes the window and is stored as partOf, so the later
        // tabs take the other branch. CurrencyStore gives one window, HorseshoePacks, with
        // GemPacks as its part; MenuTabs comes with the menu panel as owner, so none of its five
        // tabs becomes a window.
        if (!partOf) {
            MakeWindow(tab, ViewTake::WholeView);
            partOf = &tab;
        } else {
            MakePartOfWindow(tab, *partOf);
        }
        TermLabel(tab, "Header", tabs[i].second, Vector3(0, 150, 0));
        ui.tabs.emplace_back(&tab);
        // Buttons stand 180 apart from -270: two tabs give -270 and -90, and the menu's fifth
        // lands on 450. Names count from 1 while the lists count from 0, so MenuTabsTab1 belongs
        // to tabs[0].
        auto& pick = MakeButton(std::string(name) + "Tab" + std::to_string(i + 1), row.transform(), tabs[i].second,
                                Vector3(180.0f * static_cast<float>(i) - 270.0f, 0, 0));
        ShowTerm(pick.transform().GetChild(0)->gameObject(), tabs[i].second);
        ui.tabSwitchButtons.emplace_back(&pick);
    }
    MakePartOfWindow(row, *partOf);
    return ui;
}

// Both members are references, so the bundle can live on the stack of AddMainShell while what it
// points to stays in the scene.
struct ShellParts {
    MainViewGUICallerScript& shell;
    GameObject& uiRoot;
};

// The map view's buttons and the free drop's timer, for the features that point at them.
struct MapButtons {
    GameObject& stables;
    GameObject& shop;
    GameObject& quests;
    GameObject& events;
    CurrencyDropTimer& drop;
};

MapButtons AddMapButtons(ShellParts& s, const PlayScaffold& scaffold, GameObject& menuGroup) {
    MainViewGUICallerScript& shell = s.shell;
    GameObject& bottomLeft = Anchor(s.uiRoot, "BottomLeft", Vector3(-420, -300, 0));
    auto& stables = TermItem(bottomLeft, "StablesButton", "Stables", shell, &Shell::ShowStablesView, Vector3(0, 0, 0));
    auto& shop = TermItem(bottomLeft, "ShopButton", "MainView_Shop", shell, &Shell::ShowShopUI, Vector3(0, 50, 0));
    shell.bottomLeftGroupParent = bottomLeft;

    GameObject& bottomRight = Anchor(s.uiRoot, "BottomRight", Vector3(120, -300, 0));
    auto& quests = TermItem(bottomRight, "QuestsButton", "MainView_Quests", shell, &Shell::ShowQuestsUI, Vector3(0, 0, 0));
    auto& events = TermItem(bottomRight, "EventsButton", "MainView_Events", shell, &Shell::ShowEventsUI, Vector3(0, 50, 0));
    TermItem(bottomRight, "CloseUpButton", "MainView_CloseUp", shell, &Shell::ShowHorseCloseUpView, Vector3(180, 0, 0));
    shell.bottomRightGroupParent = bottomRight;

    // The free currency drop: its countdown and, once due, its claim button in the same place.
    GameObject& drop = Anchor(s.uiRoot, "CurrencyDrop", Vector3(-500, 250, 0));
    GameObject& timerItem = MakeChild(drop, "DropTimer");
    auto& timer = timerItem.AddComponent<CurrencyDropTimer>();
    timer.mainUI = shell;
    timer.countdownLabel = MakeLabel("DropCountdown", timerItem.transform(), "");
    auto& claim = MakeButton("ClaimButton", timerItem.transform(), "Claim", timer, &CurrencyDropTimer::ShowClaimDialog);
    ShowTerm(claim.transform().GetChild(0)->gameObject(), "MainView_ClaimDrop");
    claim.gameObject().AddComponent<ButtonClick>();
    // Off at the start, so that the countdown stands alone; the timer keeps the reference and so
    // can switch the button on when the drop is due.
    claim.gameObject().SetActive(false);
    timer.claimButton = claim;

    // The chat's own group comes and goes with the views through the shell (the chat's builder).
    shell.mainViewGroup = {Ref<GameObject>(&bottomLeft), Ref<GameObject>(&bottomRight), Ref<GameObject>(&drop),
                           Ref<GameObject>(&menuGroup)};
    // The player-level bar leaves with the map view (a quest claim brings it in over the log).
    shell.mainViewGroup.emplace_back(&scaffold.playerBar);
    // The first four members are all game objects, so a swapped pair would still compile: keep the
    // order of MapButtons. The group list above is assigned whole, so anything else that joins it
    // must be added after this function has run, as the shop does with its offer buttons.
    return {stables.gameObject(), shop.gameObject(), quests.gameObject(), events.gameObject(), timer};
}

// Answers the return button.
GameObject& AddStablesButtons(ShellParts& s, StablesUI& stables) {
    MainViewGUICallerScript& shell = s.shell;
    GameObject& bottomLeft = Anchor(s.uiRoot, "StablesBottomLeft", Vector3(-500, -300, 0));
    // Leaving rides the horse in front, when one stands there.
    auto& back = MakeButton("StablesReturn", bottomLeft.transform(), "", Vector3::zero);
    // Two handlers share the one click: the selection is added first and the closing of the view
    // second. Keep that order, as picking the horse in front belongs to the view that the second
    // call hides.
    back.onClick.Add(shell, &Shell::SelectHorseInStable);
    back.onClick.Add(shell, &Shell::HideStablesView);
    // The caption made with the button holds a single text, so it is switched off and the
    // two-state label stands in for it.
    back.transform().GetChild(0)->gameObject().SetActive(false);
    GameObject& label = MakeChild(back.gameObject(), "ReturnLabel");
    auto& terms = SwitchLabel(label, "StablesReturn_Ride", "StablesReturn_Map");
    stables.returnButtonLabel = terms;
    shell.stablesViewBottomLeft = bottomLeft;
    shell.stablesViewGroup = {Ref<GameObject>(&bottomLeft)};
    return back.gameObject();
}

// Answers the holder of the share button.
GameObject& AddFollowButtons(ShellParts& s, GameObject& menuGroup) {
    MainViewGUICallerScript& shell = s.shell;
    GameObject& buttons = Anchor(s.uiRoot, "FollowButtons", Vector3(-500, -300, 0));
    TermItem(buttons, "FollowReturn", "MainView_BackToMap", shell, &Shell::CloseHorseFollowView, Vector3::zero);
    // The menu group stands in this list and in the map view's, so a change to it shows in both
    // views.
    shell.horseFollowViewGroup = {Ref<GameObject>(&buttons), Ref<GameObject>(&menuGroup)};
    GameObject& share = Anchor(s.uiRoot, "ShareButton", Vector3(520, -200, 0));
    // The holder is kept out of the follow group and starts empty: the shell reaches it through a
    // field of its own, and a later builder gets it to put the button in.
    shell.shareButtonParent = share;
    return share;
}

struct MenuButton {
    GameObject& group;
    GameObject& button;
};

MenuButton AddMenuButton(ShellParts& s) {
    GameObject& group = Anchor(s.uiRoot, "MenuGroup", Vector3(520, 300, 0));
    auto& button = TermItem(group, "MenuButton", "MainView_Menu", s.shell, &Shell::ShowMenuUI, Vector3::zero);
    // What the shell stores as its menu button is the checks component on it, not the UIButton or
    // the object.
    s.shell.menuButton = &button.gameObject().AddComponent<ButtonChecks>();
    return {group, button.gameObject()};
}

// The shop's own builder fills these frames with its horse cards and currency packs.
TabUI& AddHorseShop(ShellParts& s) {
    MainViewGUICallerScript& shell = s.shell;
    TabUI& shop = Tabs(s.uiRoot, "HorseShop", Vector3(0, 0, 0), {{"HorseShopHorses", "MainView_HorseShop"}});
    // Tabs fills its list in the order of its argument, so index 0 is the one tab named above. It
    // is also the shop's window, as no owner was passed.
    GameObject& horses = *shop.tabs[0];
    shell.shopWaitLabel = MakeLabel("ShopWait", horses.transform(), "", Vector3(0, 100, 0));
    TermItem(horses, "CloseShop", "MainView_Close", shell, &Shell::HideShopUI, Vector3(0, -200, 0));
    shell.shopUI = shop;
    return shop;
}

TabUI& AddCurrencyStore(ShellParts& s) {
    MainViewGUICallerScript& shell = s.shell;
    TabUI& store = Tabs(s.uiRoot, "CurrencyStore", Vector3(0, 0, 0),
                        {{"HorseshoePacks", "MainView_HorseshoePacks"}, {"GemPacks", "MainView_GemPacks"}});
    // Each tab gets its own close button, since a button placed in one tab belongs to that tab
    // alone; both call the same method.
    for (const auto& tab : store.tabs)
        TermItem(*tab, "CloseStore", "MainView_Close", shell, &Shell::HideIAP, Vector3(0, -200, 0));
    shell.iapUI = store;
    return store;
}

void AddOverlaysOfTheShell(ShellParts& s) {
    MainViewGUICallerScript& shell = s.shell;
    GameObject& logo = Anchor(s.uiRoot, "ScreenshotLogo", Vector3(0, 280, 0));
    MakeChild(logo, "Logo").AddComponent<engine::ui::UISprite>().spriteName = "logo";
    // Called after the sprite is made, so that it is there to be switched off; the same order
    // holds for the wait label below.
    UIFramework::DeactivateArray(logo);
    shell.logoParent = logo;
    GameObject& wait = Anchor(s.uiRoot, "PleaseWait", Vector3(0, 0, 0));
    TermLabel(wait, "PleaseWaitLabel", "MainView_PleaseWait", Vector3::zero);
    UIFramework::DeactivateArray(wait);
    shell.pleaseWaitLabelParent = wait;
    shell.questAchievedPrefab = QuestAchievedNotice::TEMPLATE;
    shell.questParticleSpawnPos = &Anchor(s.uiRoot, "QuestParticleSpawn", Vector3(0, 100, 0)).transform();
}

struct Menu {
    MenuUI& menu;
    TabUI& tabs;
    GameObject& socialLinks;
};

// Builds the menu panel, then the five tabs that join its window, then the contents of the first
// four, and last the links window. The fifth tab gets only its header here. Contents are placed by
// tab index, so the order of the list given to Tabs and the indexes below must change together.
Menu AddMenu(const MainSceneParts& parts, const MainRoom& room, ShellParts& s) {
    MainViewGUICallerScript& shell = s.shell;
    GameObject& panel = Anchor(s.uiRoot, "Menu", Vector3(0, 0, 0));
    auto& menu = panel.AddComponent<MenuUI>();
    MakeWindow(panel, ViewTake::WholeView, WindowCounters::Away);
    MakeChild(panel, "MenuBackground").AddComponent<engine::ui::UISprite>().spriteName = "panel";
    TermItem(panel, "CloseMenu", "MainView_Close", shell, &Shell::HideMenuUI, Vector3(0, -250, 0));
    // Runs before the tabs are made, and those hang from the UI root, so this call concerns the
    // background and the close button only.
    UIFramework::DeactivateArray(panel);

    TabUI& tabs = Tabs(s.uiRoot, "MenuTabs", Vector3(0, 0, 0),
                       {{"MenuRaceTab", "Menu_Races"}, {"MenuPlacesTab", "Menu_Places"},
                        {"MenuSettingsTab", "Menu_Settings"}, {"MenuBalanceTab", "Menu_Balance"},
                        {"MenuMoreGamesTab", "Menu_MoreGames"}},
                       // The tabs are the menu's own: one window with its close.
                       &panel);
    menu.menuTabs = tabs;

    GameObject& races = *tabs.tabs[0];
    TermItem(races, "OfflineRace", "Menu_OfflineRace", menu, &MenuUI::OfflineRace, Vector3(-200, 60, 0));
    TermItem(races, "OnlineRace", "Menu_OnlineRace", menu, &MenuUI::LiveRace, Vector3(0, 60, 0));
    TermItem(races, "FreeRun", "Menu_FreeRun", menu, &MenuUI::FreeRun, Vector3(200, 60, 0));
    TermLabel(races, "EnergyHeader", "Menu_RaceEnergy", Vector3(-320, 10, 0));
    // The labels stand at -200, 0 and 200, each below the race button with the same x, and are
    // listed in that order: offline, online, free run.
    for (int i = 0; i < 3; ++i)
        menu.energyCostLabels.emplace_back(&MakeLabel("RaceEnergy" + std::to_string(i + 1), races.transform(), "",
                                                      Vector3(-200.0f + 200.0f * static_cast<float>(i), 10, 0)));
    menu.roomNameLabel = MakeLabel("RoomInfo", races.transform(), "", Vector3(0, -60, 0));
    TermItem(races, "ChooseMainRoomButton", "Menu_ChangeRoom", menu, &MenuUI::ChangeRoom, Vector3(0, -130, 0));

    GameObject& places = *tabs.tabs[1];
    TermItem(places, "MenuQuests", "MainView_Quests", menu, &MenuUI::Quests, Vector3(-200, 60, 0));
    TermItem(places, "MenuStables", "Stables", menu, &MenuUI::Stables, Vector3(0, 60, 0));
    TermItem(places, "MenuFarming", "Menu_Farming", menu, &MenuUI::Farming, Vector3(200, 60, 0));
    TermItem(places, "MenuAccessories", "Menu_Accessories", menu, &MenuUI::Accessories, Vector3(-200, 0, 0));
    TermItem(places, "MenuNextLevel", "Menu_NextLevelUnlocks", menu, &MenuUI::NextLevelUnlocks, Vector3(0, 0, 0));
    TermItem(places, "MenuFreePrize", "Menu_FreePrize", menu, &MenuUI::FreePrize, Vector3(200, 0, 0));

    GameObject& settings = *tabs.tabs[2];
    // Makes a settings button whose text is a two-state label: the built-in caption is switched
    // off and a child label takes its place. It returns the switcher's address for the menu to
    // store, so the menu can change the text after the button is built.
    auto switchButton = [&](const char* name, void (MenuUI::*method)(), Vector3 at, const char* on, const char* off) {
        auto& button = MakeButton(name, settings.transform(), "", menu, method, at);
        button.transform().GetChild(0)->gameObject().SetActive(false);
        return &SwitchLabel(MakeChild(button.gameObject(), "SwitchLabel"), on, off);
    };
    menu.soundOnOffLabel = switchButton("SoundSwitch", &MenuUI::SoundSwitch, Vector3(-200, 60, 0), "Menu_SoundOn", "Menu_SoundOff");
    menu.musicOnOffLabel = switchButton("MusicSwitch", &MenuUI::MusicSwitch, Vector3(0, 60, 0), "Menu_MusicOn", "Menu_MusicOff");
    menu.onlineOfflineLabel =
        switchButton("OfflineSwitch", &MenuUI::SwitchOfflinePref, Vector3(200, 60, 0), "Menu_PlayOnline", "Menu_PlayOffline");
    // The click and the label both go to the shell and not to the menu. The label is a localized
    // one without on and off terms, which leaves its text to the shell.
    auto& style = MakeButton("CamStyleButton", settings.transform(), "", shell, &Shell::ToggleCamStyle, Vector3(-200, 0, 0));
    style.transform().GetChild(0)->gameObject().SetActive(false);
    GameObject& styleLabel = MakeChild(style.gameObject(), "CamStyle");
    shell.camStyleLabel = MakeLocalizedLabel(styleLabel);
    // The menu switches the rate button's holder on at each show: it stands inside an item of
    // its tab, so it shows only with that tab.
    GameObject& rateItem = MakeChild(settings, "RateItem");
    GameObject& rate = MakeGroup("RateButtonHolder", rateItem.transform(), Vector3(0, 0, 0));
    TermItem(rate, "RateButton", "Menu_RateUs", menu, &MenuUI::RateUs, Vector3::zero);
    menu.rateButton = rate;
    GameObject& hint = MakeGroup("LoginReward", settings.transform(), Vector3(200, 0, 0));
    shell.loginRewardSprite = MakeChild(hint, "LoginRewardIcon").AddComponent<engine::ui::UISprite>();
    auto& amount = MakeLabel("LoginRewardAmount", hint.transform(), "");
    shell.loginRewardLabel = amount;
    // Under the amount, so it goes with it once the reward is paid.
    TermLabel(amount.gameObject(), "LoginRewardHint", "Menu_LoginReward", Vector3(0, -30, 0));
    // A player under 13 cannot log in to a social network: the reward is not offered.
    auto& hider = hint.AddComponent<Under13ContentHider>();
    // Two entries cover three things: the hint text is a child of the amount and goes with it. The
    // sprite is read back from the shell, so it must have been stored there before.
    hider.objectsToDeactivate.emplace_back(&amount.gameObject());
    hider.objectsToDeactivate.emplace_back(&shell.loginRewardSprite->gameObject());

    // The hub's balancing readout.
    GameObject& balance = *tabs.tabs[3];
    OversightModel& hub = parts.scaffold.hub;
    hub.timeReport = MakeLocalizedLabel(MakeLabel("TimeReport", balance.transform(), "", Vector3(0, 60, 0)).gameObject());
    hub.moneySpentCurrent = MakeLabel("MoneySpent", balance.transform(), "", Vector3(0, 20, 0));
    // The two buttons below call the hub without passing an amount; this field is what the hub
    // gets to read one from.
    hub.inputBuy = MakeInput("BuyAmount", balance.transform(), Vector3(0, -30, 0));
    TermItem(balance, "BuyCoins", "Menu_BuyCoins", hub, &OversightModel::BuyCoins, Vector3(-100, -80, 0));
    TermItem(balance, "BuyGems", "Menu_BuyGems", hub, &OversightModel::BuyGems, Vector3(100, -80, 0));

    GameObject& links = Anchor(s.uiRoot, "SocialLinks", Vector3(0, 0, 0));
    MakeWindow(links, ViewTake::WholeView);
    // The links are a window of their own, not a part of the menu's, yet their close button goes
    // to the menu, which also holds the panel.
    TermItem(links, "CloseSocialLinks", "MainView_Close", menu, &MenuUI::CloseSocialMediaLinks, Vector3(0, -200, 0));
    UIFramework::DeactivateArray(links);
    menu.socialMediaLinksPanel = links;
    menu.playerRoomActivityMonitor = room.activity;
    return {menu, tabs, links};
}

}

MainShell AddMainShell(const MainSceneParts& parts, const MainRoom& room, const MainFarms& farms,
                       const MainStables& stables) {
    GameObject& uiRoot = parts.scaffold.uiRoot;
    // The shell comes first, because the builders below store it in clicks or fill its fields. It
    // is added to the shared scripts object, not to the UI root.
    auto& shell = parts.scaffold.scripts.AddComponent<MainViewGUICallerScript>();
    ShellParts s{shell, uiRoot};
    shell.currencyParent = &parts.scaffold.counters;
    shell.farmIconsParent = &farms.icons;
    // The farm panel was built before the shell existed, so its close button can be bound to the
    // shell only here.
    farms.closeButton.onClick.Add(shell, &Shell::HideFarmUI);

    // Made before the map and follow buttons, as both put its group into their view lists.
    const MenuButton menuButton = AddMenuButton(s);
    const MapButtons map = AddMapButtons(s, parts.scaffold, menuButton.group);
    GameObject& stablesReturn = AddStablesButtons(s, stables.ui);
    GameObject& shareHolder = AddFollowButtons(s, menuButton.group);
    TabUI& horseShop = AddHorseShop(s);
    TabUI& currencyStore = AddCurrencyStore(s);
    AddOverlaysOfTheShell(s);
    const Menu menu = AddMenu(parts, room, s);
    // Naming the members guards against swaps, as nine of them are game objects; C++ wants the
    // names in the order of the declaration. The struct holds references only, so whatever goes
    // into it must live in the scene and not in this function.
    return {.shell = shell,
            .menu = menu.menu,
            .drop = map.drop,
            .stablesButton = map.stables,
            .shopButton = map.shop,
            .questsButton = map.quests,
            .eventsButton = map.events,
            .menuGroup = menuButton.group,
            .menuButton = menuButton.button,
            .stablesReturn = stablesReturn,
            .horseShop = horseShop,
            .currencyStore = currencyStore,
            .menuTabs = menu.tabs,
            .socialLinks = menu.socialLinks,
            .shareHolder = shareHolder};
}

}
