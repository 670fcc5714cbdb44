/*
 * Turns an Escape press into a quit request, unless one is already pending.
 */
#include "core/flow/QuitOnEscapeOrBack.h"

#include "engine/input/Input.h"

namespace QuillmoorGames::Stallwend {

void QuitOnEscapeOrBack::Update() {
    auto& input = engine::input::Input::Current();
    if (input.GetKeyDown("escape") && !input.quitRequested()) input.InjectQuit();
}

}
