#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct UITools {
    // A copy of the template as a child of parent that takes the parent's layer, local
    // position zero, no rotation and unit scale. nullptr (with a log line) for an unknown
    // template.
    static GameObject* AddChild(GameObject& parent, std::string_view templateName);
    // An empty child placed the same way.
    static GameObject& AddChild(GameObject& parent);
    // Whether the player sees the object: it is active in the hierarchy, not destroyed, and a
    // widget of its tree is visible.
    static bool IsDrawn(const GameObject& object);
};

}
