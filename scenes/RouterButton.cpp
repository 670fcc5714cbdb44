/*
 * Makes buttons that call a chosen load operation on the scene router, finding the router at click
 * time; without one, the click does nothing.
 */
#include "scenes/RouterButton.h"

#include "scenes/SceneKit.h"

#include "core/flow/TransDDOL.h"

#include "engine/ui/UIButton.h"

namespace stallwend::scenes {

using QuillmoorGames::Stallwend::TransDDOL;

void MakeRouterButton(const std::string& name, engine::Transform& parent, const std::string& text,
                      bool (TransDDOL::*load)(), engine::Vector3 at) {
    auto& button = MakeButton(name, parent, text, at);
    button.onClick.Add([load] {
        if (auto* router = TransDDOL::Instance()) (router->*load)();
    });
}

}
