/*
 * Collects the names of a component's unset references and logs them. Check walks the tree under
 * each root, gives every component a fresh list to fill through DeclareRequiredReferences, then
 * reports what the Need calls left in it. The set of reports already made lives with the current
 * runtime, so without one Check does nothing.
 */
#include "engine/core/RequiredReferences.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <set>

namespace engine {

namespace {

// The reports a runtime has made, so that each is made once.
struct ReportedReferences {
    std::set<std::string> said;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    // Each parent is put in front of the path so far, so Lamp under Room under House gives
    // "House/Room/Lamp".
    for (const Transform* up = object.transform().parent(); up; up = up->parent())
        path.insert(0, up->gameObject().name + "/");
    return path;
}

// "QuillmoorGames::Stallwend::UIFramework" is reported as "UIFramework".
std::string TypeOf(const Component& component) {
    std::string described = Lifecycle::Describe(component);
    const auto open = described.rfind(" (");
    // For "'Door' (game::Lock)" open is 6 and the size 19, so 10 characters from index 8 give
    // "game::Lock". Searching from the end keeps a " (" inside the object's name from being taken
    // for the type.
    std::string type = open == std::string::npos ? described : described.substr(open + 2, described.size() - open - 3);
    const auto scope = type.rfind("::");
    return scope == std::string::npos ? type : type.substr(scope + 2);
}

}

RequiredReferences& RequiredReferences::Need(std::string_view field, bool present) {
    if (!present) missing_.emplace_back(field);
    return *this;
}

RequiredReferences& RequiredReferences::NeedItems(std::string_view field, const Ref<GameObject>& anchor) {
    // Returning here also keeps the empty Ref from being dereferenced below.
    if (!anchor) return Need(field, false);
    return Need(std::string(field) + " items", anchor->transform().childCount() > 0);
}

RequiredReferences& RequiredReferences::NeedTemplate(std::string_view field, const std::string& templateName) {
    Runtime* rt = Runtime::CurrentOrNull();
    // With no current runtime the name cannot be looked up, so any non-empty name counts as
    // present.
    return Need(field, !templateName.empty() && (!rt || rt->GetTemplates().Has(templateName)));
}

void RequiredReferences::Check(const std::vector<GameObject*>& roots) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    auto& reported = rt->Single<ReportedReferences>();
    for (GameObject* root : roots) {
        root->VisitTree(true, [&](GameObject& object) {
            for (Component* component : object.GetComponents<Component>()) {
                RequiredReferences refs;
                component->DeclareRequiredReferences(refs);
                if (refs.missing_.empty()) continue;
                const std::string type = TypeOf(*component);
                const std::string path = PathOf(object);
                for (const std::string& field : refs.missing_) {
                    // Two objects with the same path and component type share a key, so only the
                    // first of them is logged.
                    if (!reported.said.insert(type + '\n' + path + '\n' + field).second) continue;
                    Log::Error(std::string(kReportPrefix) + type + " on '" + path + "' has no " + field);
                }
            }
            return false;
        });
    }
}

}
