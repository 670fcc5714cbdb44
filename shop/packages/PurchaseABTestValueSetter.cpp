/*
 * Decides once, as the component wakes, whether this player's consumable packs hold multiplied
 * amounts. Awake stores or reads the sample flag, calls ScaleProductValues when it is set, and
 * removes the component on either path; on the iOS platform it does neither draw nor scaling.
 */
#include "shop/packages/PurchaseABTestValueSetter.h"

#include "shop/packages/IAPProduct.h"
#include "shop/packages/IAPProductMethods.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

namespace QuillmoorGames::Stallwend {

void PurchaseABTestValueSetter::Awake() {
    auto& plain = runtime().GetPrefs();
    auto& prefs = runtime().GetProtectedPrefs();
    if (plain.GetString(PLATFORM_KEY) != IOS_PLATFORM) {
        // A stored sample is never drawn again, so later starts keep it; in game mode a missing
        // one is not drawn either.
        if (plain.GetString(MODE_KEY) != GAME_MODE && !prefs.HasKey(IS_B_SAMPLE_KEY))
            prefs.SetBool(IS_B_SAMPLE_KEY, runtime().GetRandom().Range(0, 2) == 1);
        isBSample = prefs.GetBool(IS_B_SAMPLE_KEY);
        if (isBSample) {
            productMethods = GetComponent<IAPProductMethods>();
            ScaleProductValues();
            engine::Log::Info("B sample, Scaling product values!!!");
        }
    }
    Destroy(this);
}

void PurchaseABTestValueSetter::ScaleProductValues() {
    for (const auto& ref : products)
        if (IAPProduct* product = ref.Get(); product && product->consumable()) product->ScaleConsumableValue(scaleFactor);
    if (IAPProductMethods* methods = productMethods.Get()) methods->ScalePackageValues(scaleFactor);
}

void PurchaseABTestValueSetter::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("products", products);
}

}
