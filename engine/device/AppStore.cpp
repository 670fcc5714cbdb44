#include "engine/device/AppStore.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::device {

AppStore::AppStore(Runtime& runtime)
    : frameHook_(runtime.OnPhase(FramePhase::Network, [this] { DeliverAnswers(); })) {}

void AppStore::Purchase(const std::string& productId) {
    if (productId.empty()) return Refuse(productId, "no product id given");
    const StoreProduct* found = catalogue_.Find(productId);
    if (!found) return Refuse(productId, "unknown product \"" + productId + "\"");
    if (purchasing_) return Refuse(productId, "another purchase is under way");
    if (Owns(productId)) return Refuse(productId, "\"" + productId + "\" is already owned");

    PurchaseAnswer answer = answers_.Next();
    purchases_.push_back({productId, answer.outcome, answer.message});
    purchasing_ = true;
    // A copy: a handler may reload the catalogue while the answer is out.
    delivery_.Post([this, product = *found, answer = std::move(answer)] {
        purchasing_ = false;
        if (answer.outcome == PurchaseOutcome::Success) {
            if (product.type != ProductType::Consumable) owned_.insert(product.id);
            PurchaseSucceeded.Raise(product);
            return;
        }
        std::string message = answer.message;
        if (message.empty())
            message = answer.outcome == PurchaseOutcome::Cancelled ? "cancelled by the player"
                                                                   : "the store refused the purchase";
        PurchaseFailed.Raise(PurchaseFailure{product.id, answer.outcome, std::move(message)});
    });
}

void AppStore::Refuse(const std::string& productId, std::string message) {
    Log::Warning("store: purchase refused: " + message);
    purchases_.push_back({productId, PurchaseOutcome::Failed, message});
    delivery_.Post([this, failure = PurchaseFailure{productId, PurchaseOutcome::Failed, std::move(message)}] {
        PurchaseFailed.Raise(failure);
    });
}

void AppStore::Restore() {
    ++restores_;
    const bool succeeds = restoreAnswers_.Next();
    delivery_.Post([this, succeeds] {
        if (succeeds) {
            std::vector<StoreProduct> restored;
            for (const auto& p : catalogue_.Products())
                if (Owns(p.id)) restored.push_back(p);
            for (const auto& p : restored) PurchaseSucceeded.Raise(p);
        }
        RestoreFinished.Raise(succeeds);
    });
}

bool AppStore::Owns(std::string_view productId) const { return owned_.find(productId) != owned_.end(); }

void AppStore::GrantOwned(const std::string& productId) {
    const StoreProduct* found = catalogue_.Find(productId);
    if (!found) {
        Log::Warning("store: cannot grant unknown product \"" + productId + "\"");
        return;
    }
    if (found->type == ProductType::Consumable) {
        Log::Warning("store: \"" + productId + "\" is a consumable; an account never owns one");
        return;
    }
    owned_.insert(productId);
}

}
