#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine::ui {
class UIButton;
class UIInputField;
class UILabel;
}

namespace stallwend::scenes {

// Small builders the scene files share: the UI root with its camera, the main camera,
// labels, buttons bound by method name, input fields.
engine::GameObject& MakeUIRoot();
engine::GameObject& MakeMainCamera();
engine::ui::UILabel& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                               engine::Vector3 at = {}, int depth = 2);
// A label showing a localisation term (the term's own text until the data has it).
engine::ui::UILabel& MakeTermLabel(const std::string& name, engine::Transform& parent, const std::string& term,
                                   engine::Vector3 at = {}, int depth = 2);
engine::ui::UIButton& MakeButton(const std::string& name, engine::Transform& parent, const std::string& text,
                                 engine::Vector3 at = {}, int depth = 3);
// A button whose click calls the target's method registered under that name.
engine::ui::UIButton& MakeButton(const std::string& name, engine::Transform& parent, const std::string& text,
                                 engine::Component& target, const std::string& method, engine::Vector3 at = {},
                                 int depth = 3);
engine::ui::UIInputField& MakeInput(const std::string& name, engine::Transform& parent, engine::Vector3 at = {},
                                    int depth = 3);
engine::GameObject& MakeGroup(const std::string& name, engine::Transform& parent, engine::Vector3 at = {});

}
