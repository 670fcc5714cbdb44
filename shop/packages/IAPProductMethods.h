#pragma once

#include "core/tables/AccessoryType.h"
#include "shop/packages/IAPProduct.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/l10n/Localization.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::device {
struct PurchaseFailure;
struct StorePurchase;
}

namespace QuillmoorGames::Stallwend {

class DialogPanel;
class OversightModel;
class UIFramework;
class VipPointsController;

namespace MainScene {
class OfferController;
class ShopController;
class StablesModel;
}

// The grants of the packages the player obtains from the in-app store, and the handling of
// the store's answers: each success is granted once (its transaction id is stored), then
// confirmed to the store; one that cannot be granted is refunded. Successes still pending
// when the scene starts (answered while no main scene listened) are granted then.
class IAPProductMethods : public engine::Behaviour {
public:
    // What a grant did: Held means the profile already had it (a bought offer or bundle, the
    // coin doubler on); Refused means nothing could be given.
    enum class GrantResult { Granted, Held, Refused };

    static constexpr const char* CONSUMABLE_PURCHASED = "ConsumablePurchased";
    static constexpr const char* BUNDLE_PURCHASED_KEYS[] = {"Bundle1Purchased", "Bundle2Purchased"};
    static constexpr const char* PACKAGE_NUM_INCORRECT = "Package num incorrect. Check if products applied";
    static constexpr const char* NO_FREE_STABLES_TERM = "InfoLabel_NoFreeStables";
    static constexpr const char* ALREADY_OWNED_TERM = "InfoLabel_AlreadyOwned";
    static constexpr const char* BUNDLE_TITLE_TERM = "Purchase Successful";
    static constexpr const char* BUNDLE_BODY_TERM = "PurchaseBundleInfo";
    static constexpr const char* BUNDLE_PICTURE = "whiteHorse";
    static constexpr const char* BUNDLE_BUTTON_TERM = "Ok";
    static constexpr double BUNDLE_DIALOG_DESTROY_DELAY = 5.0;
    // What the player hears of a purchase: what it gave (a bundle says it in its dialog), or
    // that it was cancelled, failed or could not be delivered and was refunded.
    static constexpr const char* BOUGHT_HORSESHOES_TERM = "InfoLabel_BoughtHorseshoes";
    static constexpr const char* BOUGHT_HORSESHOES_AND_TRAIL_TERM = "InfoLabel_BoughtHorseshoesAndTrail";
    static constexpr const char* BOUGHT_GEMS_TERM = "InfoLabel_BoughtGems";
    static constexpr const char* BOUGHT_GEMS_AND_TRAIL_TERM = "InfoLabel_BoughtGemsAndTrail";
    static constexpr const char* BOUGHT_OFFER_TERM = "InfoLabel_BoughtOffer";
    static constexpr const char* BOUGHT_OFFER_WITH_VIP_TERM = "InfoLabel_BoughtOfferWithVip";
    static constexpr const char* BOUGHT_COIN_DOUBLER_TERM = "InfoLabel_BoughtCoinDoubler";
    static constexpr const char* PURCHASE_CANCELLED_TERM = "InfoLabel_PurchaseCancelled";
    static constexpr const char* PURCHASE_FAILED_TERM = "InfoLabel_PurchaseFailed";
    static constexpr const char* PURCHASE_REFUNDED_TERM = "InfoLabel_PurchaseRefunded";
    static constexpr const char* AMOUNT_PARAM = "AMOUNT";
    static constexpr const char* POINTS_PARAM = "POINTS";
    static constexpr const char* TRAIL_PARAM = "TRAIL";
    static constexpr const char* OFFER_PARAM = "OFFER";
    static constexpr const char* BUNDLE_WINDOW = "bundle bought";

    engine::Ref<OversightModel> oversightModel;
    engine::Ref<UIFramework> uiFramework;
    engine::Ref<VipPointsController> vipController;
    engine::Ref<MainScene::ShopController> shopController;
    engine::Ref<MainScene::OfferController> offerController;
    std::vector<int> horseShoePackageValues;
    std::vector<int> gemPackageValues;
    std::vector<int> vipPointsValues;
    std::vector<engine::Ref<IAPProduct>> horseshoePackages;
    std::vector<engine::Ref<IAPProduct>> gemPackages;
    // Every package entry of the scene, by which a store answer finds its grant.
    std::vector<engine::Ref<IAPProduct>> packages;

    GrantResult AddHorseshoePackage(int packageNum);
    GrantResult AddGemPackage(int packageNum);
    GrantResult AddBundle(int bundleNum);
    GrantResult AddOffer(int offerNum);
    GrantResult AddCoinDoubler();
    // Opens a trail not yet open for all horses, drawn at random, and names it; none when every
    // trail is open.
    std::optional<TrailAccessory> AwardRandomTrail();
    std::vector<int> GetLockedTrails() const;
    void ScalePackageValues(int scaleFactor);
    void HideBundleInfoDialog(DialogPanel& dialog);

    // Whether the profile already has the entry's one-time package (a bundle or offer granted,
    // the coin doubler on, or a purchase the store holds as owned): buying it again gives nothing.
    bool Holds(const IAPProduct& entry) const;
    // Whether the entry's package could be delivered now; shows why not. Asked before the
    // store charges.
    bool CanDeliver(const IAPProduct& entry) const;
    GrantResult Grant(PackageGrant grant, int argument);
    void OnPurchase(const engine::device::StorePurchase& purchase);
    // A purchase of one of the scene's packages that did not go through: the player is told.
    void OnPurchaseFailed(const engine::device::PurchaseFailure& failure);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    GrantResult AddPack(int packageNum, const std::vector<int>& values, bool gems);
    void ShowBundleDialog(int bundleNum);
    bool OpenBundleDialog(const engine::GameObject* from);
    const IAPProduct* EntryFor(const std::string& productId) const;
    // Whether the profile already has what the grant gives once: a bundle or offer granted, the
    // coin doubler on.
    bool Held(PackageGrant grant, int argument) const;
    // The stables a grant adds, asked once it is known not to be held: 0 when it adds none.
    int StablesNeeded(PackageGrant grant, int argument) const;
    MainScene::StablesModel* Stables() const;
    void NoteConsumablePurchased() const;
    // What became of a purchase, on the info toast.
    void ShowInfo(const std::vector<engine::l10n::Parameter>& parameters, std::string_view term) const;
};

}
