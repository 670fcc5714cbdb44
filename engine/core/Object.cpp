#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : table_(&Runtime::Current().Objects()), index_(table_->Add(this)) {}

Object::~Object() { table_->Remove(index_); }

bool Object::IsDestroyed() const { return table_->IsMarked(index_); }

void Object::MarkDestroyed() { table_->Mark(index_); }

std::uint32_t ObjectTable::Add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = object;
    s.marked = false;
    return index;
}

void ObjectTable::Remove(std::uint32_t index) {
    Slot& s = slots_[index];
    s.object = nullptr;
    s.marked = false;
    ++s.generation;  // every Ref to the old occupant now fails its check
    free_.push_back(index);
}

}
