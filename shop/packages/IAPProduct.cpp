/*
 * Connects one package entry on screen with its product in the in-app store. The entry looks its
 * product up by id each time it is needed, so the button text follows what the store lists at that
 * moment. Buy only sends the request; IAPProductMethods decides beforehand whether the package can
 * be delivered and hands over the goods when the store answers.
 */
#include "shop/packages/IAPProduct.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "shop/packages/IAPProductMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/AppStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/ui/UILabel.h"

#include <charconv>

namespace QuillmoorGames::Stallwend {

namespace {

void Scale(engine::ui::UILabel* label, int factor) {
    if (!label) return;
    const std::string& text = label->text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "500" scaled by 2 becomes "1000", but "1,000" stops at
    // the comma and stays as it is.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("shop: package label \"" + text + "\" holds no whole number to scale");
        return;
    }
    label->SetText(std::to_string(value * factor));
}

}

void IAPProduct::Start() {
    if (auto* label = priceLabel.Get()) ShowBuyText(*label);
}

void IAPProduct::ShowBuyText(DynamicLocalizedUILabel& label) const {
    const auto* product = Product();
    // Ownership is tested before the price, so a package already held does not show a price even
    // when the store lists one.
    if (const auto* methods = FindObjectOfType<IAPProductMethods>(); methods && methods->Holds(*this))
        label.SetTextFromTerm(OWNED_TERM);
    else if (product && !product->localPrice.empty())
        label.SetTextFromTerm(PRICE_PARAM, product->localPrice, BUY_PRICE_TERM);
    else
        label.SetTextFromTerm(BUY_TERM);
}

const engine::device::StoreProduct* IAPProduct::Product() const {
    return runtime().Single<engine::device::AppStore>().FindProduct(productId);
}

bool IAPProduct::consumable() const {
    const auto* product = Product();
    // A product the store does not list counts as not consumable.
    return product && product->type == engine::device::ProductType::Consumable;
}

void IAPProduct::SetVipPoints(int points) {
    if (auto* label = vipPointsLabel.Get()) label->SetTextFromTerm("POINTS", std::to_string(points), SET_VIP_POINTS_TERM);
}

void IAPProduct::ScaleConsumableValue(int scaleFactor) {
    Scale(currencyValueLabel.Get(), scaleFactor);
    Scale(previousValueLabel.Get(), scaleFactor);
}

void IAPProduct::Buy() {
    // Set before the delivery check, so a tap that is then refused still counts as interest in a
    // consumable.
    if (consumable()) runtime().GetProtectedPrefs().SetBool(CLICKED_BUY_CONSUMABLE, true);
    // CanDeliver has already told the player why when it returns false.
    if (auto* methods = FindObjectOfType<IAPProductMethods>(); methods && !methods->CanDeliver(*this)) return;
    runtime().Single<engine::device::AppStore>().Purchase(productId);
}

}
