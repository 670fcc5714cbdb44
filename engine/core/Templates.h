#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;
struct Quaternion;
struct Vector3;

// Object templates by name. A template is a builder that fills a new root object (named
// after the template while it builds) with components and children, as a stored template
// file would.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    explicit Templates(Runtime& runtime);

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Every registered name, in name order.
    std::vector<std::string> Names() const;

    // A new "<name>(Clone)" under parent (keeping the template's local placement) or at the
    // root of the active scene; Awake and OnEnable of the new objects run inside the call
    // (when they are active), Start on the next frame. nullptr (and a log line) for an
    // unknown name.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    // Placed at a world position and rotation.
    GameObject* Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

private:
    GameObject* Make(std::string_view name, Transform* parent, const Vector3* position, const Quaternion* rotation);

    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}
