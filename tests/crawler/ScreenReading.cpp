#include "tests/crawler/ScreenReading.h"

#include "app/ScreenText.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/ui/UIRoot.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

constexpr std::string_view kArrowPointsAt = "  arrow: points at ";

// The anchor under the UI root that holds the object.
std::string PanelOf(const engine::GameObject& object, const engine::GameObject& uiRoot) {
    const engine::Transform* at = &object.transform();
    while (at->parent() && &at->parent()->gameObject() != &uiRoot) at = at->parent();
    return at->gameObject().name;
}

std::vector<std::string> ArrowTargets(const std::string& text) {
    std::vector<std::string> targets;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(kArrowPointsAt, 0) == 0) targets.push_back(line.substr(kArrowPointsAt.size()));
    return targets;
}

std::string ControlKey(const DrawnWidget& widget) {
    const std::string off = widget.enabled ? "" : " off";
    switch (widget.kind) {
    case DrawnWidget::Kind::Label: return {};
    case DrawnWidget::Kind::Button: return "button " + widget.name + ": " + MaskDigits(widget.text) + off;
    case DrawnWidget::Kind::Input: return "input " + widget.name;
    case DrawnWidget::Kind::DragItem: return "drag " + widget.name + off;
    case DrawnWidget::Kind::DropZone: return "zone " + widget.name + (widget.hidden ? " hidden" : "");
    }
    return {};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + "\n";
    return text;
}

}

std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string MaskDigits(std::string_view text) {
    std::string masked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            masked += text[i];
            continue;
        }
        masked += '#';
        while (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) ++i;
    }
    return masked;
}

ScreenReading ScreenReading::Of(engine::Runtime& runtime, bool withText) {
    engine::Runtime::Scope scope(runtime);
    ScreenReading reading;
    reading.scene = runtime.GetSceneManager().GetActiveScene().name;
    reading.widgets = engine::ui::UIScreen::Snapshot();
    if (withText) {
        reading.text = stallwend::app::ScreenText(runtime);
        reading.arrowTargets = ArrowTargets(reading.text);
    }
    if (const engine::ui::UIRoot* root = engine::ui::UIRoot::Current())
        for (const DrawnWidget& widget : reading.widgets)
            if (widget.kind != DrawnWidget::Kind::Label && widget.object)
                reading.panels.push_back(PanelOf(*widget.object, root->gameObject()));
    std::sort(reading.panels.begin(), reading.panels.end());
    reading.panels.erase(std::unique(reading.panels.begin(), reading.panels.end()), reading.panels.end());
    return reading;
}

std::uint64_t ScreenReading::Fingerprint() const {
    std::vector<std::string> controls;
    for (const DrawnWidget& widget : widgets)
        if (std::string key = ControlKey(widget); !key.empty()) controls.push_back(std::move(key));
    std::sort(controls.begin(), controls.end());
    return Hash(scene + "\n" + Joined(panels) + "arrows\n" + Joined(arrowTargets) + "controls\n" + Joined(controls));
}

std::uint64_t ScreenReading::ScreenKey() const { return Hash(scene + "\n" + Joined(panels)); }

const DrawnWidget* ScreenReading::EnabledButton(std::string_view name) const {
    for (const DrawnWidget& widget : widgets)
        if (widget.kind == DrawnWidget::Kind::Button && widget.name == name && widget.enabled) return &widget;
    return nullptr;
}

int ScreenReading::NamedControls(std::string_view name) const {
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [name](const DrawnWidget& widget) {
        return (widget.kind == DrawnWidget::Kind::Button || widget.kind == DrawnWidget::Kind::Input) &&
               widget.name == name;
    }));
}

}
