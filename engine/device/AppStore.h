#pragma once

#include "engine/core/Event.h"
#include "engine/device/AnswerQueue.h"
#include "engine/device/AppStoreCatalogue.h"
#include "engine/device/ScriptedAnswers.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace engine::device {

enum class PurchaseOutcome { Success = 0, Cancelled = 1, Failed = 2 };

// A scripted answer to a purchase.
struct PurchaseAnswer {
    PurchaseOutcome outcome = PurchaseOutcome::Success;
    std::string message;

    static PurchaseAnswer Success() { return {}; }
    static PurchaseAnswer Cancelled() { return {PurchaseOutcome::Cancelled, {}}; }
    static PurchaseAnswer Failed(std::string message) { return {PurchaseOutcome::Failed, std::move(message)}; }
};

// A purchase that did not go through: cancelled by the player or failed, with the reason.
struct PurchaseFailure {
    std::string productId;
    PurchaseOutcome outcome = PurchaseOutcome::Failed;
    std::string message;
};

// A purchase the store answered with success. It stays pending, and is listed by Pending,
// until the game confirms it (after granting it) or refunds it; a success answered while
// nothing listens is thus still there for the next listener. A restored purchase carries
// the id of the purchase that bought it and is marked.
struct StorePurchase {
    std::string transactionId;
    StoreProduct product;
    bool restored = false;
};

struct PurchaseCall {
    std::string productId;
    PurchaseOutcome outcome = PurchaseOutcome::Success; // the answer it was given
    std::string message;
};

// The in-app store. Nothing is charged: tests and the front end script each purchase's
// answer (success by default). Answers come through DeliverAnswers, which the frame loop
// calls once a frame, so they arrive on the frame after the request, in request order.
// The account's non-consumables and subscriptions are remembered for Restore.
class AppStore {
public:
    AppStore() = default;
    // As the runtime's single instance: answers are delivered in its network phase.
    explicit AppStore(Runtime& runtime);

    bool LoadCatalogue(const std::filesystem::path& path) { return catalogue_.LoadFile(path); }
    AppStoreCatalogue& Catalogue() { return catalogue_; }
    const std::vector<StoreProduct>& Products() const { return catalogue_.Products(); }
    const StoreProduct* FindProduct(std::string_view id) const { return catalogue_.Find(id); }

    // Answers with PurchaseSucceeded or PurchaseFailed. Refused (failed, no scripted answer
    // used): an empty or unknown id, a purchase while another is under way, and a
    // non-consumable or subscription the account already owns.
    void Purchase(const std::string& productId);
    bool PurchaseInProgress() const { return purchasing_; }

    // Raises PurchaseSucceeded (marked restored, pending again) for every owned
    // non-consumable and subscription, in catalogue order, then RestoreFinished (false,
    // nothing raised, when the scripted restore fails).
    void Restore();

    // The successes not yet confirmed or refunded, in the order they were answered.
    const std::vector<StorePurchase>& Pending() const { return pending_; }
    // Ends a pending purchase as delivered; raises PurchaseConfirmed. False for an id that
    // is not pending.
    bool Confirm(std::string_view transactionId);
    // Ends a pending purchase as not delivered: the money goes back and a non-consumable is
    // no longer owned; raises PurchaseRefunded. False for an id that is not pending.
    bool Refund(std::string_view transactionId);

    bool Owns(std::string_view productId) const;
    // The account already owns the product (bought on another device): for tests and the
    // front end. Consumables are never owned.
    void GrantOwned(const std::string& productId);

    void Script(PurchaseAnswer answer) { answers_.Queue(std::move(answer)); }
    void SetDefaultAnswer(PurchaseAnswer answer) { answers_.SetDefault(std::move(answer)); }
    void ScriptRestore(bool succeeds) { restoreAnswers_.Queue(succeeds); }

    std::size_t DeliverAnswers() { return delivery_.Deliver(); }
    std::size_t PendingAnswers() const { return delivery_.PendingCount(); }

    const std::vector<PurchaseCall>& Purchases() const { return purchases_; }
    int Restores() const { return restores_; }

    Event<const StorePurchase&> PurchaseSucceeded;
    Event<const StorePurchase&> PurchaseConfirmed;
    Event<const StorePurchase&> PurchaseRefunded;
    Event<const PurchaseFailure&> PurchaseFailed;
    Event<bool> RestoreFinished;

private:
    void Refuse(const std::string& productId, std::string message);
    void Answer(StorePurchase purchase);
    // Ids unique across runs, so that ids a profile stored as granted never come again.
    static std::string NewTransactionId();
    std::vector<StorePurchase>::iterator FindPending(std::string_view transactionId);

    AppStoreCatalogue catalogue_;
    ScriptedAnswers<PurchaseAnswer> answers_{PurchaseAnswer::Success()};
    ScriptedAnswers<bool> restoreAnswers_{true};
    AnswerQueue delivery_;
    std::map<std::string, std::string, std::less<>> owned_; // product id -> transaction id
    std::vector<StorePurchase> pending_;
    bool purchasing_ = false;
    std::vector<PurchaseCall> purchases_;
    int restores_ = 0;
    Subscription frameHook_;
};

}
