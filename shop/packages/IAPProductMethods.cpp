/*
 * Turns the store's answers into goods. Live successes and those left pending both go to
 * OnPurchase, which finds the package entry for the product, runs its grant and then confirms or
 * refunds the transaction. The Add methods make their checks before they give anything, so a
 * Refused or Held result means nothing was handed over and the money can go back. CanDeliver makes
 * the ownership and stable checks before the charge, and the grants repeat them because the state
 * may change before the answer arrives.
 */
#include "shop/packages/IAPProductMethods.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/feeding/FoodBank.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/stables/StablesModel.h"
#include "online/social/FacebookAppEventLogger.h"
#include "shop/horses/ShopController.h"
#include "shop/offers/OfferController.h"
#include "shop/packages/GrantedPurchases.h"
#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"
#include "ui/VipPointsController.h"
#include "ui/Window.h"
#include "ui/WindowStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

using MainScene::OfferController;
using MainScene::StablesModel;

namespace {

// Stables that come with each bundle, indexed by bundleNum - 1: bundle 1 adds one, bundle 2 adds
// two. CanDeliver and AddBundle both count from this table, so the check before the charge and the
// grant agree.
constexpr int kBundleStables[] = {1, 2};

struct BundleContents {
    int horseshoes, gems;
    std::vector<Accessory> accessories;
    std::vector<int> promoHorses;
};

// The number is used as an index without a check, so callers pass it through ValidBundle first. A
// new bundle needs an entry here and in kBundleStables, its own purchased key, and a wider
// ValidBundle.
const BundleContents& Bundle(int bundleNum) {
    static const BundleContents bundles[] = {
        {4000, 25, {{AccessoryType::HEAD, 2}, {AccessoryType::LEG, 13}, {AccessoryType::EYE, 3}, {AccessoryType::TRAIL, 5}},
         {100, 101, 102, 103}},
        {8000, 50,
         {{AccessoryType::HEAD, 1}, {AccessoryType::LEG, 1}, {AccessoryType::EYE, 4}, {AccessoryType::TRAIL, 3},
          {AccessoryType::TRAIL, 4}},
         {104, 105, 106, 107}},
    };
    return bundles[bundleNum - 1];
}

bool ValidBundle(int bundleNum) { return bundleNum == 1 || bundleNum == 2; }

}

void IAPProductMethods::Awake() {
    if (!vipController) vipController = FindObjectOfType<VipPointsController>();
    // Entries and points are paired by position, so horseshoe pack 1 and gem pack 1 show the same
    // points. AddPack grants from the same list, which keeps the labels and the grant in step.
    for (const auto* entries : {&horseshoePackages, &gemPackages})
        for (std::size_t i = 0; i < entries->size() && i < vipPointsValues.size(); ++i)
            if (IAPProduct* entry = (*entries)[i].Get()) entry->SetVipPoints(vipPointsValues[i]);
    // Tied to this object: a success answered while it is being destroyed waits, pending, for
    // the next main scene rather than meeting a component without its entries.
    runtime().Single<engine::device::AppStore>().PurchaseSucceeded.Subscribe(
        *this, [this](const engine::device::StorePurchase& purchase) { OnPurchase(purchase); });
    runtime().Single<engine::device::AppStore>().PurchaseFailed.Subscribe(
        *this, [this](const engine::device::PurchaseFailure& failure) { OnPurchaseFailed(failure); });
}

void IAPProductMethods::Start() {
    // Successes answered while no main scene listened are granted now, oldest first.
    const auto pending = runtime().Single<engine::device::AppStore>().Pending();
    // A purchase that reached OnPurchase through the subscription and is also listed here is not
    // granted twice, since its transaction id is already recorded.
    for (const auto& purchase : pending) OnPurchase(purchase);
}

