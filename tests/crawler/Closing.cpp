#include "tests/crawler/Closing.h"

#include "tests/crawler/Finding.h"

#include <algorithm>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A control a tap reaches now: an answering button or input field, but those live everywhere.
bool Tappable(const ScreenReading& screen, std::size_t i) {
    const DrawnWidget::Kind kind = screen.widgets[i].kind;
    return (kind == DrawnWidget::Kind::Button || kind == DrawnWidget::Kind::Input) && screen.Answers(i) &&
           !screen.AlwaysLive(i);
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (!Holds(names, name)) names.push_back(name);
}

}

Closing Closing::Of(const ScreenReading& before, const ScreenReading& after) {
    Closing closing;
    const bool sceneLeft = before.scene != after.scene;
    if (sceneLeft) closing.scene = before.scene;
    if (!sceneLeft) {
        for (const std::string& window : before.windows)
            if (!Holds(after.windows, window)) closing.windows.push_back(window);
        // A panel of the view, or of a window that stays, whose controls all went; unless a window
        // came up over them, which may open by itself once the screen rests after the move (the
        // notice of a quest the move completed): the view was covered, not left.
        const bool covered = std::any_of(after.windows.begin(), after.windows.end(),
                                         [&](const std::string& window) { return !Holds(before.windows, window); });
        for (std::size_t i = 0; i < before.widgets.size() && !covered; ++i) {
            const std::string& panel = before.PanelOf(i);
            if (Tappable(before, i) && !panel.empty() && !Holds(after.panels, panel) &&
                !Holds(closing.windows, before.WindowOf(i)))
                AddOnce(closing.panels, panel);
        }
    }
    for (std::size_t i = 0; i < before.widgets.size(); ++i) {
        if (!Tappable(before, i)) continue;
        const std::string& window = before.WindowOf(i);
        const bool ends = sceneLeft || (!window.empty() && Holds(closing.windows, window)) ||
                          Holds(closing.panels, before.PanelOf(i));
        if (!ends) continue;
        // One that answers again once the move has settled (a window shown anew) is no part of what ended.
        if (const auto at = after.IndexOf(before.widgets[i].object.Get()); at && after.Answers(*at)) continue;
        closing.controls.push_back(i);
    }
    return closing;
}

std::string Closing::What() const {
    if (!scene.empty()) return "the scene " + scene;
    std::vector<std::string> parts;
    for (const std::string& panel : panels) parts.push_back("the view " + panel);
    for (const std::string& window : windows) parts.push_back("the window " + window);
    return Enumerated(parts);
}

std::string Closing::Holding(const ScreenReading& before, std::size_t control) const {
    if (!scene.empty()) return "the scene " + scene;
    const std::string& window = before.WindowOf(control);
    if (!window.empty() && Holds(windows, window)) return "the window " + window;
    return "the view " + before.PanelOf(control);
}

nlohmann::json Closing::Json() const {
    return {{"scene", scene}, {"windows", windows}, {"panels", panels}, {"controls", controls}};
}

Closing Closing::FromJson(const nlohmann::json& j) {
    Closing closing;
    closing.scene = j.at("scene").get<std::string>();
    closing.windows = j.at("windows").get<std::vector<std::string>>();
    closing.panels = j.at("panels").get<std::vector<std::string>>();
    closing.controls = j.at("controls").get<std::vector<std::size_t>>();
    return closing;
}

}
