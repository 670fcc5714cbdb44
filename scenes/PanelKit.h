#pragma once

#include "ui/Window.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class GameObject;
}

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIButton;
class UILabel;
class UISprite;
}
namespace QuillmoorGames::Stallwend {
class BarDisplay;
}
namespace QuillmoorGames::Stallwend::MainScene {
class TimeDelayUI;
}

namespace stallwend::scenes {

// Builders of the UI framework's panels, shared by the play scaffold and the framework's
// templates.
engine::GameObject& MakeChild(engine::GameObject& parent, const char* name);
// A label that shows localisation terms with parameters, as the framework fills it (on the
// object's own label when it has one, such as a button's).
DynamicLocalizedUILabel& MakeLocalizedLabel(engine::GameObject& object);
// A panel item that pops in by scale and alpha, as the framework plays it; made inactive.
engine::GameObject& MakePopItem(engine::GameObject& panel, const char* name);
// A pop item that is a button, its localised label on a child of that name.
engine::ui::UIButton& MakePopButton(engine::GameObject& panel, const char* name, const char* labelName);
// A pop item at a place of the panel that is a plain label.
engine::ui::UILabel& MakePopLabel(engine::GameObject& panel, const char* name, engine::Vector3 at);
// A pop item at a place of the panel whose localised label shows a term (none when empty).
DynamicLocalizedUILabel& MakePopTerm(engine::GameObject& panel, const char* name, const char* term, engine::Vector3 at);
// A pop button at a place of the panel whose label (its child "Label") shows a term.
engine::ui::UIButton& MakeTermPopButton(engine::GameObject& panel, const char* name, const char* term, engine::Vector3 at);
// A sprite of that picture, size and depth on the object.
engine::ui::UISprite& MakeSprite(engine::GameObject& object, const std::string& spriteName, engine::Vector2 size, int depth);
// Makes the object a bar with its "value/max" label as the third child.
QuillmoorGames::Stallwend::BarDisplay& MakeBar(engine::GameObject& bar);
// A button of that size showing a localisation term on its child "Label", active at once.
engine::ui::UIButton& MakeTermButton(engine::GameObject& parent, const char* name, const char* term,
                                     engine::Vector3 at, float width, float height);
// The same as a new child of the parent at that place.
QuillmoorGames::Stallwend::BarDisplay& MakeBar(engine::GameObject& parent, const char* name, engine::Vector3 at);
// The finish-early display of a timer, its parts in the order TimeDelayUI reads them: a
// background, the progress bar, the countdown, the skip button with its price, the description.
struct TimeDelayPanel {
    QuillmoorGames::Stallwend::MainScene::TimeDelayUI& ui;
    engine::ui::UIButton& skip;
};
TimeDelayPanel MakeTimeDelayPanel(engine::GameObject& parent, const char* name);
// Makes the anchor a window: it covers the world while it shows, opens and closes through the
// scene's window manager, and takes the view under it and the counters as said.
QuillmoorGames::Stallwend::Window& MakeWindow(
    engine::GameObject& anchor, QuillmoorGames::Stallwend::ViewTake takes,
    QuillmoorGames::Stallwend::WindowCounters counters = QuillmoorGames::Stallwend::WindowCounters::AsUnder);
// Marks the anchor as a part of the window whose anchor covers the world (it must carry its
// cover): it covers the world with it and counts as the same window, whose controls answer.
void MakePartOfWindow(engine::GameObject& part, engine::GameObject& window);

}