// Each path through here settles the transaction with either Confirm or Refund. An id granted
// before is only confirmed, a product without an entry is refunded, and otherwise the grant's
// result decides.
void IAPProductMethods::OnPurchase(const engine::device::StorePurchase& purchase) {
    auto& store = runtime().Single<engine::device::AppStore>();
    GrantedPurchases granted(runtime().GetProtectedPrefs());
    // The goods were given on an earlier answer, so the store only needs to hear again that the
    // purchase is done.
    if (granted.Contains(purchase.transactionId)) {
        store.Confirm(purchase.transactionId);
        return;
    }
    const IAPProduct* entry = EntryFor(purchase.product.id);
    if (!entry) {
        engine::Log::Error("shop: no package entry grants \"" + purchase.product.id + "\"; refunding it");
        store.Refund(purchase.transactionId);
        return;
    }
    const GrantResult result = Grant(entry->grant, entry->grantArgument);
    // A restore of what the profile already holds is delivered; a new purchase of it is not.
    if (result == GrantResult::Refused || (result == GrantResult::Held && !purchase.restored)) {
        store.Refund(purchase.transactionId);
        ShowInfo({}, PURCHASE_REFUNDED_TERM);
        return;
    }
    // The id is recorded before the store is told. If the game stops between the two steps, a
    // repeated answer finds the id and is only confirmed; in the opposite order the record could
    // be missing after the store had closed the purchase.
    granted.Add(purchase.transactionId);
    store.Confirm(purchase.transactionId);
    // Runs after the grant so that Holds sees the new state and a one-time package changes to its
    // owned text.
    if (auto* label = entry->priceLabel.Get()) entry->ShowBuyText(*label);
    // A restore of something already held gets this far too, but it is no new sale and is not
    // logged.
    if (result == GrantResult::Granted)
        if (auto* logger = FindObjectOfType<FacebookAppEventLogger>())
            logger->LogProductPurchase(purchase.product.id, purchase.product.price, purchase.product.currency);
}

void IAPProductMethods::OnPurchaseFailed(const engine::device::PurchaseFailure& failure) {
    // A product that none of this scene's entries sells is not this scene's to tell of.
    if (!EntryFor(failure.productId)) return;
    // Cancelling is the player's own choice, so it gets its own message and no log entry.
    const bool cancelled = failure.outcome == engine::device::PurchaseOutcome::Cancelled;
    if (!cancelled) engine::Log::Info("shop: the purchase of \"" + failure.productId + "\" failed: " + failure.message);
    ShowInfo({}, cancelled ? PURCHASE_CANCELLED_TERM : PURCHASE_FAILED_TERM);
}

const IAPProduct* IAPProductMethods::EntryFor(const std::string& productId) const {
    // The first entry with the product id wins, and references that no longer resolve are skipped.
    for (const auto& ref : packages)
        if (const IAPProduct* entry = ref.Get(); entry && entry->productId == productId) return entry;
    return nullptr;
}

IAPProductMethods::GrantResult IAPProductMethods::Grant(PackageGrant grant, int argument) {
    switch (grant) {
    case PackageGrant::HorseshoePackage: return AddHorseshoePackage(argument);
    case PackageGrant::GemPackage: return AddGemPackage(argument);
    case PackageGrant::Bundle: return AddBundle(argument);
    case PackageGrant::Offer: return AddOffer(argument);
    case PackageGrant::CoinDoubler: return AddCoinDoubler();
    }
    // Reached only by a value outside the enum; the refusal makes OnPurchase refund it.
    return GrantResult::Refused;
}

// The store's record counts for one-time products, and the profile's own record counts for the
// rest and as a second source. A consumable skips the store check, since owning one must not block
// the next.
bool IAPProductMethods::Holds(const IAPProduct& entry) const {
    if (!entry.consumable() && runtime().Single<engine::device::AppStore>().Owns(entry.productId)) return true;
    return Held(entry.grant, entry.grantArgument);
}

bool IAPProductMethods::Held(PackageGrant grant, int argument) const {
    auto& prefs = runtime().GetProtectedPrefs();
    switch (grant) {
    // ValidBundle has to come first, because the key is picked by argument - 1.
    case PackageGrant::Bundle: return ValidBundle(argument) && prefs.GetBool(BUNDLE_PURCHASED_KEYS[argument - 1]);
    case PackageGrant::Offer: return prefs.GetBool(MainScene::Offer::OFFER_BOUGHT_KEY + std::to_string(argument));
    case PackageGrant::CoinDoubler: {
        const OversightModel* hub = oversightModel.Get();
        // Without a hub the answer is not held, and AddCoinDoubler refuses before it gets to ask.
        return hub && hub->coinDoublerEnabled();
    }
    case PackageGrant::HorseshoePackage:
    // Packs can be bought again and again, so they do not count as held.
    case PackageGrant::GemPackage: return false;
    }
    return false;
}

// Each refusal answers the buy tap itself: it takes the place of a toast still up (the last
// purchase's own "Purchase successful"), which would otherwise keep it from the screen.
bool IAPProductMethods::CanDeliver(const IAPProduct& entry) const {
    if (Holds(entry)) {
        ShowInfo({}, ALREADY_OWNED_TERM);
        return false;
    }
    // A package that brings no stable skips the capacity check, so packs and the coin doubler can
    // be bought with the stables full.
    const int needed = StablesNeeded(entry.grant, entry.grantArgument);
    if (needed == 0) return true;
    StablesModel* stables = Stables();
    if (stables && stables->CanAddStables(needed)) return true;
    ShowInfo({}, NO_FREE_STABLES_TERM);
    return false;
}

