#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Scene;

// The scenes of a runtime: builders registered by name, the active scene, and the kept
// scene that holds the objects made to survive loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current runtime's scene manager.
    static SceneManager& Current();

    // A builder makes every object and component of its scene, in order, and wires them.
    // The first registration of a name gives the scene its build index (0, 1, ... in the
    // order of registration); registering the name again replaces the builder, not the index.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // The scene at that build index; none outside the registered range.
    std::optional<std::string> SceneNameByBuildIndex(int buildIndex) const;
    // -1 for a name that is not registered.
    int BuildIndexOf(std::string_view name) const;

    // Loads at once: the old scene's objects (not kept ones) get OnDisable and OnDestroy and
    // can no longer be found (they are freed at the end of the frame); the builder makes the
    // new scene, which becomes active; Awake and OnEnable run depth first in creation order;
    // sceneLoaded is raised; Start runs for the new scene's enabled components. A load asked
    // for from those callbacks follows once this one is complete. False (with a log line) for
    // an unknown name or a load asked for by a scene or template builder.
    bool LoadScene(std::string_view name);
    // The same by build index; false (with a log line) outside the registered range.
    bool LoadScene(int buildIndex);
    // Loads over frames: see AsyncOperation. nullptr (with a log line) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    Scene& GetActiveScene() const { return *active_; }
    Scene& KeptScene() const { return *kept_; }
    // The scenes whose objects the finds see: the active scene, then the kept scene.
    std::vector<Scene*> LoadedScenes() const { return {active_.get(), kept_.get()}; }

    // Raised after the new scene's Awake and OnEnable, before its Start.
    Event<Scene&> sceneLoaded;
    // Runs on every scene loaded from now on, once it is built and awake, before sceneLoaded:
    // a check that a module adds once for the runtime's life (the UI toolkit's check of the
    // calls bound by method name).
    void AddBuiltCheck(Builder check) { builtChecks_.push_back(std::move(check)); }

    // Engine use: the end-of-frame step of a pending asynchronous load, which takes it to 0.9.
    void AdvanceAsyncLoads();
    // Engine use, at the start of a frame: activates the first pending load that has reached
    // 0.9 and may activate; whether one did.
    bool ActivateFinishedLoad();
    // Engine use: frees unloaded scenes whose objects are all gone.
    void ReleaseUnloaded();
    // Engine use, at teardown: unloads the active and the kept scene.
    void UnloadAll();

private:
    bool Load(const std::string& name);

    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<Builder> builtChecks_;
    std::vector<std::string> buildOrder_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::unique_ptr<Scene>> unloaded_;
    std::deque<std::shared_ptr<AsyncOperation>> asyncLoads_;
    bool loading_ = false;
    std::optional<std::string> followingLoad_;
};

}
