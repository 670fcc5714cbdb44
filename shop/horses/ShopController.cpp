/*
 * Fills the two horse shop grids from the horse curve rows and handles the taps on their cards. A
 * refresh announces itself, waits, then replaces the grid's cards; ApplyState decides whether each
 * card is for sale or locked and sets its button handlers. A purchase is only checked here and
 * passed on through onBoughtHorse, while a gem unlock is carried out here: it takes the gems, adds
 * the stable with the horse and redraws the card. Cards are found again by their child index,
 * which must match the panel index they were made with.
 */
#include "shop/horses/ShopController.h"

#include "core/flow/InactivePlayerHandler.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "mainscene/stables/StablesModel.h"
#include "quests/timed/TimedEventModel.h"
#include "shop/horses/BuyHorsePanel.h"
#include "ui/VipPointsController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/WebLinks.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"

namespace QuillmoorGames::Stallwend::MainScene {

// Only the hub is looked up on this object; the other helpers are searched for in the scene. Each
// may be missing, so their users check before each use. The rows are fetched once and serve every
// later rebuild.
void ShopController::Awake() {
    oversightModel = GetComponent<OversightModel>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    vipController = FindObjectOfType<VipPointsController>();
    inactivityHandler = FindObjectOfType<InactivePlayerHandler>();
    horseCurvesData = DifficultyCurves::HorseCurvesDataList();
}

// An unlock only marks the VIP grid as out of date, so several unlocks in a row cost one rebuild
// at the next RefreshVIPHorsesIfRequired.
void ShopController::Start() {
    if (OversightModel* hub = oversightModel.Get())
        if (auto* events = hub->Model<TimedEventModel>())
            horseUnlocked = events->OnHorseUnlocked.Subscribe(
                [this](TimedEventModel&, const IntIdEventArgs&) { RequirePanelRefresh(); });
}

// refreshingPanels is raised before the wait and panelsRefreshed after the new cards stand, so
// listeners can cover the time between.
void ShopController::RefreshNormalHorsePanels() {
    refreshingPanels.Raise();
    StartCoroutine(Rebuild(false));
}

void ShopController::RefreshVIPHorsePanels() {
    refreshingPanels.Raise();
    StartCoroutine(Rebuild(true));
}

void ShopController::RefreshVIPHorsesIfRequired() {
    if (!vipGridRequiresUpdating_) return;
    RefreshVIPHorsePanels();
    vipGridRequiresUpdating_ = false;
}

void ShopController::RequirePanelRefresh() { vipGridRequiresUpdating_ = true; }

engine::Routine ShopController::Rebuild(bool vip) {
    co_await engine::WaitForSeconds{REBUILD_WAIT};
    engine::Transform* grid = (vip ? buyVipHorseGrid : buyHorseGrid).Get();
    if (grid) {
        // The cards leave the grid before they go, so the new cards' child indexes are their
        // panel indexes.
        std::vector<engine::GameObject*> old;
        // Collected first, because taking children out of the grid while walking it by index would
        // shift the rest and skip cards.
        for (int i = 0; i < grid->childCount(); ++i) old.push_back(&grid->GetChild(i)->gameObject());
        for (auto* card : old) {
            card->transform().SetParent(nullptr);
            card->SetActive(false);
            Destroy(card);
        }
    }
    spawnedHorses.clear();
    int panelIndex = 0;
    // The index advances only for rows of this grid: with rows normal, VIP, normal, the normal
    // grid gets indexes 0 and 1.
    for (const auto& row : horseCurvesData)
        if (row->VipHorse == vip) SpawnBuyHorsePanel(row, panelIndex++);
    // Laid out once, when all the cards are in.
    if (grid)
        if (auto* layout = grid->gameObject().GetComponent<engine::ui::UIGrid>()) layout->Reposition();
    panelsRefreshed.Raise();
    if (!vip) normalPanelsrequireUpdating_ = false;
}

void ShopController::SpawnBuyHorsePanel(const std::shared_ptr<HorseCurveData>& horseData, int panelIndex) {
    engine::Transform* grid = (horseData->VipHorse ? buyVipHorseGrid : buyHorseGrid).Get();
    engine::GameObject* card = Instantiate(buyHorsePanelPrefab, grid);
    auto* panel = card ? card->GetComponent<BuyHorsePanel>() : nullptr;
    if (!panel) return;
    const std::string id = std::to_string(horseData->HorseID);
    // The tutorial's purchase step finds the first card by this name.
    card->name += " " + id;
    // Keeps the child order equal to the panel order, which RefreshHorsePanel relies on to find
    // the card.
    card->transform().SetAsLastSibling();
    // Each card's buttons carry the horse's id too, so a tap by name reaches one card.
    if (auto* buy = panel->buyButton.Get()) buy->gameObject().name = "Buy " + id;
    // Hidden by default; OfferGemUnlock shows it again through SetGemCost if this card gets the
    // offer.
    if (auto* gem = panel->gemUnlockButton.Get()) {
        gem->gameObject().name = "GemUnlock " + id;
        gem->gameObject().SetActive(false);
    }
    SpawnHorse(horseData->HorseID, *panel);
    panel->SetHorseName(horseData->Name);
    panel->SetStableLevel(horseData->StableLevelReq);
    ApplyState(*panel, horseData, panelIndex);
    // The flying preview is for normal horses with wings, and only from player level 2. Without a
    // hub the level counts as 1, so no preview is made then either.
    if (horseData->VipHorse || PlayerLevel() <= 1) return;
    if (!BaseHorseDataContainer::Instance().GetBaseHorseData(horseData->HorseID).HasWings()) return;
    if (engine::GameObject* preview = Instantiate(flyingHorsePreviewButtonPrefab, &card->transform()))
        if (auto* button = preview->GetComponent<engine::ui::UIButton>())
            button->onClick.Add([this] {
                if (auto* handler = inactivityHandler.Get()) handler->SetKeepOpen(true);
                runtime().Single<engine::device::WebLinks>().Open(flyingHorseVideoLink);
            });
}

// Runs for new cards and again for a standing card after a gem unlock. The handlers are therefore
// put on with Set, not Add: a second added handler would run the purchase twice. They copy the
// row's numbers, so a tap uses the values of the last call.
void ShopController::ApplyState(BuyHorsePanel& panel, const std::shared_ptr<HorseCurveData>& row, int panelIndex) {
    // A promo unlock opens either kind of horse. Otherwise a normal horse needs the player level,
    // and a VIP horse needs the VIP level and must not be an event reward: at VIP level 3, an
    // event horse that requires 2 stays locked.
    const bool buyable = row->VipHorse ? (VipLevel() >= row->VipLevelReq && !row->EventReward) || row->PromoUnlocked()
                                       : PlayerLevel() >= row->LevelUnlocked || row->PromoUnlocked();
    if (buyable) {
        panel.SetCost(row->Cost);
        if (auto* buy = panel.buyButton.Get())
            buy->onClick.Set([this, id = row->HorseID, level = row->LevelUnlocked, cost = row->Cost] {
                BuyHorse(id, level, cost);
            });
        return;
    }
    // A horse held back by VIP level alone leaves here, so it gets no gem offer.
    if (row->VipHorse && !row->EventReward) {
        panel.SetVipLevelRequired(row->VipLevelReq);
        return;
    }
    if (row->VipHorse)
        panel.SetAsEventReward();
    else
        panel.SetQuestLevelRequired(row->LevelUnlocked);
    OfferGemUnlock(panel, row, panelIndex);
}

// Without the offer the card keeps the plain lock set by ApplyState.
void ShopController::OfferGemUnlock(BuyHorsePanel& panel, const std::shared_ptr<HorseCurveData>& row, int panelIndex) {
    if (!GemUnlockOffered()) return;
    panel.SetGemCost(row->GemUnlockCost);
    if (auto* gem = panel.gemUnlockButton.Get())
        gem->onClick.Set([this, panelIndex, id = row->HorseID, cost = row->GemUnlockCost] {
            UnlockHorse(panelIndex, id, cost);
        });
}

void ShopController::SpawnHorse(int horseID, BuyHorsePanel& panel) {
    HorseSpawner* spawner = horseSpawner.Get();
    engine::Transform* at = panel.horseModelSpawnPos.Get();
    if (!spawner || !at) return;
    // Each card gets a HorseData of its own, built from the base record.
    auto look = std::make_shared<HorseData>(BaseHorseDataContainer::Instance().GetBaseHorseData(horseID));
    HorseBody* horse = spawner->SpawnDisplayHorse(look, *at, engine::Vector3::zero, engine::Quaternion::Euler(0, 0, 0));
    if (!horse) return;
    if (look->Emissive()) horse->LowerEmission(HORSE_EMISSION);
    panel.SetHorseToAnimate(horse->GetComponent<engine::anim::Animator>(), look->HasWings());
    spawnedHorses.emplace_back(&horse->transform());
}

// Redraws one card in place, without the wait of a rebuild. An index outside the grid is ignored.
void ShopController::RefreshHorsePanel(int panelIndex, const std::shared_ptr<HorseCurveData>& horseData) {
    engine::Transform* grid = (horseData->VipHorse ? buyVipHorseGrid : buyHorseGrid).Get();
    if (!grid || panelIndex < 0 || panelIndex >= grid->childCount()) return;
    if (auto* panel = grid->GetChild(panelIndex)->gameObject().GetComponent<BuyHorsePanel>())
        ApplyState(*panel, horseData, panelIndex);
}

// Checks again at the tap, since the card may have been drawn some time ago. At level 4 a horse
// that needs 6 is refused, unless its promo unlock is set. This method takes no horseshoes itself;
// it raises onBoughtHorse with the horse's id.
void ShopController::BuyHorse(int horseID, int levelReq, int cost) {
    OversightModel* hub = oversightModel.Get();
    if (!hub) return;
    const auto row = DifficultyCurves::FindHorseCurveData(horseID);
    if (PlayerLevel() < levelReq && !(row && row->PromoUnlocked())) {
        hub->ShowInfo(NOT_HIGH_ENOUGH_TERM);
        return;
    }
    if (hub->CurrencyBank().HorseshoesTotal() < cost) {
        hub->ShowInfo(NOT_ENOUGH_HORSESHOES_TERM);
        hub->ShowHorseshoeIAP();
        return;
    }
    onBoughtHorse.Raise(*this, IntIdEventArgs(horseID));
}

// Everything that can refuse the unlock is checked before any gems are spent: the row, the balance
// and room for one more stable.
void ShopController::UnlockHorse(int panelIndex, int horseID, int cost) {
    OversightModel* hub = oversightModel.Get();
    const auto row = DifficultyCurves::FindHorseCurveData(horseID);
    if (!hub || !row) return;
    if (hub->CurrencyBank().GemsTotal() < cost) {
        hub->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        hub->ShowGemIAP();
        return;
    }
    // The horse comes in a stable of its own: with none left to add, nothing is charged.
    StablesModel* stables = Stables();
    if (!stables || !stables->CanAddStables(1)) {
        hub->ShowInfo(NO_FREE_STABLES_TERM);
        return;
    }
    if (!hub->UseGems(cost)) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
    // The gems are already spent at this point, so a failed add gives the same amount back.
    if (!stables->AddStableWithHorse(horseID)) {
        hub->CurrencyBank().AddGems(cost);
        return;
    }
    // Must be set before the refresh: ApplyState reads it to turn the card from locked to its
    // horseshoe price.
    row->SetPromoUnlocked(true);
    RefreshHorsePanel(panelIndex, row);
    hub->ShowInfo(HORSE_ADDED_TERM);
}

void ShopController::BuyCoinDoubler() {
    if (OversightModel* hub = oversightModel.Get()) hub->EnableCoinDoubler();
}

// Both stored values must match; either one alone hides the offer.
bool ShopController::GemUnlockOffered() const {
    return runtime().GetProtectedPrefs().GetInt(OFFER_TEST_KEY) == 1 &&
           runtime().GetPrefs().GetString(MODE_KEY) == GAME_MODE;
}

// Without a hub the player counts as level 1, so horses above that level stay locked unless promo
// unlocked.
int ShopController::PlayerLevel() const {
    OversightModel* hub = oversightModel.Get();
    return hub ? hub->XpAndLevelBank().PlayerLevel() : 1;
}

// Falls back to 0 without the controller, which keeps horses with a VIP requirement of 1 or more
// locked.
int ShopController::VipLevel() const {
    VipPointsController* vip = vipController.Get();
    return vip ? vip->Bank().VipLevel() : 0;
}

StablesModel* ShopController::Stables() const {
    OversightModel* hub = oversightModel.Get();
    return hub ? hub->Model<StablesModel>() : nullptr;
}

void ShopController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("buyHorseGrid", buyHorseGrid).Need("buyVipHorseGrid", buyVipHorseGrid)
        .NeedTemplate("buyHorsePanelPrefab", buyHorsePanelPrefab)
        .NeedTemplate("flyingHorsePreviewButtonPrefab", flyingHorsePreviewButtonPrefab);
}

}
