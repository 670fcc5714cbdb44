#include "engine/ui/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/prefs/ChangeGroup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragDropContainer.h"
#include "engine/ui/UIDragDropItem.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace engine::ui {

namespace {

struct Found {
    DrawnWidget drawn;
    std::size_t order;
};

// The topmost visible widget of an object's tree: whether any is visible, and its depth.
bool VisibleDepth(GameObject& object, int& depth) {
    bool any = false;
    depth = std::numeric_limits<int>::min();
    for (UIWidget* w : object.GetComponentsInChildren<UIWidget>()) {
        if (!w->isVisible()) continue;
        any = true;
        depth = std::max(depth, w->depth);
    }
    if (const auto* own = object.GetComponent<UIWidget>(); own && own->isVisible()) depth = own->depth;
    return any;
}

int PanelDepthOf(const GameObject& object) {
    const auto* panel = object.GetComponentInParent<UIPanel>(true);
    return panel ? panel->depth : 0;
}

// Whether a label shows anything: text that is not only blanks.
bool ShowsText(std::string_view text) { return text.find_first_not_of(" \t\r\n") != std::string_view::npos; }

// Whether the object is part of a button or an input field below the row: its labels are the control's.
bool InsideControl(const GameObject& object, const GameObject& row) {
    for (const Transform* at = &object.transform(); at && at != &row.transform(); at = at->parent())
        if (at->gameObject().GetComponent<UIButton>() || at->gameObject().GetComponent<UIInputField>()) return true;
    return false;
}

// The texts of a grid row's own labels (not those inside its buttons), in tree order.
std::string RowText(GameObject& row) {
    std::string text;
    for (UILabel* label : row.GetComponentsInChildren<UILabel>()) {
        if (!label->isVisible() || InsideControl(label->gameObject(), row)) continue;
        const std::string shown = label->visibleText();
        if (!ShowsText(shown)) continue;
        if (!text.empty()) text += " | ";
        text += shown;
    }
    return text;
}

class Collector {
public:
    explicit Collector(std::vector<Found>& out) : out_(out) {}

    // row: the grid cell the object is in, if any.
    void Visit(GameObject& object, GameObject* row) {
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
        if (AddControl(object, row)) return;
        if (auto* label = object.GetComponent<UILabel>(); label && label->isVisible()) {
            const std::string shown = label->visibleText();
            if (ShowsText(shown)) Add(DrawnWidget::Kind::Label, object, label->depth).text = shown;
        }
        int depth = 0;
        if (auto* item = object.GetComponent<UIDragDropItem>(); item && VisibleDepth(object, depth)) {
            Add(DrawnWidget::Kind::DragItem, object, depth).enabled = item->draggable && UIEvents::Current().Reaches(object);
            if (GameObject* zone = item->dropZoneShownByDrag(); zone && !zone->activeInHierarchy() && Unlisted(*zone))
                Add(DrawnWidget::Kind::DropZone, *zone, depth, PanelDepthOf(object)).hidden = true;
        }
        if (auto* zone = object.GetComponent<UIDragDropContainer>();
            zone && zone->enabled() && VisibleDepth(object, depth) && Unlisted(object))
            Add(DrawnWidget::Kind::DropZone, object, depth);
        const bool grid = object.GetComponent<UIGrid>() != nullptr;
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (Transform* child = t.GetChild(i)) Visit(child->gameObject(), grid ? &child->gameObject() : row);
    }

private:
    DrawnWidget& Add(DrawnWidget::Kind kind, GameObject& object, int depth, std::optional<int> panelDepth = {}) {
        DrawnWidget d;
        d.kind = kind;
        d.name = object.name;
        d.depth = depth;
        d.panelDepth = panelDepth ? *panelDepth : PanelDepthOf(object);
        d.object = &object;
        out_.push_back({std::move(d), out_.size()});
        if (kind == DrawnWidget::Kind::DropZone) zones_.push_back(&object);
        return out_.back().drawn;
    }

    bool Unlisted(const GameObject& zone) const { return std::find(zones_.begin(), zones_.end(), &zone) == zones_.end(); }

    // A button or an input field, drawn with the labels it holds; false for any other object.
    bool AddControl(GameObject& object, GameObject* row) {
        auto* button = object.GetComponent<UIButton>();
        auto* input = object.GetComponent<UIInputField>();
        if (!button && !input) return false;
        int depth = 0;
        if (!VisibleDepth(object, depth)) return true;
        if (input) {
            DrawnWidget& d = Add(DrawnWidget::Kind::Input, object, depth);
            d.text = input->value();
            d.placeholder = input->placeholder;
            d.selected = input->isSelected();
            d.textSelected = input->textSelected();
            return true;
        }
        DrawnWidget& d = Add(DrawnWidget::Kind::Button, object, depth);
        // A button answers when a tap reaches it: one whose touch area is off (on its way out
        // with its panel) or that a hold over it keeps from its taps answers nothing, as a
        // switched-off one.
        d.enabled = button->isActiveAndEnabled() && UIEvents::CanTap(object) && UIEvents::Current().Reaches(object);
        d.icon = button->icon;
        // Every label the button shows, in tree order: a price beside its caption too.
        for (UILabel* label : object.GetComponentsInChildren<UILabel>()) {
            if (!label->isVisible() || label->visibleText().empty()) continue;
            if (!d.text.empty()) d.text += ' ';
            d.text += label->visibleText();
        }
        if (row && row != &object) d.row = RowText(*row);
        return true;
    }

