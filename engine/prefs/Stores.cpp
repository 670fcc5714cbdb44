#include "engine/prefs/Stores.h"

#include "engine/prefs/KeyLossNote.h"

#include <algorithm>

namespace engine::prefs {

std::unique_ptr<Stores> Stores::InMemory() {
    return std::make_unique<Stores>(PlainStore::InMemory(), DeviceKey::Random());
}

namespace {

void Warn(std::vector<LogLine>& messages, std::string text) {
    Log::Warning(text);
    messages.push_back({LogLevel::Warning, std::move(text)});
}

// Notes that the key is lost before the step that replaces it, when there are protected values
// for the loss to reset; `noted` is what a launch stopped before it told noted already. A key found
// missing after such a launch is still the loss it noted (it may have moved a damaged key aside).
// Returns what is noted now.
std::optional<ProtectedStore::Reset> NoteKeyLoss(const KeyFile& keyFile, const PlainStore& plain,
                                                 std::optional<ProtectedStore::Reset> noted,
                                                 std::vector<LogLine>& messages) {
    const bool missing = keyFile.state == KeyFile::State::Missing;
    if ((!missing && keyFile.state != KeyFile::State::NotAKey) ||
        plain.KeysStartingWith(ProtectedStore::KeyPrefix).empty())
        return noted;
    const ProtectedStore::Reset reset = !missing ? ProtectedStore::Reset::DeviceKeyDamaged
                                        : noted  ? *noted
                                                 : ProtectedStore::Reset::DeviceKeyLost;
    if (reset == noted) return noted;
    const std::string problem = KeyLossNote::Write(keyFile.path, reset);
    if (problem.empty()) return reset;
    Warn(messages, "prefs: cannot note that the device key " + keyFile.path.string() + " is " +
                       KeyLossNote::Word(reset) + " in " + KeyLossNote::PathOf(keyFile.path).string() + " (" +
                       problem + "); a launch stopped before it is told would not tell it");
    return noted;
}

}

std::unique_ptr<Stores> Stores::Open(const std::filesystem::path& folder, StoreOptions options) {
    std::error_code ignored;
    const std::filesystem::path dataDir = std::filesystem::absolute(folder, ignored);
    // The key file is read first: one that cannot be read keeps the whole folder as it is, and is
    // said before what that does to the save.
    const KeyFile keyFile = DeviceKey::Read(dataDir);
    const bool keyUnreadable = keyFile.state == KeyFile::State::Unreadable;
    std::vector<LogLine> messages;
    std::optional<DeviceKey> key;
    if (keyUnreadable) key = DeviceKey::ForRun(dataDir, keyFile, messages);
    std::unique_ptr<PlainStore> plain =
        PlainStore::Open(dataDir, options.durability, {keyUnreadable, keyFile.state != KeyFile::State::Missing});
    messages.insert(messages.end(), plain->OpenMessages().begin(), plain->OpenMessages().end());
    // A run that cannot write its save makes no file either, a key's included.
    const bool writes = plain->IsDurable() && plain->Trouble() == WriteTrouble::None;
    const std::optional<ProtectedStore::Reset> untold =
        plain->IsDurable() ? KeyLossNote::Read(keyFile.path) : std::nullopt;
    std::optional<ProtectedStore::Reset> noted = untold;
    // Values that live in memory only need no key that outlives the run.
    if (!key && !plain->IsDurable()) key = DeviceKey::Random();
    if (!key && !writes) key = DeviceKey::ForReadOnlyRun(keyFile, messages);
    if (!key) {
        noted = NoteKeyLoss(keyFile, *plain, untold, messages);
        key = DeviceKey::ForRun(dataDir, keyFile, messages);
    }
    auto stores = std::make_unique<Stores>(std::move(plain), std::move(*key), std::move(messages), options);
    stores->keyUnreadable_ = keyUnreadable;
    if (!noted) return stores;
    // The note names the cause of a reset this launch takes for an untrusted record (the key it made
    // was not yet in the record), or does not see at all (the record was written anew).
    const ProtectedStore::Reset found = stores->protectedReset_;
    if (found == ProtectedStore::Reset::None || found == ProtectedStore::Reset::RecordUntrusted ||
        found == ProtectedStore::Reset::DeviceKeyLost) {
        if (untold && found != *untold)
            Warn(stores->messages_, "prefs: the launch before was stopped before it told that the device key " +
                                        keyFile.path.string() + " was " + KeyLossNote::Word(*untold) +
                                        "; it is told now");
        stores->protectedReset_ = *noted;
    }
    // Its note goes once the player was told; a run that cannot write tells it and leaves it.
    if (writes) stores->keyNote_ = keyFile.path;
    return stores;
}

Stores::Stores(std::unique_ptr<PlainStore> plain, DeviceKey key, std::vector<LogLine> messages, StoreOptions options)
    : plain_(std::move(plain)), arrays_(*plain_), keyFile_(key.File()), protected_(*plain_, std::move(key)),
      messages_(std::move(messages)), recovery_(plain_->Recovery()), protectedReset_(protected_.ResetOnOpen()),
      options_(options) {
    messages_.insert(messages_.end(), protected_.OpenMessages().begin(), protected_.OpenMessages().end());
}

std::vector<PrefEntry> Stores::List() const {
    std::vector<PrefEntry> entries = protected_.List();
    for (PrefEntry& entry : plain_->List()) {
        if (ProtectedStore::IsProtectedKey(entry.key)) continue;
        if (std::optional<PrefEntry> array = arrays_.Describe(entry.key))
            entries.push_back(std::move(*array));
        else
            entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

void Stores::RecoveryTold() {
    recovery_.reset();
    protectedReset_ = ProtectedStore::Reset::None;
    plain_->RecoveryTold();
    if (keyNote_.empty()) return;
    KeyLossNote::Remove(keyNote_);
    keyNote_.clear();
}

WriteTrouble Stores::Trouble() const {
    return keyUnreadable_ ? WriteTrouble::KeyUnreadable : plain_->Trouble();
}

void Stores::StepCopy(int pages) {
    const CopyProgress progress = plain_->StepCopy(pages);
    copyRunning_ = progress == CopyProgress::Running;
    if (progress == CopyProgress::Done || progress == CopyProgress::Failed)
        copyFailing_ = progress == CopyProgress::Failed;
    // Changes made while it ran went into the copy too.
    if (progress == CopyProgress::Done) copiedRevision_ = plain_->Revision();
}

void Stores::BetweenFrames(double playSeconds) {
    if (copyRunning_) {
        StepCopy(options_.copyPagesPerStep);
        return;
    }
    // A disk that takes no change takes no copy either; the copy before stays.
    if (!plain_->IsDurable() || plain_->Trouble() != WriteTrouble::None) return;
    if (copyStarted_ &&
        (playSeconds - *copyStarted_ < options_.copyInterval || copiedRevision_ == plain_->Revision()))
        return;
    copyStarted_ = playSeconds;
    StepCopy(options_.copyPagesPerStep);
}

void Stores::GameEnds() {
    plain_->Save();
    if (!plain_->IsDurable() || plain_->Trouble() != WriteTrouble::None) return;
    if (!copyRunning_ && copiedRevision_ == plain_->Revision()) return;
    StepCopy(0);
}

}
