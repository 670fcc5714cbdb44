#include "engine/prefs/Stores.h"

#include <algorithm>

namespace engine::prefs {

std::unique_ptr<Stores> Stores::InMemory() {
    return std::make_unique<Stores>(PlainStore::InMemory(), DeviceKey::Random());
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
    // Values that live in memory only need no key that outlives the run.
    if (!key) key = plain->IsDurable() ? DeviceKey::ForRun(dataDir, keyFile, messages) : DeviceKey::Random();
    auto stores = std::make_unique<Stores>(std::move(plain), std::move(*key), std::move(messages), options);
    stores->keyUnreadable_ = keyUnreadable;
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
