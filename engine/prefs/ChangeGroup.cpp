/*
 * Ties the store's group to this object's lifetime, even when unwinding.
 */
#include "engine/prefs/ChangeGroup.h"

#include "engine/prefs/PlainStore.h"

namespace engine::prefs {

ChangeGroup::ChangeGroup(PlainStore& store) : store_(store) { store_.BeginGroup(); }

ChangeGroup::~ChangeGroup() { store_.EndGroup(); }

}
