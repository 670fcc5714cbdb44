#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/ChangeGroup.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), active_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Runtime::Current().GetSceneManager(); }

void SceneManager::Register(std::string name, Builder builder) {
    if (!Has(name)) buildOrder_.push_back(name);
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::optional<std::string> SceneManager::SceneNameByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildOrder_.size()) return std::nullopt;
    return buildOrder_[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    const auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

bool SceneManager::LoadScene(std::string_view name) { return Load(std::string(name)); }

bool SceneManager::LoadScene(int buildIndex) {
    const auto name = SceneNameByBuildIndex(buildIndex);
    if (!name) {
        Log::Error("LoadScene: no scene has the build index " + std::to_string(buildIndex) + "; " +
                   std::to_string(buildOrder_.size()) + " are registered");
        return false;
    }
    return Load(*name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Has(name)) {
        Log::Error("LoadSceneAsync: no scene is registered as \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>(std::string(name));
    asyncLoads_.push_back(operation);
    return operation;
}

bool SceneManager::Load(const std::string& name) {
    Runtime::Scope scope(runtime_);
    // A load between frames (the boot) stores what its scene's first callbacks change
    // together, as a frame does.
    prefs::ChangeGroup changes(runtime_.GetPrefs());
    if (!Has(name)) {
        Log::Error("LoadScene: no scene is registered as \"" + name + "\"");
        return false;
    }
    Lifecycle& lifecycle = runtime_.GetLifecycle();
    if (lifecycle.Building()) {
        Log::Error("LoadScene: \"" + name + "\" was asked for while a scene or template was being built; refused");
        return false;
    }
    if (loading_) {
        // Asked for by the callbacks of this load: unloading now would cut it off halfway.
        followingLoad_ = name;
        return true;
    }
    loading_ = true;
    struct LoadingFlag {
        bool& flag;
        ~LoadingFlag() { flag = false; }
    } loadingFlag{loading_};
    const Builder builder = builders_.find(name)->second;

    // 1. The old scene goes: its objects get OnDisable and OnDestroy now and cannot be
    // found any more; it is kept (not loaded) until its objects are freed.
    lifecycle.Unload(*active_);
    unloaded_.push_back(std::move(active_));

    // 2. The builder makes the new scene, which is the active scene from here on.
    active_ = std::make_unique<Scene>(name);
    Scene& scene = *active_;
    // 3. Awake and OnEnable when the build ends.
    lifecycle.BeginBuild();
    try {
        builder(scene);
        RequiredReferences::Check(scene.GetRootGameObjects());
    } catch (...) {
        lifecycle.EndBuild();
        throw;
    }
    lifecycle.EndBuild();
    for (const Builder& check : builtChecks_) check(scene);

    // 4. Kept objects hear about the new scene before anything in it starts.
    sceneLoaded.Raise(scene);
    // 5. Start, before the first Update.
    lifecycle.RunStarts(&scene);

    loading_ = false;
    if (followingLoad_) {
        const std::string next = *followingLoad_;
        followingLoad_.reset();
        Load(next);
    }
    return true;
}

void SceneManager::AdvanceAsyncLoads() {
    if (!asyncLoads_.empty()) asyncLoads_.front()->progress_ = 0.9f;
}

bool SceneManager::ActivateFinishedLoad() {
    if (asyncLoads_.empty()) return false;
    std::shared_ptr<AsyncOperation> operation = asyncLoads_.front();
    if (operation->progress_ < 0.9f || !operation->allowSceneActivation) return false;
    asyncLoads_.pop_front();
    Load(operation->sceneName_);
    operation->progress_ = 1.0f;
    operation->isDone_ = true;
    return true;
}

void SceneManager::ReleaseUnloaded() {
    std::erase_if(unloaded_, [](const std::unique_ptr<Scene>& scene) { return scene->roots_.empty(); });
}

void SceneManager::UnloadAll() {
    Lifecycle& lifecycle = runtime_.GetLifecycle();
    lifecycle.Unload(*active_);
    lifecycle.Unload(*kept_);
    asyncLoads_.clear();
}

}
