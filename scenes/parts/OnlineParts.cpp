/*
 * Registers the template for a row of the room list, two labels and a Join button side by side,
 * then hands the runtime on to RegisterSocialParts.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/SceneKit.h"

#include "online/ChooseRoomPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;

// The room list's row.
void RegisterOnlineParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    templates.Register(ChooseRoomPanel::ROOM_ROW_TEMPLATE, [](engine::GameObject& root) {
        // Both labels start blank, as the template has no room to describe.
        MakeLabel("Name", root.transform(), "", {-200, 0, 0});
        MakeLabel("Players", root.transform(), "", {100, 0, 0});
        MakeButton("Join", root.transform(), "Join", {250, 0, 0});
    });
    RegisterSocialParts(runtime);
}

}
