/*
 * Builds the main scene's shops and offers and links them to the code that grants purchases. The
 * shell supplies the frames of the horse shop and the currency store; this code adds the horse
 * grids, the packs, the bundles and coin doubler, the offer panel and the grid for offer buttons.
 * Each package is an IAPProduct holding an id, a kind of grant and an argument, and all of them
 * are entered in one list of IAPProductMethods. Two builders fill that list, offers first and
 * store second, so the methods component has to exist before either runs.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/GameParts.h"

#include "core/hub/OversightModel.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/ShowTerm.h"
#include "core/time/CountdownTimerUI.h"
#include "mainscene/levelup/DisplayHorseAnimator.h"
#include "mainscene/shell/MainViewGUICallerScript.h"
#include "shop/horses/BuyHorsePanel.h"
#include "shop/horses/ShopController.h"
#include "shop/offers/OfferButton.h"
#include "shop/offers/OfferController.h"
#include "shop/offers/OfferTable.h"
#include "shop/offers/OfferUI.h"
#include "shop/offers/SegmentationController.h"
#include "shop/packages/IAPProduct.h"
#include "shop/packages/IAPProductMethods.h"
#include "shop/packages/PurchaseABTestValueSetter.h"
#include "ui/TabUI.h"
#include "ui/UIFramework.h"
#include "ui/VipPointsController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"

#include <string>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// What the packs give; our own values.
const std::vector<int> kHorseshoePacks{1000, 3000, 5500, 12000, 26000, 70000};
// Entry n - 1 belongs to pack n: pack 3 is 5500 horseshoes or 55 gems. The store's labels and the
// grant methods both take their amounts from these lists, so a change here reaches both. The store
// loops over six packs, so each list needs six entries.
const std::vector<int> kGemPacks{10, 32, 55, 120, 260, 700};
const std::vector<int> kPackVipPoints{10, 30, 50, 100, 200, 500};

engine::ui::UIGrid& Grid(GameObject& parent, const char* name, Vector3 at) {
    auto& grid = MakeGroup(name, parent.transform(), at).AddComponent<engine::ui::UIGrid>();
    grid.cellWidth = 210;
    grid.cellHeight = 280;
    grid.maxPerLine = 6;
    return grid;
}

// A package entry: an item of its panel holding what it shows and its buy button (the price).
IAPProduct& Package(GameObject& panel, const std::string& name, const std::string& productId, PackageGrant grant,
                    int argument, Vector3 at) {
    // The buy button starts without text: its own caption becomes the localized price label, whose
    // text is not set here.
    GameObject& item = MakeGroup(name, panel.transform(), at);
    auto& entry = item.AddComponent<IAPProduct>();
    entry.productId = productId;
    entry.grant = grant;
    entry.grantArgument = argument;
    auto& buy = MakeButton("Buy" + name, item.transform(), "", entry, &IAPProduct::Buy, Vector3(0, -30, 0));
    entry.priceLabel = MakeLocalizedLabel(buy.transform().GetChild(0)->gameObject());
    return entry;
}

// Name and id are built from kind and n: Horseshoe with 2 gives the object HorseshoePack2 and the
// id horseshoes_2. Any other kind gets the gems_ prefix. The grant's argument is n, the pack's
// number, while the amount, 3000 in this case, is used only for the label.
IAPProduct& Pack(GameObject& tab, const char* kind, int n, PackageGrant grant, int amount, Vector3 at) {
    const std::string name = std::string(kind) + "Pack" + std::to_string(n);
    IAPProduct& entry = Package(tab, name, std::string(kind == std::string("Horseshoe") ? "horseshoes_" : "gems_") +
                                               std::to_string(n), grant, n, at);
    entry.currencyValueLabel = MakeLabel(name + "Value", entry.transform(), std::to_string(amount), Vector3(0, 30, 0));
    GameObject& vip = MakeChild(entry.gameObject(), (name + "Vip").c_str());
    vip.transform().SetLocalPosition(Vector3(0, 0, 0));
    entry.vipPointsLabel = MakeLocalizedLabel(vip);
    return entry;
}

// Unlike a numbered pack, this shows a term as its title and has neither an amount nor a VIP
// label. The argument is the bundle's number, or 0 for the coin doubler.
IAPProduct& TermPackage(GameObject& tab, const char* name, const char* productId, PackageGrant grant, int argument,
                        const char* term, Vector3 at) {
    IAPProduct& entry = Package(tab, name, productId, grant, argument, at);
    ShowTerm(MakeLabel(std::string(name) + "Title", entry.transform(), "", Vector3(0, 30, 0)).gameObject(), term);
    return entry;
}

void AddCurrencyStore(TabUI& store, IAPProductMethods& methods, PurchaseABTestValueSetter& sample) {
    // The indexes follow the order in which the shell's builder listed the tabs: horseshoe packs
    // first, gem packs second.
    GameObject& horseshoes = *store.tabs[0];
    GameObject& gems = *store.tabs[1];
    for (int n = 1; n <= 6; ++n) {
        // Six columns 180 apart, centred on the tab: pack 1 at -450, pack 6 at 450. Both kinds can
        // use the same x, being in different tabs.
        const float x = 180.0f * static_cast<float>(n - 1) - 450.0f;
        IAPProduct& hs = Pack(horseshoes, "Horseshoe", n, PackageGrant::HorseshoePackage,
                              kHorseshoePacks[static_cast<std::size_t>(n - 1)], Vector3(x, 60, 0));
        IAPProduct& gem =
            Pack(gems, "Gem", n, PackageGrant::GemPackage, kGemPacks[static_cast<std::size_t>(n - 1)], Vector3(x, 60, 0));
        methods.horseshoePackages.emplace_back(&hs);
        methods.gemPackages.emplace_back(&gem);
        // The lists of one kind stay in pack order, so index n - 1 is pack n, while the full list
        // and the sample's list alternate horseshoe and gem.
        for (IAPProduct* entry : {&hs, &gem}) {
            methods.packages.emplace_back(entry);
            sample.products.emplace_back(entry);
        }
    }
    // Bundles and the coin doubler stand on the horseshoe tab below the packs and go into the full
    // list only; the value setter does not get them.
    methods.packages.emplace_back(&TermPackage(horseshoes, "Bundle1", "bundle_1", PackageGrant::Bundle, 1,
                                               "Shop_Bundle1", Vector3(-300, -100, 0)));
    methods.packages.emplace_back(&TermPackage(horseshoes, "Bundle2", "bundle_2", PackageGrant::Bundle, 2,
                                               "Shop_Bundle2", Vector3(0, -100, 0)));
    methods.packages.emplace_back(&TermPackage(horseshoes, "CoinDoubler", "coin_doubler", PackageGrant::CoinDoubler, 0,
                                               "Shop_CoinDoubler", Vector3(300, -100, 0)));
}

engine::ui::UIButton& PanelButton(GameObject& content, const char* name, const char* term, OfferUI& panel,
                                  void (OfferUI::*method)(), Vector3 at) {
    auto& button = MakeButton(name, content.transform(), term, panel, method, at);
    ShowTerm(button.transform().GetChild(0)->gameObject(), term);
    return button;
}

DynamicLocalizedUILabel& PanelLabel(GameObject& content, const char* name, Vector3 at) {
    GameObject& object = MakeChild(content, name);
    object.transform().SetLocalPosition(at);
    return MakeLocalizedLabel(object);
}

// The offer panel: one pop item holding the offer's parts, so that the parts an offer hides
// stay hidden when the panel moves in; the eleven offer packages beside it.
OfferUI& AddOfferPanel(const MainSceneParts& parts, IAPProductMethods& methods) {
    GameObject& anchor = MakeGroup("OfferPanel", parts.scaffold.uiRoot.transform(), Vector3(0, 0, 0));
    auto& panel = anchor.AddComponent<OfferUI>();
    MakeWindow(anchor, ViewTake::WholeView, WindowCounters::Away);
    GameObject& content = MakePopItem(anchor, "OfferContent");
    panel.horseNameLabel = PanelLabel(content, "OfferHorseName", Vector3(0, 220, 0));
    panel.offerDesc = PanelLabel(content, "OfferDesc", Vector3(0, 180, 0));
    panel.vipPoints = PanelLabel(content, "OfferVipPoints", Vector3(-200, 100, 0));
    panel.percentOff = PanelLabel(content, "OfferPercentOff", Vector3(200, 100, 0));
    panel.formerPrice = MakeLabel("OfferFormerPrice", content.transform(), "", Vector3(200, 60, 0));
    auto& timer = MakeChild(content, "OfferExpiry").AddComponent<QuillmoorGames::CountdownTimerUI>();
    timer.transform().SetLocalPosition(Vector3(0, -140, 0));
    // The display label sits on the timer's own object, so the two move and hide together.
    timer.timerDisplay = MakeLocalizedLabel(timer.gameObject());
    panel.expiryTimer = timer;
    GameObject& accessories = MakeGroup("OfferAccessories", content.transform(), Vector3(-200, -60, 0));
    ShowTerm(MakeLabel("OfferAccessoriesLabel", accessories.transform(), "").gameObject(), "Offer_Accessories");
    // The panel gets the parent of the caption, so hiding the accessories takes the caption with
    // them.
    panel.accessoriesParent = accessories;
    panel.horseSpawnPos = &MakeGroup("OfferHorseStand", content.transform(), Vector3(0, 20, 0)).transform();
    panel.horseAnimator = &content.AddComponent<DisplayHorseAnimator>();
    panel.previousButton =
        PanelButton(content, "OfferPrevious", "Offer_Previous", panel, &OfferUI::PreviousOffer, Vector3(-400, 0, 0));
    panel.nextButton = PanelButton(content, "OfferNext", "Offer_Next", panel, &OfferUI::NextOffer, Vector3(400, 0, 0));
    panel.videoButton = PanelButton(content, "OfferVideo", "Offer_Video", panel, &OfferUI::WatchVideo, Vector3(-200, -200, 0));
    auto& buy = MakeButton("OfferBuy", content.transform(), "", panel, &OfferUI::PurchaseOffer, Vector3(0, -200, 0));
    panel.buyLabel = MakeLocalizedLabel(buy.transform().GetChild(0)->gameObject());
    PanelButton(content, "OfferClose", "MainView_Close", panel, &OfferUI::Hide, Vector3(400, 250, 0));

    GameObject& packages = MakeGroup("OfferPackages", parts.scaffold.uiRoot.transform());
    // Ids run from 1 to 11, so offerProducts[0] is offer_1. These entries have no button or price
    // label of their own; the panel's buy button goes through PurchaseOffer. Each is entered
    // twice, for the panel and for the grant methods.
    for (int id = 1; id <= 11; ++id) {
        GameObject& item = MakeGroup("OfferPackage" + std::to_string(id), packages.transform());
        auto& entry = item.AddComponent<IAPProduct>();
        entry.productId = "offer_" + std::to_string(id);
        entry.grant = PackageGrant::Offer;
        entry.grantArgument = id;
        panel.offerProducts.emplace_back(&entry);
        methods.packages.emplace_back(&entry);
    }
    return panel;
}

// Answers the grid of the horses for sale.
GameObject& AddShopGrids(TabUI& horseShop, ShopController& shop) {
    GameObject& horses = *horseShop.tabs[0];
    engine::ui::UIGrid& normal = Grid(horses, "NormalHorseGrid", Vector3(-520, 20, 0));
    // Both grids stand in the shop's one tab, the VIP grid 320 lower. The shop keeps their
    // transforms; only the normal grid is handed back.
    shop.buyHorseGrid = &normal.transform();
    shop.buyVipHorseGrid = &Grid(horses, "VipHorseGrid", Vector3(-520, -300, 0)).transform();
    return normal.gameObject();
}

}

// The horse shop on the hub's object with its two grids in the shop panel, the packages of
// the currency store and their grants, the offers with their buttons on the map view, the
// segmentation, and the offer panel.
MainShop AddMainShop(const MainSceneParts& parts, const MainShell& shell) {
    // Here hub names the game object; the OversightModel is parts.scaffold.hub, used further down.
    GameObject& hub = parts.scaffold.gameController;
    auto& shop = hub.AddComponent<ShopController>();
    shop.buyHorsePanelPrefab = BuyHorsePanel::TEMPLATE;
    shop.flyingHorsePreviewButtonPrefab = kFlyingHorsePreviewTemplate;
    shop.flyingHorseVideoLink = OfferTable::FLYING_HORSE_VIDEO_LINK;
    auto& offers = hub.AddComponent<OfferController>();
    hub.AddComponent<SegmentationController>();

    GameObject& products = MakeChild(parts.scaffold.scripts, "IAPProducts");
    auto& methods = products.AddComponent<IAPProductMethods>();
    methods.oversightModel = parts.scaffold.hub;
    methods.uiFramework = parts.scaffold.framework;
    methods.shopController = shop;
    methods.vipController = parts.scaffold.vip;
    methods.offerController = offers;
    methods.horseShoePackageValues = kHorseshoePacks;
    methods.gemPackageValues = kGemPacks;
    methods.vipPointsValues = kPackVipPoints;
    auto& sample = products.AddComponent<PurchaseABTestValueSetter>();
    sample.productMethods = methods;

    // Runs before the store is filled, so the eleven offers stand ahead of the fifteen store
    // packages in the full list.
    OfferUI& panel = AddOfferPanel(parts, methods);
    offers.offerUI = panel;
    offers.offerButtonPrefab = OfferButton::TEMPLATE;
    offers.oversightModel = parts.scaffold.hub;
    offers.mainUI = shell.shell;
    GameObject& horseGrid = AddShopGrids(shell.horseShop, shop);
    // The frame comes from the shell, so AddMainShell must have run. The sample has to exist by
    // now too, since the loop adds the currency packs to it.
    AddCurrencyStore(shell.currencyStore, methods, sample);
    auto& buttons = MakeGroup("OfferButtons", parts.scaffold.uiRoot.transform(), Vector3(-520, 200, 0))
                        .AddComponent<engine::ui::UIGrid>();
    buttons.cellWidth = 100;
    buttons.cellHeight = 100;
    offers.offerButtonsGrid = buttons;
    // Appended, because the shell's builder assigns this list as a whole: added earlier, the grid
    // would be dropped from it and the offer buttons would not come and go with the map view.
    shell.shell.mainViewGroup.emplace_back(&buttons.gameObject());
    return {shop, horseGrid};
}

}
