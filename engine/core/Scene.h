#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects, in order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;

    // False once the scene is being unloaded.
    bool isLoaded() const { return loaded_; }
    int rootCount() const;
    // The roots that are not destroyed.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;

    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

}
