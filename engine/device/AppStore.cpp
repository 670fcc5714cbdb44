/*
 * Turns purchase and restore requests into answers that run at a later delivery. A request draws
 * its scripted outcome at once, but ownership, the pending list and the events follow only when
 * its queued answer runs. Successes, bought or restored, enter the pending list through Answer and
 * leave it by Confirm or Refund. Ownership is kept apart from that list: confirming leaves it
 * alone, refunding can end it.
 */
#include "engine/device/AppStore.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <array>
#include <cstdio>

namespace engine::device {

// Only this constructor hooks delivery to a frame phase; the owner of a default-constructed store
// has to call DeliverAnswers itself.
AppStore::AppStore(Runtime& runtime)
    : frameHook_(runtime.OnPhase(FramePhase::Network, [this] { DeliverAnswers(); })) {}

void AppStore::Purchase(const std::string& productId) {
    if (productId.empty()) return Refuse(productId, "no product id given");
    const StoreProduct* found = catalogue_.Find(productId);
    if (!found) return Refuse(productId, "unknown product \"" + productId + "\"");
    if (purchasing_) return Refuse(productId, "another purchase is under way");
    if (Owns(productId)) return Refuse(productId, "\"" + productId + "\" is already owned");

    PurchaseAnswer answer = answers_.Next();
    // Copies the answer into the record before the lambda below moves from it.
    purchases_.push_back({productId, answer.outcome, answer.message});
    purchasing_ = true;
    // A copy: a handler may reload the catalogue while the answer is out.
    delivery_.Post([this, product = *found, answer = std::move(answer)] {
        // Cleared before any event is raised, so a handler can start the next purchase at once;
        // that one's answer waits for the next delivery.
        purchasing_ = false;
        if (answer.outcome == PurchaseOutcome::Success) {
            StorePurchase purchase{NewTransactionId(), product, false};
            // Consumables stay out of owned_, so they can be bought again; for the other types
            // this entry makes Owns refuse a second purchase.
            if (product.type != ProductType::Consumable) owned_[product.id] = purchase.transactionId;
            Answer(std::move(purchase));
            return;
        }
        std::string message = answer.message;
        if (message.empty())
            message = answer.outcome == PurchaseOutcome::Cancelled ? "cancelled by the player"
                                                                   : "the store refused the purchase";
        PurchaseFailed.Raise(PurchaseFailure{product.id, answer.outcome, std::move(message)});
    });
}

// Leaves purchasing_ alone, so refusing a second purchase does not end the one under way. The
// failure queues behind that purchase's answer.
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
            // Gathered in full before the first event, because a handler may reload the catalogue
            // or refund a purchase while the loop would still be walking those containers.
            std::vector<StorePurchase> restored;
            for (const auto& p : catalogue_.Products())
                if (auto owned = owned_.find(p.id); owned != owned_.end()) restored.push_back({owned->second, p, true});
            for (auto& purchase : restored) Answer(std::move(purchase));
        }
        RestoreFinished.Raise(succeeds);
    });
}

void AppStore::Answer(StorePurchase purchase) {
    // A restore of a purchase still pending replaces it rather than listing it twice.
    if (auto at = FindPending(purchase.transactionId); at != pending_.end()) pending_.erase(at);
    // Listed before the event, so a handler can confirm or refund straight away. The event passes
    // the local object, which stays valid when the handler erases the listed one.
    pending_.push_back(purchase);
    PurchaseSucceeded.Raise(purchase);
}

std::vector<StorePurchase>::iterator AppStore::FindPending(std::string_view transactionId) {
    return std::find_if(pending_.begin(), pending_.end(),
                        [&](const StorePurchase& p) { return p.transactionId == transactionId; });
}

bool AppStore::Confirm(std::string_view transactionId) {
    auto at = FindPending(transactionId);
    if (at == pending_.end()) return false;
    // Copied because the erase destroys the element the event still has to describe.
    const StorePurchase purchase = *at;
    pending_.erase(at);
    PurchaseConfirmed.Raise(purchase);
    return true;
}

bool AppStore::Refund(std::string_view transactionId) {
    auto at = FindPending(transactionId);
    if (at == pending_.end()) return false;
    const StorePurchase purchase = *at;
    pending_.erase(at);
    // Ownership ends only if it came from this very transaction. A restored purchase carries the
    // original id, so refunding it ends ownership too.
    if (auto owned = owned_.find(purchase.product.id); owned != owned_.end() && owned->second == purchase.transactionId)
        owned_.erase(owned);
    Log::Info("store: refunded \"" + purchase.product.id + "\" (" + purchase.transactionId + ")");
    PurchaseRefunded.Raise(purchase);
    return true;
}

// Gives "T" and 16 hex digits, two for each random byte: 0x0a becomes "0a". Throws when there is
// no randomness rather than hand out an id that might repeat.
std::string AppStore::NewTransactionId() {
    std::array<unsigned char, 8> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("store: the system gave no random bytes for a transaction id");
    std::string id = "T";
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        id += hex;
    }
    return id;
}

bool AppStore::Owns(std::string_view productId) const { return owned_.find(productId) != owned_.end(); }

// Raises no event and lists nothing as pending; a later Restore reports the product. If it is
// already owned, emplace keeps the first transaction id.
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
    // Bought earlier under an id of its own.
    owned_.emplace(productId, NewTransactionId());
}

}