// Bundle 2 needs two stables, an offer with a horse needs one, and the rest need none. A negative
// HorseID marks an offer without a horse.
int IAPProductMethods::StablesNeeded(PackageGrant grant, int argument) const {
    if (grant == PackageGrant::Bundle && ValidBundle(argument)) return kBundleStables[argument - 1];
    if (grant == PackageGrant::Offer) {
        const OfferController* offers = offerController.Get();
        const auto offer = offers ? offers->GetOffer(argument) : nullptr;
        if (offer && offer->HorseID >= 0) return 1;
    }
    return 0;
}

IAPProductMethods::GrantResult IAPProductMethods::AddHorseshoePackage(int packageNum) {
    return AddPack(packageNum, horseShoePackageValues, false);
}

IAPProductMethods::GrantResult IAPProductMethods::AddGemPackage(int packageNum) {
    return AddPack(packageNum, gemPackageValues, true);
}

IAPProductMethods::GrantResult IAPProductMethods::AddPack(int packageNum, const std::vector<int>& values, bool gems) {
    OversightModel* hub = oversightModel.Get();
    // Pack numbers start at 1, and the pack must have both a value and VIP points. With five
    // values but four point entries, pack 5 is refused here before any currency is added.
    if (packageNum < 1 || packageNum > static_cast<int>(values.size()) ||
        packageNum > static_cast<int>(vipPointsValues.size()) || !hub) {
        engine::Log::Error(PACKAGE_NUM_INCORRECT);
        return GrantResult::Refused;
    }
    const auto n = static_cast<std::size_t>(packageNum - 1);
    if (gems)
        hub->CurrencyBank().AddGems(values[n]);
    else
        hub->CurrencyBank().AddHorseshoes(values[n]);
    if (VipPointsController* vip = vipController.Get()) vip->Bank().GrantPoints(vipPointsValues[n]);
    // The trail is an extra on top of the pack. When none is left to unlock the purchase still
    // counts as granted, and the message simply leaves the trail out.
    const std::optional<TrailAccessory> trail = AwardRandomTrail();
    NoteConsumablePurchased();
    std::vector<engine::l10n::Parameter> said{{AMOUNT_PARAM, std::to_string(values[n])},
                                              {POINTS_PARAM, std::to_string(vipPointsValues[n])}};
    if (trail) {
        const std::string name = HorseAccessoryHolder::TrailAccessoryNames[static_cast<std::size_t>(*trail)];
        // Without a translation the name itself is shown.
        said.push_back({TRAIL_PARAM, runtime().Single<engine::l10n::Localization>().GetTranslation(name).value_or(name)});
        ShowInfo(said, gems ? BOUGHT_GEMS_AND_TRAIL_TERM : BOUGHT_HORSESHOES_AND_TRAIL_TERM);
    } else {
        ShowInfo(said, gems ? BOUGHT_GEMS_TERM : BOUGHT_HORSESHOES_TERM);
    }
    return GrantResult::Granted;
}

std::vector<int> IAPProductMethods::GetLockedTrails() const {
    const auto unlocked = MainScene::UnlockedAccessoryHolder::Instance().GetTrailsUnlockedForAll();
    std::vector<int> locked;
    // Both ends are included, and the loop relies on the trail values running without gaps from
    // BLUE to WHITE.
    for (int trail = static_cast<int>(TrailAccessory::BLUE); trail <= static_cast<int>(TrailAccessory::WHITE); ++trail)
        if (std::find(unlocked.begin(), unlocked.end(), static_cast<TrailAccessory>(trail)) == unlocked.end())
            locked.push_back(trail);
    return locked;
}

std::optional<TrailAccessory> IAPProductMethods::AwardRandomTrail() {
    const auto locked = GetLockedTrails();
    if (locked.empty()) return std::nullopt;
    // The random number is a position in the list, not a trail: with 2, 5 and 7 locked, position 1
    // awards trail 5.
    const int pick = locked[static_cast<std::size_t>(runtime().GetRandom().Range(0, static_cast<int>(locked.size())))];
    MainScene::UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(Accessory(AccessoryType::TRAIL, pick));
    return static_cast<TrailAccessory>(pick);
}

