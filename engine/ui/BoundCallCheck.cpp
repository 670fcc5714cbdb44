/*
 * Finds calls bound by method name that their target would refuse, without executing a callback
 * list. The scene search runs the object search on each root and joins the results, and the report
 * turns those into log lines. Each widget type is searched in turn, so the results are grouped by
 * type within a root and not in hierarchy order.
 */
#include "engine/ui/BoundCallCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

namespace {

// Walks up from the object and puts each parent's name in front, so C under B under A reads
// "A/B/C".
std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* parent = object.transform().parent(); parent; parent = parent->parent())
        path = parent->gameObject().name + "/" + path;
    return path;
}

void Check(const GameObject& object, const char* list, const CallbackList& callbacks, std::vector<UnresolvedCall>& out) {
    for (const CallbackList::NamedCall& call : callbacks.NamedCalls()) {
        // A target destroyed since is skipped at the tap (and said then): what outlives its
        // target is the scene's own business.
        if (!call.target) continue;
        // An empty optional means the target accepts the call; otherwise it holds the reason that
        // ends up in the log line.
        std::optional<std::string> reason = call.target->RefusalOf(call.method);
        if (!reason) continue;
        out.push_back({PathOf(object), list, Lifecycle::Describe(*call.target), call.method, std::move(*reason)});
    }
}

}

std::vector<UnresolvedCall> FindUnresolvedCalls(GameObject& root) {
    std::vector<UnresolvedCall> found;
    // The text names the list in the report, so it has to match the field passed beside it. A
    // widget type or callback list without a line here goes unchecked.
    for (const auto* button : root.GetComponentsInChildren<UIButton>(true)) Check(button->gameObject(), "onClick", button->onClick, found);
    for (const auto* toggle : root.GetComponentsInChildren<UIToggle>(true))
        Check(toggle->gameObject(), "onChange", toggle->onChange, found);
    for (const auto* input : root.GetComponentsInChildren<UIInputField>(true)) {
        Check(input->gameObject(), "onChange", input->onChange, found);
        Check(input->gameObject(), "onSubmit", input->onSubmit, found);
    }
    for (const auto* bar : root.GetComponentsInChildren<UIProgressBar>(true)) Check(bar->gameObject(), "onChange", bar->onChange, found);
    for (const auto* tween : root.GetComponentsInChildren<UITweener>(true))
        Check(tween->gameObject(), "onFinished", tween->onFinished, found);
    return found;
}

std::vector<UnresolvedCall> FindUnresolvedCalls(const Scene& scene) {
    std::vector<UnresolvedCall> found;
    // The inner loop keeps the returned vector alive while it runs, so its entries can be moved
    // out instead of copied.
    for (GameObject* root : scene.GetRootGameObjects())
        for (UnresolvedCall& call : FindUnresolvedCalls(*root)) found.push_back(std::move(call));
    return found;
}

void ReportUnresolvedCalls(Scene& scene) {
    for (const UnresolvedCall& call : FindUnresolvedCalls(scene))
        Log::Error("scene \"" + scene.name + "\": " + call.path + " " + call.list + " calls \"" + call.method + "\" on " +
                   call.target + ", which " + call.reason + "; the call will fail");
}

}
