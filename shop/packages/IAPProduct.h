#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class DynamicLocalizedUILabel;

namespace engine::device {
struct StoreProduct;
}
namespace engine::ui {
class UILabel;
}

namespace QuillmoorGames::Stallwend {

// The grant a package entry names for its product, with the entry's argument (pack number,
// bundle number or offer id; none for the coin doubler).
enum class PackageGrant { HorseshoePackage = 0, GemPackage = 1, Bundle = 2, Offer = 3, CoinDoubler = 4 };

// One package entry of the currency store, the bundles or the offer panel: its product in
// the in-app store, the grant that runs when the player obtains it, and its labels.
class IAPProduct : public engine::Behaviour {
public:
    static constexpr const char* CLICKED_BUY_CONSUMABLE = "ClickedBuyConsumable";
    static constexpr const char* SET_VIP_POINTS_TERM = "SetVIPPoints";
    static constexpr const char* BUY_TERM = "Shop_Buy";
    static constexpr const char* BUY_PRICE_TERM = "Shop_BuyPrice";
    static constexpr const char* OWNED_TERM = "Shop_Owned";
    static constexpr const char* PRICE_PARAM = "PRICE";

    // Set on the scene object.
    std::string productId;
    PackageGrant grant = PackageGrant::HorseshoePackage;
    int grantArgument = 0;
    engine::Ref<engine::ui::UILabel> currencyValueLabel;
    engine::Ref<engine::ui::UILabel> previousValueLabel;
    engine::Ref<DynamicLocalizedUILabel> vipPointsLabel;
    // The buy button's label.
    engine::Ref<DynamicLocalizedUILabel> priceLabel;

    // The product as the store lists it: nullptr when the store does not know it.
    const engine::device::StoreProduct* Product() const;
    bool consumable() const;

    // What the buy button says: "Owned" for a one-time package the profile already has, else
    // "Buy" with the local price the store lists for the product, or "Buy" alone where it lists none.
    void ShowBuyText(DynamicLocalizedUILabel& label) const;
    void SetVipPoints(int points);
    // Multiplies the whole numbers the entry shows (the amount and any former amount).
    void ScaleConsumableValue(int scaleFactor);
    // The buy button: notes a consumable's tap, refuses a package that could not be delivered,
    // then asks the store. The grant follows the store's answer.
    void Buy();
    void Start() override;
};

}