IAPProductMethods::GrantResult IAPProductMethods::AddBundle(int bundleNum) {
    OversightModel* hub = oversightModel.Get();
    // Nothing is given until the number, the hub, the purchased flag and the stable space have all
    // been checked, because any early return here can lead to a refund.
    if (!ValidBundle(bundleNum) || !hub) return GrantResult::Refused;
    if (Held(PackageGrant::Bundle, bundleNum)) return GrantResult::Held;
    StablesModel* stables = Stables();
    const int stableCount = kBundleStables[bundleNum - 1];
    // Checked again after the charge: the stables may have gone since the tap.
    if (!stables || !stables->CanAddStables(stableCount)) return GrantResult::Refused;
    // Space for the full count was confirmed above in one question, so bundle 2 does not stop
    // after its first stable for lack of room.
    for (int i = 0; i < stableCount; ++i) stables->AddStable();
    const BundleContents& contents = Bundle(bundleNum);
    hub->CurrencyBank().AddHorseshoes(contents.horseshoes);
    hub->CurrencyBank().AddGems(contents.gems);
    for (const auto& accessory : contents.accessories)
        MainScene::UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(accessory);
    // A horse without a row in the curve data is passed over, and the rest of the bundle is still
    // given.
    for (int horse : contents.promoHorses)
        if (const auto row = DifficultyCurves::FindHorseCurveData(horse)) row->SetPromoUnlocked(true);
    // Comes after the unlocks so that the refreshed panels are built from the new state.
    if (MainScene::ShopController* shop = shopController.Get()) shop->RefreshVIPHorsePanels();
    // From here on Held answers true for this bundle, which blocks a second tap in CanDeliver and
    // turns the buy text to owned.
    runtime().GetProtectedPrefs().SetBool(BUNDLE_PURCHASED_KEYS[bundleNum - 1], true);
    ShowBundleDialog(bundleNum);
    return GrantResult::Granted;
}

// The store's answer comes after the tap: the dialog stands over the window the bundle is sold in
// while that is still the window on top; otherwise (closed before the answer came, or a purchase
// answered as the scene starts) it waits its turn with the windows that open by themselves.
void IAPProductMethods::ShowBundleDialog(int bundleNum) {
    const Window* soldIn = nullptr;
    for (const auto& ref : packages)
        if (const IAPProduct* entry = ref.Get();
            entry && entry->grant == PackageGrant::Bundle && entry->grantArgument == bundleNum)
            soldIn = Window::Holding(entry->gameObject());
    if (engine::GameObject* top = WindowStack::TopWindow(); soldIn && top == &soldIn->gameObject()) {
        OpenBundleDialog(top);
        return;
    }
    // The callback may run much later, so it holds a Ref instead of a bare pointer and does
    // nothing if this component has gone by then.
    WindowStack::ShowWhenFree(BUNDLE_WINDOW, [self = engine::Ref<IAPProductMethods>(this)] {
        return self && self->OpenBundleDialog(nullptr);
    });
}

// Takes the window the dialog should stand over, or nullptr when it opens by itself. False means
// that no dialog was opened.
bool IAPProductMethods::OpenBundleDialog(const engine::GameObject* from) {
    UIFramework* framework = uiFramework.Get();
    if (!framework) return false;
    // The dialog is the purchase's answer: a toast still up answered an earlier tap.
    framework->DropInfo();
    DialogPanel* dialog = framework->SpawnDialogWithPanel(framework->dialog3, BUNDLE_TITLE_TERM, BUNDLE_BODY_TERM,
                                                          BUNDLE_PICTURE, BUNDLE_BUTTON_TERM, "");
    if (!dialog || !dialog->Open(from)) return false;
    // The button callback looks the dialog up through this Ref, so a press after the dialog has
    // been destroyed finds null and is ignored.
    engine::Ref<DialogPanel> shown(dialog);
    dialog->AddCallbackToButton1([this, shown] {
        if (DialogPanel* d = shown.Get()) HideBundleInfoDialog(*d);
    });
    return true;
}

void IAPProductMethods::HideBundleInfoDialog(DialogPanel& dialog) {
    dialog.Close();
    // The object stays for the delay after Close instead of vanishing in the same step.
    Destroy(&dialog.gameObject(), BUNDLE_DIALOG_DESTROY_DELAY);
}

