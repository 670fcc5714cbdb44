#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}

namespace engine::ui {

// A call bound by method name in a widget's callback list (a button's click, a toggle's or an
// input's change, an input's submit, a bar's change, a tween's finish) that its target would
// refuse: no method registered under the name, or one that takes arguments. Calls whose target
// is gone are left out.
struct UnresolvedCall {
    std::string path;    // the widget's object, "UI Root/CurrencyDrop/DropTimer/ClaimButton"
    std::string list;    // "onClick"
    std::string target;  // "'DropTimer' (QuillmoorGames::Stallwend::MainScene::CurrencyDropTimer)"
    std::string method;
    std::string reason;  // what the target would say
};

// Every such call on the object and below it, inactive objects included.
std::vector<UnresolvedCall> FindUnresolvedCalls(GameObject& root);
// Over every root of the scene.
std::vector<UnresolvedCall> FindUnresolvedCalls(const Scene& scene);
// Logs one error for each, naming the scene: what a scene load runs once the scene is built
// and awake, so that a call that cannot resolve is heard before any tap.
void ReportUnresolvedCalls(Scene& scene);

}
