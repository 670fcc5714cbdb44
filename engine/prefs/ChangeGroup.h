#pragma once

namespace engine::prefs {

class PlainStore;

// What one player action changes is stored together: the changes made while a group lives
// reach the disk as one transaction when the store's outermost group ends, so that a kill
// keeps all of them or none. Groups nest. The runtime holds one over each frame and over each
// input event handled between frames; a change made outside any group is written at once.
class ChangeGroup {
public:
    explicit ChangeGroup(PlainStore& store);
    ~ChangeGroup();
    ChangeGroup(const ChangeGroup&) = delete;
    ChangeGroup& operator=(const ChangeGroup&) = delete;

private:
    PlainStore& store_;
};

}
