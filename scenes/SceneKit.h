#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIButton.h"

#include <concepts>
#include <string>

namespace engine::ui {
class UIInputField;
class UILabel;
}

namespace stallwend::scenes {

// Small builders the scene files share: the UI root with its camera, the main camera,
// labels, buttons bound to a member function of their target, input fields.
engine::GameObject& MakeUIRoot();
engine::GameObject& MakeMainCamera();
engine::ui::UILabel& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                               engine::Vector3 at = {}, int depth = 2);
// A label showing a localisation term (the term's own text until the data has it).
engine::ui::UILabel& MakeTermLabel(const std::string& name, engine::Transform& parent, const std::string& term,
                                   engine::Vector3 at = {}, int depth = 2);
engine::ui::UIButton& MakeButton(const std::string& name, engine::Transform& parent, const std::string& text,
                                 engine::Vector3 at = {}, int depth = 3);
// A button whose click calls the target's member function (MakeButton(..., timer,
// &CurrencyDropTimer::ShowClaimDialog)), so the compiler checks that it exists.
template <class T, class C, class R>
    requires std::derived_from<T, C>
engine::ui::UIButton& MakeButton(const std::string& name, engine::Transform& parent, const std::string& text, T& target,
                                 R (C::*method)(), engine::Vector3 at = {}, int depth = 3) {
    engine::ui::UIButton& button = MakeButton(name, parent, text, at, depth);
    button.onClick.Add(target, method);
    return button;
}
engine::ui::UIInputField& MakeInput(const std::string& name, engine::Transform& parent, engine::Vector3 at = {},
                                    int depth = 3);
engine::GameObject& MakeGroup(const std::string& name, engine::Transform& parent, engine::Vector3 at = {});

}