    std::vector<Found>& out_;
    std::vector<const GameObject*> zones_;
};

GameObject* FindActive(std::string_view name) {
    UIRoot* root = UIRoot::Current();
    GameObject* found = nullptr;
    if (root)
        root->gameObject().VisitTree(false, [&](GameObject& o) {
            if (o.name == name) found = &o;
            return found != nullptr;
        });
    return found ? found : GameObject::Find(name);
}

// A widget's text is one item of the screen; each line break in it starts a line that stands in
// by kContinued, so it reads as the item's next line and never as an item of its own.
constexpr std::string_view kContinued = "    ";

void AppendBrokenLines(std::string_view text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        std::string line = first ? std::string() : std::string(kContinued);
        line.append(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (first) lines.back().append(line);
        else lines.push_back(std::move(line));
        first = false;
        if (end == std::string_view::npos) return;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// A text as it is drawn: line breaks at its end (a log that ends every line with one) start no
// line of their own.
std::string_view Drawn(std::string_view text) {
    const std::size_t end = text.find_last_not_of("\r\n");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

Vector2 ScreenPointOf(const UICamera& camera, const GameObject& object) {
    return Vector2(camera.WorldToScreenPoint(object.transform().position()));
}

}

std::vector<DrawnWidget> UIScreen::Snapshot() {
    std::vector<Found> found;
    if (UIRoot* root = UIRoot::Current()) Collector(found).Visit(root->gameObject(), nullptr);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.drawn.panelDepth != b.drawn.panelDepth) return a.drawn.panelDepth < b.drawn.panelDepth;
        if (a.drawn.depth != b.drawn.depth) return a.drawn.depth < b.drawn.depth;
        return a.order < b.order;
    });
    std::vector<DrawnWidget> drawn;
    int number = 0;
    for (auto& f : found) {
        if (f.drawn.kind == DrawnWidget::Kind::Button) f.drawn.number = ++number;
        drawn.push_back(std::move(f.drawn));
    }
    return drawn;
}

std::vector<std::string> UIScreen::Lines(const std::vector<DrawnWidget>& drawn) {
    std::vector<std::string> lines;
    for (const auto& d : drawn) {
        std::string line;
        switch (d.kind) {
        case DrawnWidget::Kind::Label:
            line.append("label ").append(d.name).append(": ").append(Drawn(d.text));
            break;
        case DrawnWidget::Kind::Button:
            line.append("#").append(std::to_string(d.number)).append(" button ").append(d.name).append(": ");
            line.append(Drawn(d.text));
            if (!d.enabled) line.append(" (disabled)");
            if (!d.row.empty()) line.append(" (row: ").append(Drawn(d.row)).append(")");
            break;
        case DrawnWidget::Kind::Input:
            line.append("input ").append(d.name);
            // An empty field without a placeholder shows nothing, not empty brackets.
            if (!d.text.empty()) line.append(": ").append(Drawn(d.text));
            else if (!d.placeholder.empty()) line.append(": (").append(Drawn(d.placeholder)).append(")");
            if (d.selected) line.append(d.textSelected ? " [typing, all selected]" : " [typing]");
            break;
        case DrawnWidget::Kind::DragItem:
            line.append("drag item ").append(d.name);
            if (!d.enabled) line.append(" (disabled)");
            break;
        case DrawnWidget::Kind::DropZone:
            line.append("drop zone ").append(d.name);
            if (d.hidden) line.append(" (shows while an item is dragged)");
            break;
        }
        lines.emplace_back();
        AppendBrokenLines(line, lines);
    }
    return lines;
}

namespace {

// A button listed "(disabled)" takes no tap, as on the screen.
bool TapListed(const DrawnWidget& listed) {
    GameObject& object = *listed.object;
    UIEvents& events = UIEvents::Current();
    if (listed.kind == DrawnWidget::Kind::Button && !listed.enabled) return false;
    return UIEvents::CanTap(object) && events.Reaches(object) && events.TapObject(object);
}

}

bool UIScreen::TapButton(std::string_view name) {
    for (const auto& d : Snapshot())
        if ((d.kind == DrawnWidget::Kind::Button || d.kind == DrawnWidget::Kind::Input) && d.name == name && d.object)
            return TapListed(d);
    return false;
}

bool UIScreen::TapButton(int number) {
    for (const auto& d : Snapshot())
        if (d.number == number && d.object) return TapListed(d);
    return false;
}

void UIScreen::TapScreen(Vector2 screen, Ref<GameObject> aimedAt) {
    auto& input = input::Input::Current();
    if (aimedAt) {
        input.InjectAimedTap(0, screen, std::move(aimedAt));
        return;
    }
    input.InjectTouchDown(0, screen);
    input.InjectTouchUp(0);
}

bool UIScreen::TypeText(std::string_view text) {
    GameObject* selected = UIEvents::Current().selectedObject();
    auto* input = selected ? selected->GetComponent<UIInputField>() : nullptr;
    if (!input || !input->isActiveAndEnabled() || UIEvents::Current().IsShut(*selected)) return false;
    // Typed text is one input event: what it changes (a name submitted) is stored together.
    prefs::ChangeGroup changes(Runtime::Current().GetPrefs());
    input->Type(text);
    return true;
}

bool UIScreen::DragOnto(std::string_view item, std::string_view container) {
    const UICamera* camera = UICamera::Current();
    GameObject* from = FindActive(item);
    // A drop zone may show only while a drag runs: a hidden container under the UI root is
    // aimed at where it will stand.
    GameObject* to = FindActive(container);
    if (!to)
        if (UIRoot* root = UIRoot::Current())
            root->gameObject().VisitTree(true, [&](GameObject& o) {
                if (o.name == container) to = &o;
                return to != nullptr;
            });
    if (!camera || !from || !to) return false;
    UIEvents::Current().Drag(ScreenPointOf(*camera, *from), ScreenPointOf(*camera, *to));
    return true;
}

}
