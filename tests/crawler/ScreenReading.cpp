/*
 * Takes one look at the running game's screen and boils it down to values that can be compared
 * from one move to the next. ScreenReading::Of gathers: it lists the drawn widgets, finds for each
 * the child of the UI root that holds it (its anchor), and from the anchors derives the panels,
 * the windows and the always-live flags. The queries then work with indexes into that widget list,
 * which hold for this one reading. Fingerprint and ScreenKey write the reading out as text and
 * hash it, the first in detail, the second by scene and panels alone.
 */
#include "tests/crawler/ScreenReading.h"

#include "app/ScreenText.h"
#include "onboarding/arrow/PointingArrow.h"
#include "scenes/DevConsole.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/core/Findable.h>
#include <engine/core/Time.h>
#include <engine/ui/UIEvents.h>
#include <engine/ui/UIRoot.h>
#include <engine/ui/UIWorldCover.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

// Must match the start of the arrow lines in ScreenText's output, both leading spaces included;
// otherwise ArrowTargets finds nothing and reports no error.
constexpr std::string_view kArrowPointsAt = "  arrow: points at ";

// The anchor under the UI root that holds the object.
std::string AnchorOf(const engine::GameObject& object, const engine::GameObject& uiRoot) {
    // The climb also stops at an object without a parent, so one outside the UI root gives the
    // name of its topmost ancestor.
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

// One control's line in the fingerprint. A disabled button Go reading "Wait 12s" gives "button Go:
// Wait #s off"; a label gives an empty key, which Fingerprint drops.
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

// Compared with whole anchor names, so a match flags every widget under that anchor.
constexpr std::array<std::string_view, 4> kAlwaysLivePanels = {
    stallwend::scenes::kConsoleName, stallwend::scenes::kConsoleOpenerName, stallwend::scenes::kFoodHackButtonName,
    "TutorialSkip"};

// The UI root's anchors of the covers that cover now, each with the name of its window.
std::map<std::string, std::string> WindowAnchors(const engine::GameObject& uiRoot) {
    std::map<std::string, std::string> anchors;
    engine::Findable<engine::ui::UIWorldCover>::ForEach([&](const engine::ui::UIWorldCover& cover) {
        if (!cover.covering()) return;
        // Keyed by the cover's own anchor, which may differ from its window's. Two anchors can
        // name the same window, hence the removal of duplicates in Of.
        anchors[AnchorOf(cover.gameObject(), uiRoot)] = AnchorOf(cover.window().gameObject(), uiRoot);
    });
    return anchors;
}

// The line break after each part keeps lists apart: "ab", "c" and "a", "bc" would otherwise join
// to the same text.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + "\n";
    return text;
}

}

std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, because a sign-extended byte above 127 would change the upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string ObjectPath(const engine::GameObject& object) {
    std::string path;
    // Climbs from the object to the root, putting each name in front: "OfferBuy.1" becomes
    // "Offer.3/OfferBuy.1".
    for (const engine::Transform* at = &object.transform(); at; at = at->parent())
        path = at->gameObject().name + "." + std::to_string(at->GetSiblingIndex()) + (path.empty() ? "" : "/") + path;
    return path;
}

