#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::uitest {

constexpr double kFrame = 1.0 / 60.0;

// A runtime with a UI root and its camera at the origin: one UI unit per pixel, the screen
// centre at UI (0, 0), so a UI point (x, y) is the screen point (x + 640, y + 360).
struct UIWorld {
    UIWorld() : UIWorld(nullptr) {}
    // On the stores given; memory-only ones of its own without them.
    explicit UIWorld(std::shared_ptr<prefs::Stores> stores) : rt(RuntimeOptions{.seed = 3, .stores = std::move(stores)}) {}

    Runtime rt;
    Runtime::Scope scope{rt};
    GameObject& root = GameObject::Create("UI Root");
    ui::UIRoot& uiRoot = root.AddComponent<ui::UIRoot>();
    ui::UICamera& camera = root.AddComponent<ui::UICamera>();
    ui::UIEvents& events = rt.Single<ui::UIEvents>();
    std::vector<std::string> calls;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
    static Vector2 Screen(float x, float y) { return {x + 640.0f, y + 360.0f}; }

    // A button: a sprite of the given size and depth with a touch area, and a label child.
    ui::UIButton& Button(const std::string& name, Vector3 at, int depth = 0, Transform* parent = nullptr,
                         Vector2 size = {100.0f, 40.0f}) {
        GameObject& o = GameObject::Create(name, parent ? parent : &root.transform());
        o.transform().SetLocalPosition(at);
        auto& sprite = o.AddComponent<ui::UISprite>();
        sprite.depth = depth;
        sprite.size = size;
        o.AddComponent<ui::UIBoxCollider>();
        auto& button = o.AddComponent<ui::UIButton>();
        GameObject& text = GameObject::Create("Label", &o.transform());
        auto& label = text.AddComponent<ui::UILabel>();
        label.depth = depth + 1;
        label.SetText(name);
        button.onClick.Add([this, name] { calls.push_back("click:" + name); });
        return button;
    }
};

// Writes every touch call it gets into a list, as "Press(true):Name".
class TouchLog : public Behaviour, public ui::UITouchHandler {
public:
    explicit TouchLog(std::vector<std::string>& calls) : calls_(calls) {}
    void OnPress(bool pressed) override { Note(std::string("Press(") + (pressed ? "true" : "false") + ")"); }
    void OnClick() override { Note("Click"); }
    void OnDragStart() override { Note("DragStart"); }
    void OnDrag(Vector2) override { Note("Drag"); }
    void OnDragEnd() override { Note("DragEnd"); }
    void OnDrop(GameObject& dragged) override { Note("Drop(" + dragged.name + ")"); }

private:
    void Note(const std::string& what) { calls_.push_back(what + ":" + gameObject().name); }
    std::vector<std::string>& calls_;
};

}