IAPProductMethods::GrantResult IAPProductMethods::AddOffer(int offerNum) {
    OfferController* offers = offerController.Get();
    OversightModel* hub = oversightModel.Get();
    const auto offer = offers ? offers->GetOffer(offerNum) : nullptr;
    if (!offer || !hub) {
        engine::Log::Error("shop: no offer " + std::to_string(offerNum) + " to grant");
        return GrantResult::Refused;
    }
    if (Held(PackageGrant::Offer, offerNum)) return GrantResult::Held;
    // An offer without a horse skips this block, so it needs no stable and cannot be refused for
    // lack of one.
    if (offer->HorseID >= 0) {
        const auto row = DifficultyCurves::FindHorseCurveData(offer->HorseID);
        StablesModel* stables = Stables();
        // The stable comes first: when it cannot be added, nothing of the offer is given.
        if (!row || !stables || !stables->AddStableWithHorse(offer->HorseID)) return GrantResult::Refused;
        row->SetPromoUnlocked(true);
        if (MainScene::ShopController* shop = shopController.Get()) {
            // Only the grid that lists this horse is marked for an update, the VIP one or the
            // normal one.
            if (row->VipHorse)
                shop->SetVipGridRequiresUpdating();
            else
                shop->SetNormalPanelsRequireUpdating();
        }
    }
    for (const auto& accessory : offer->Accessories)
        MainScene::UnlockedAccessoryHolder::Instance().UnlockItemForAllHorses(accessory);
    if (auto* food = hub->Model<FoodBank>())
        for (const auto& [kind, count] : offer->Food) food->AddFood(kind, count);
    if (VipPointsController* vip = vipController.Get()) vip->Bank().GrantPoints(offer->VipPoints);
    NoteConsumablePurchased();
    // Desc serves as both the translation term and the fallback text.
    const std::string offered = runtime().Single<engine::l10n::Localization>().GetTranslation(offer->Desc).value_or(offer->Desc);
    // An offer worth 0 points uses the shorter message, so the player is not told of zero VIP
    // points.
    if (offer->VipPoints > 0)
        ShowInfo({{OFFER_PARAM, offered}, {POINTS_PARAM, std::to_string(offer->VipPoints)}}, BOUGHT_OFFER_WITH_VIP_TERM);
    else
        ShowInfo({{OFFER_PARAM, offered}}, BOUGHT_OFFER_TERM);
    // The controller hears of the purchase last, once the horse, accessories, food and points have
    // been handed over.
    offers->OfferBought(*offer);
    return GrantResult::Granted;
}

IAPProductMethods::GrantResult IAPProductMethods::AddCoinDoubler() {
    OversightModel* hub = oversightModel.Get();
    if (!hub) return GrantResult::Refused;
    // The 0 only fills the parameter; Held does not read it for the coin doubler.
    if (Held(PackageGrant::CoinDoubler, 0)) return GrantResult::Held;
    // The shop does the switching on when it is present, and the hub is used directly only without
    // it, so the doubler is enabled by one route and not both.
    if (MainScene::ShopController* shop = shopController.Get())
        shop->BuyCoinDoubler();
    else
        hub->EnableCoinDoubler();
    NoteConsumablePurchased();
    ShowInfo({}, BOUGHT_COIN_DOUBLER_TERM);
    return GrantResult::Granted;
}

// Changes the amounts that AddPack will grant, while VIP points stay as they are. Calls multiply:
// 500 scaled by 2 twice becomes 2000. The numbers on the labels are separate and change through
// IAPProduct::ScaleConsumableValue, so both need the same factor to match.
void IAPProductMethods::ScalePackageValues(int scaleFactor) {
    for (int& value : horseShoePackageValues) value *= scaleFactor;
    for (int& value : gemPackageValues) value *= scaleFactor;
}

// Null when there is no hub or it has no such model; callers treat that as no room and refuse.
MainScene::StablesModel* IAPProductMethods::Stables() const {
    OversightModel* hub = oversightModel.Get();
    return hub ? hub->Model<StablesModel>() : nullptr;
}

// Called after packs, offers and the coin doubler, and only once the goods have been given, so a
// refused purchase leaves the flag alone.
void IAPProductMethods::NoteConsumablePurchased() const {
    runtime().GetProtectedPrefs().SetBool(CONSUMABLE_PURCHASED, true);
}

void IAPProductMethods::ShowInfo(const std::vector<engine::l10n::Parameter>& parameters, std::string_view term) const {
    // The store's answer is what the player waits for: it takes the place of a toast still up
    // (the store's own "Not enough gems" that opened it).
    if (UIFramework* framework = uiFramework.Get()) framework->ReplaceInfo(parameters, term);
}

void IAPProductMethods::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("oversightModel", oversightModel).Need("uiFramework", uiFramework).Need("vipController", vipController)
        .Need("shopController", shopController).Need("offerController", offerController)
        .Need("horseShoePackageValues", horseShoePackageValues).Need("gemPackageValues", gemPackageValues)
        .Need("vipPointsValues", vipPointsValues).Need("horseshoePackages", horseshoePackages)
        .Need("gemPackages", gemPackages);
}

}
