#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

#include <string>
#include <string_view>

namespace test {

// Whether the object at the path is there and drawn (active with all its parents).
inline bool IsShown(std::string_view path) {
    const engine::GameObject* object = engine::GameObject::Find(path);
    return object && object->activeInHierarchy();
}

// The text the label at the path shows; empty when it is not drawn.
inline std::string ShownText(std::string_view path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object || !object->activeInHierarchy()) return {};
    auto* label = object->GetComponent<engine::ui::UILabel>();
    return label ? label->visibleText() : std::string{};
}

}
