/*
 * Builds the riding panel: arrows that step through the movement speeds, a label for the speed,
 * and buttons for the tricks, lying down and flight. HorseAnimatorUI is added before any button,
 * because the buttons call its methods. It gets back only the parts it must change later: the two
 * arrows, the speed label and the lie-down switcher. The other buttons are not stored.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/labels/LabelSwitcher.h"
#include "core/labels/ShowTerm.h"
#include "mainscene/riding/HorseAnimatorUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace stallwend::scenes {

using QuillmoorGames::Stallwend::MainScene::HorseAnimatorUI;
using engine::GameObject;

namespace {

// The panel's button labels, as localisation terms.
constexpr const char* kRearTerm = "Riding_Rear";
constexpr const char* kKickTerm = "Riding_Kick";
constexpr const char* kBowTerm = "Riding_Bow";
constexpr const char* kLieDownTerm = "Riding_LieDown";
constexpr const char* kStandUpTerm = "Riding_StandUp";
constexpr const char* kFlightTerm = "Riding_Flight";

// Makes a button whose text is a localisation term. The term first serves as the plain text, then
// ShowTerm binds it to the label, which must be the button's first child.
engine::ui::UIButton& MakeTermButton(const char* name, GameObject& parent, const char* term, HorseAnimatorUI& panel,
                                     void (HorseAnimatorUI::*method)(), engine::Vector3 at) {
    auto& button = MakeButton(name, parent.transform(), term, panel, method, at);
    QuillmoorGames::Stallwend::ShowTerm(button.transform().GetChild(0)->gameObject(), term);
    return button;
}

// An arrow under its own anchor, which slides in and out.
engine::ui::UIButton& MakeArrow(const char* anchorName, const char* name, GameObject& panel, HorseAnimatorUI& ui,
                                const char* text, void (HorseAnimatorUI::*method)(), engine::Vector3 at) {
    // The position goes to the anchor and the button is given none of its own, so moving the
    // anchor carries the arrow along without touching the button.
    GameObject& anchor = MakeGroup(anchorName, panel.transform(), at);
    return MakeButton(name, anchor.transform(), text, ui, method);
}

}

void AddMainRiding(const MainSceneParts& parts) {
    GameObject& panel = MakeGroup("RidingPanel", parts.scaffold.uiRoot.transform(), {460, 40, 0});
    auto& ui = panel.AddComponent<HorseAnimatorUI>();
    ui.previousArrow = MakeArrow("PreviousSpeedArrow", "PreviousSpeed", panel, ui, "<",
                                 &HorseAnimatorUI::PreviousMovementSpeed, {-90, 120, 0});
    ui.nextArrow =
        MakeArrow("NextSpeedArrow", "NextSpeed", panel, ui, ">", &HorseAnimatorUI::NextMovementSpeed, {90, 120, 0});
    GameObject& speed = MakeChild(panel, "MoveSpeed");
    speed.transform().SetLocalPosition({0, 170, 0});
    // No term is set here; the component holds the label and can give it the name of the current
    // speed.
    ui.moveSpeedLabel = MakeLocalizedLabel(speed);
    MakeTermButton("Rear", panel, kRearTerm, ui, &HorseAnimatorUI::PerformRear, {-90, 60, 0});
    MakeTermButton("Kick", panel, kKickTerm, ui, &HorseAnimatorUI::PerformKick, {90, 60, 0});
    MakeTermButton("Bow", panel, kBowTerm, ui, &HorseAnimatorUI::PerformBow, {-90, 10, 0});
    // The lie-down button's own label gives way to one that says lie down or stand up.
    auto& lieDown = MakeButton("LieDown", panel.transform(), "", ui, &HorseAnimatorUI::LieDownSwitch, {90, 10, 0});
    // Done before the new label is added, while the first child is surely the button's own label.
    // It is switched off, not removed, so it stays at index 0 and the new label comes after it.
    lieDown.transform().GetChild(0)->gameObject().SetActive(false);
    GameObject& lieDownLabel = MakeChild(lieDown.gameObject(), "LieDownLabel");
    MakeLocalizedLabel(lieDownLabel);
    auto& terms = lieDownLabel.AddComponent<QuillmoorGames::Stallwend::LabelSwitcher>();
    // Switched off reads "lie down" and switched on reads "stand up", so the text names what the
    // next tap will do, not what the horse is doing now.
    terms.switchedOffLabel = kLieDownTerm;
    terms.switchedOnLabel = kStandUpTerm;
    ui.lieDownLabel = terms;
    MakeTermButton("Flight", panel, kFlightTerm, ui, &HorseAnimatorUI::SwitchFlight, {0, -40, 0});
}

}
