/*
 * Provides the small builders from which the scene files assemble their screens. Most create an
 * object under a given parent, place it in that parent's local space, add its components and
 * return the part that callers go on to wire. Buttons and inputs share one pattern: sprite,
 * collider of the same size, control, and a child label.
 */
#include "scenes/SceneKit.h"

#include "core/labels/ShowTerm.h"

#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

using engine::GameObject;

GameObject& MakeUIRoot() {
    GameObject& root = GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    // The camera shares the root's object, and scene builders rely on that when they fetch it with
    // GetComponent on the root.
    root.AddComponent<engine::ui::UICamera>();
    return root;
}

GameObject& MakeMainCamera() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = engine::render::Camera::kMainCameraTag;
    // Whatever lies more than 20 units in front of the camera is clipped.
    camera.AddComponent<engine::render::Camera>().farClipPlane = 20;
    return camera;
}

engine::ui::UILabel& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                               engine::Vector3 at, int depth) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& label = object.AddComponent<engine::ui::UILabel>();
    label.depth = depth;
    label.SetText(text);
    return label;
}

engine::ui::UILabel& MakeTermLabel(const std::string& name, engine::Transform& parent, const std::string& term,
                                   engine::Vector3 at, int depth) {
    auto& label = MakeLabel(name, parent, term, at, depth);
    // The label starts with the term as plain text, and the localisation is attached to the same
    // object afterwards.
    QuillmoorGames::Stallwend::ShowTerm(label.gameObject(), term);
    return label;
}

engine::ui::UIButton& MakeButton(const std::string& name, engine::Transform& parent, const std::string& text,
                                 engine::Vector3 at, int depth) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& sprite = object.AddComponent<engine::ui::UISprite>();
    sprite.depth = depth;
    sprite.size = {160.0f, 40.0f};
    // The collider copies the sprite's size, so the area that takes taps matches the picture;
    // change the sprite's size before this line.
    object.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    auto& button = object.AddComponent<engine::ui::UIButton>();
    // One depth above the sprite keeps the text in front of it: with the default depth of 3 the
    // label gets 4.
    MakeLabel("Label", object.transform(), text, {}, depth + 1);
    return button;
}

engine::ui::UIInputField& MakeInput(const std::string& name, engine::Transform& parent, engine::Vector3 at, int depth) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetLocalPosition(at);
    auto& sprite = object.AddComponent<engine::ui::UISprite>();
    sprite.depth = depth;
    sprite.size = {300.0f, 40.0f};
    object.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    auto& input = object.AddComponent<engine::ui::UIInputField>();
    // The text child starts empty; a caller who wants a hint sets the placeholder on the returned
    // input.
    MakeLabel("Text", object.transform(), "", {}, depth + 1);
    return input;
}

// A group has no visual of its own; it lets its children be moved or switched on and off together.
GameObject& MakeGroup(const std::string& name, engine::Transform& parent, engine::Vector3 at) {
    GameObject& group = GameObject::Create(name, &parent);
    group.transform().SetLocalPosition(at);
    return group;
}

}