// A countdown from 10 to 9 stays "#", but 999 turning into 1,000 changes "#" to "#,#", since the
// comma splits the run.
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
        // The arrows' targets as objects, in the order the screen lists them.
        std::vector<const engine::GameObject*> targets;
        for (const PointingArrow* arrow : engine::Object::FindObjectsOfType<PointingArrow>())
            if (arrow->shown() && arrow->gesture() == PointingArrow::Gesture::Point) targets.push_back(arrow->target.Get());
        // Names come from the text and objects from the scene, paired only by position. When the
        // counts differ, arrowTargetWidgets stays empty, so check its size before indexing it like
        // arrowTargets. A null target still adds an empty list, which keeps the positions aligned.
        if (targets.size() == reading.arrowTargets.size())
            for (const engine::GameObject* target : targets) reading.arrowTargetWidgets.push_back(reading.WidgetsOf(target));
    }
    reading.timeScale = runtime.GetTime().timeScale();
    // A window's hold keeps what lies under it; a message's waits for a touch anywhere.
    if (const engine::GameObject* holder = engine::ui::UIEvents::Current().touchHolder())
        reading.waitsForTouch = !holder->GetComponent<engine::ui::UIWorldCover>();
    // Sized before the root is looked up, so that these three lists run parallel to the widgets
    // even without a UI root or for a widget without an object.
    reading.windowOf.assign(reading.widgets.size(), std::string());
    reading.panelOf.assign(reading.widgets.size(), std::string());
    reading.alwaysLive.assign(reading.widgets.size(), false);
    if (const engine::ui::UIRoot* root = engine::ui::UIRoot::Current()) {
        const auto windows = WindowAnchors(root->gameObject());
        for (const auto& [anchor, window] : windows) reading.windows.push_back(window);
        for (std::size_t i = 0; i < reading.widgets.size(); ++i) {
            const DrawnWidget& widget = reading.widgets[i];
            if (!widget.object) continue;
            const std::string panel = AnchorOf(*widget.object, root->gameObject());
            reading.panelOf[i] = panel;
            // A panel showing only labels is not listed, so a passing toast changes neither hash.
            if (widget.kind != DrawnWidget::Kind::Label) reading.panels.push_back(panel);
            if (auto at = windows.find(panel); at != windows.end()) reading.windowOf[i] = at->second;
            reading.alwaysLive[i] = std::find(kAlwaysLivePanels.begin(), kAlwaysLivePanels.end(), panel) != kAlwaysLivePanels.end();
        }
    }
    for (std::vector<std::string>* names : {&reading.panels, &reading.windows}) {
        // Sorting brings equal names together for unique and makes the hashes independent of
        // drawing order.
        std::sort(names->begin(), names->end());
        names->erase(std::unique(names->begin(), names->end()), names->end());
    }
    return reading;
}

std::uint64_t ScreenReading::Fingerprint() const {
    std::vector<std::string> controls;
    for (const DrawnWidget& widget : widgets)
        if (std::string key = ControlKey(widget); !key.empty()) controls.push_back(std::move(key));
    // Sorted but not thinned out: a second identical button makes another state. Arrow targets
    // keep their listed order. Since a reading without text has no arrows, compare fingerprints
    // only between readings taken the same way.
    std::sort(controls.begin(), controls.end());
    return Hash(scene + "\n" + Joined(panels) + "windows\n" + Joined(windows) + "arrows\n" + Joined(arrowTargets) +
                "controls\n" + Joined(controls));
}

std::uint64_t ScreenReading::ScreenKey() const { return Hash(scene + "\n" + Joined(panels)); }

// The pointer leads into this reading's widgets and must not outlive them.
const DrawnWidget* ScreenReading::EnabledButton(std::string_view name) const {
    for (const DrawnWidget& widget : widgets)
        if (widget.kind == DrawnWidget::Kind::Button && widget.name == name && widget.enabled) return &widget;
    return nullptr;
}

int ScreenReading::NamedControls(std::string_view name) const {
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [name](const DrawnWidget& widget) {
        // Disabled controls count too, so TapOf falls back to the number even when the namesake is
        // off.
        return (widget.kind == DrawnWidget::Kind::Button || widget.kind == DrawnWidget::Kind::Input) &&
               widget.name == name;
    }));
}

bool ScreenReading::Answers(std::size_t widget) const {
    // An index out of range throws here, whereas WindowOf, PanelOf and AlwaysLive answer with an
    // empty name or false.
    const DrawnWidget& w = widgets.at(widget);
    switch (w.kind) {
    case DrawnWidget::Kind::Button:
    case DrawnWidget::Kind::DragItem: return w.enabled;
    case DrawnWidget::Kind::Input: return true;
    case DrawnWidget::Kind::Label:
    case DrawnWidget::Kind::DropZone: return false;
    }
    return false;
}

const std::string& ScreenReading::WindowOf(std::size_t widget) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return widget < windowOf.size() ? windowOf[widget] : none;
}

const std::string& ScreenReading::PanelOf(std::size_t widget) const {
    static const std::string none;
    return widget < panelOf.size() ? panelOf[widget] : none;
}

std::vector<std::size_t> ScreenReading::WidgetsOf(const engine::GameObject* target) const {
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; target && i < widgets.size(); ++i)
        if (const engine::GameObject* object = widgets[i].object.Get(); object && object->transform().IsChildOf(target->transform()))
            drawn.push_back(i);
    return drawn;
}

std::optional<std::size_t> ScreenReading::IndexOf(const engine::GameObject* object) const {
    // Without this check, a null object would match the first widget whose own object is null.
    if (!object) return std::nullopt;
    for (std::size_t i = 0; i < widgets.size(); ++i)
        if (widgets[i].object.Get() == object) return i;
    return std::nullopt;
}

bool ScreenReading::AlwaysLive(std::size_t widget) const { return widget < alwaysLive.size() && alwaysLive[widget]; }

}
