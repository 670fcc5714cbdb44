/*
 * Builds the printed screen by joining four texts in a fixed order: header, widgets, arrows and
 * the world line. ScreenText holds a Runtime::Scope while they are built, because only the header
 * is handed the runtime; the other parts go through static calls. Each part ends its own lines and
 * escapes the names it prints, so the texts can be joined as they are, and a part with nothing to
 * show adds nothing.
 */
#include "app/ScreenText.h"

#include "app/TerminalText.h"
#include "app/WorldView.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/net/Client.h>
#include <engine/render/Screen.h>
#include <engine/text/NumberText.h>
#include <engine/ui/UIScreen.h>

#include <onboarding/arrow/PointingArrow.h>

#include <array>
#include <string_view>

namespace stallwend::app {

namespace {

// Names that many widgets share, so that alone they do not say what a label shows.
constexpr std::array<std::string_view, 11> kGenericNames = {"Amount", "Body",    "Count", "Fraction", "Header", "Label",
                                                            "Name",   "Players", "Price", "Text",     "Value"};

// The match is exact and minds case: "Count" is generic, "PlayerCount" is not.
bool IsGeneric(std::string_view name) {
    for (std::string_view generic : kGenericNames)
        if (name == generic) return true;
    return false;
}

const char* StateName(engine::net::ClientState state) {
    using engine::net::ClientState;
    switch (state) {
    case ClientState::Disconnected: return "disconnected";
    case ClientState::Connecting: return "connecting";
    case ClientState::Connected: return "connected";
    case ClientState::InLobby: return "in lobby";
    case ClientState::Joining: return "joining";
    case ClientState::InRoom: return "in room";
    }
    // Each case above returns, so only a value that none of them names gets here.
    return "?";
}

// "in room NAME with N players" while in a room, so that a player sees whom they are with.
std::string RealtimeText(const engine::net::Client& client) {
    std::string text = StateName(client.State());
    if (client.OfflineMode()) text += " (offline mode)";
    // Both tests must hold: the pointer may be null, and a room that is set while InRoom() is
    // false is not shown. A count of 1 gives "with 1 player"; 0 or 2 gives "players".
    if (const engine::net::RoomPtr room = client.CurrentRoom(); room && client.InRoom()) {
        const int count = room->PlayerCount();
        text += " \"" + room->Name() + "\" with " + std::to_string(count) + (count == 1 ? " player" : " players");
    }
    return text;
}

std::string HeaderLine(engine::Runtime& runtime) {
    std::string text = "scene: " + runtime.GetSceneManager().GetActiveScene().name;
    text += " | time scale: " + engine::NumberText::Default(runtime.GetTime().timeScale());
    text += " | frame: " + std::to_string(runtime.GetTime().frameCount());
    // Without a client in the runtime there is no state to ask for, so the header says "not
    // started".
    if (auto* client = runtime.FindSingle<engine::net::Client>())
        text += " | realtime: " + RealtimeText(*client);
    else
        text += " | realtime: not started";
    text += " | screen: " + std::to_string(engine::render::Screen::width()) + " x " +
            std::to_string(engine::render::Screen::height());
    // Scene and room names may hold control characters. The joined text is escaped first and the
    // line's own newline added after, or that newline would be printed as \n.
    return EscapeForTerminal(text) + "\n";
}

std::string WidgetLines() {
    auto drawn = engine::ui::UIScreen::Snapshot();
    for (auto& widget : drawn) {
        // Buttons, inputs and labels with a telling name keep it, and so does a widget without an
        // object, which has no parent to look up. A generic label at the top of the hierarchy also
        // stays as it is.
        if (widget.kind != engine::ui::DrawnWidget::Kind::Label || !IsGeneric(widget.name) || !widget.object) continue;
        if (engine::Transform* parent = widget.object->transform().parent())
            widget.name = parent->gameObject().name + "/" + widget.name;
    }
    std::string text;
    for (const auto& line : engine::ui::UIScreen::Lines(drawn)) text += "  " + EscapeForTerminal(line) + "\n";
    return text;
}
// The tutorial's and the hints' arrows in view, and what each shows the player.
std::string ArrowLines() {
    std::string text;
    for (auto* arrow : engine::Object::FindObjectsOfType<PointingArrow>()) {
        if (!arrow->shown()) continue;
        // An arrow in view may have no object to show; its text then names "nothing".
        const engine::GameObject* shown = arrow->shownObject();
        const std::string what = EscapeForTerminal(shown ? shown->name : std::string("nothing"));
        switch (arrow->gesture()) {
        case PointingArrow::Gesture::Point: text += "  arrow: points at " + what + "\n"; break;
        case PointingArrow::Gesture::Hover3D: text += "  arrow: over " + what + " in the world\n"; break;
        case PointingArrow::Gesture::Drag: text += "  arrow: drag gesture\n"; break;
        case PointingArrow::Gesture::None: text += "  arrow: shown\n"; break;
        }
    }
    return text;
}

}

std::string ScreenText(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    // C++ fixes the order of the joined text but not the order in which these four calls run, so
    // none of them may count on another having run before it.
    return HeaderLine(runtime) + WidgetLines() + ArrowLines() + WorldView::Line();
}

}
