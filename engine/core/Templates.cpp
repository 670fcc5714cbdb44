/*
 * Builds objects from named builder functions. Both Instantiate overloads end in Make, which
 * creates the root, runs the builder, then renames and places the result, all within one lifecycle
 * build.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Templates::Templates(Runtime& runtime) : runtime_(runtime) {}

// Registering a name again replaces its builder.
void Templates::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool Templates::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Templates::Names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& entry : builders_) names.push_back(entry.first);
    return names;
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) {
    return Make(name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view name, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    return Make(name, parent, &position, &rotation);
}

// position and rotation come as a pair: both set or both null.
GameObject* Templates::Make(std::string_view name, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    Runtime::Scope scope(runtime_);
    auto found = builders_.find(name);
    if (found == builders_.end()) {
        Log::Error("Instantiate: no template is registered as \"" + std::string(name) + "\"");
        return nullptr;
    }
    // A copy, so that a builder which registers its own name anew does not replace the function
    // that is running.
    const Builder builder = found->second;
    Lifecycle& lifecycle = runtime_.GetLifecycle();
    // Made inside a scene's build, it is checked with the scene, after the builder's wiring.
    const bool outermost = !lifecycle.Building();
    lifecycle.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &GameObject::Create(std::string(name), parent);
        builder(*root);
        root->name = std::string(name) + "(Clone)";
        // Done after the builder, so the caller's world placement wins over the template's own.
        if (position) root->transform().SetPositionAndRotation(*position, *rotation);
        if (outermost) RequiredReferences::Check({root});
    } catch (...) {
        // BeginBuild must be matched on this path too, or the lifecycle would still count as
        // building for later calls.
        lifecycle.EndBuild();
        throw;
    }
    lifecycle.EndBuild();
    return root;
}

}
