/*
 * Small builders that assemble UI objects from engine components, the larger ones calling the
 * smaller. Pop items are made inactive with their tweens off, while plain children, bars and term
 * buttons are left active. Several results are later read by child position, so the order in which
 * children are made is part of what these functions promise.
 */
#include "scenes/PanelKit.h"

#include "scenes/SceneKit.h"

#include "core/bars/BarDisplay.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "ui/TimeDelayUI.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/l10n/LocalizedTermParameters.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWorldCover.h"

namespace stallwend::scenes {

using engine::GameObject;

GameObject& MakeChild(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

DynamicLocalizedUILabel& MakeLocalizedLabel(GameObject& object) {
    // An object may already carry a label, and a second one would leave two on it. The label,
    // parameters and term are all in place before DynamicLocalizedUILabel is added.
    if (!object.GetComponent<engine::ui::UILabel>()) object.AddComponent<engine::ui::UILabel>();
    object.AddComponent<engine::l10n::LocalizedTermParameters>();
    object.AddComponent<engine::l10n::LocalizedTerm>();
    return object.AddComponent<DynamicLocalizedUILabel>();
}

GameObject& MakePopItem(GameObject& panel, const char* name) {
    GameObject& item = MakeChild(panel, name);
    auto& scale = item.AddComponent<engine::ui::TweenScale>();
    scale.from = engine::Vector3(0.01f, 0.01f, 1);
    scale.to = engine::Vector3::one;
    // Unscaled time lets the pop play even while game time is slowed or stopped.
    scale.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    // Kept off so that activating the item does not by itself start the tween; whoever shows the
    // item has to enable it.
    scale.SetEnabled(false);
    auto& fade = item.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    fade.SetEnabled(false);
    item.SetActive(false);
    return item;
}

engine::ui::UIButton& MakePopButton(GameObject& panel, const char* name, const char* labelName) {
    GameObject& item = MakePopItem(panel, name);
    item.AddComponent<engine::ui::UISprite>().spriteName = "button";
    item.AddComponent<engine::ui::UIBoxCollider>();
    auto& button = item.AddComponent<engine::ui::UIButton>();
    // The text sits on a child of its own, the button's only one, so callers reach it as child 0.
    MakeLocalizedLabel(MakeChild(item, labelName));
    return button;
}

engine::ui::UILabel& MakePopLabel(GameObject& panel, const char* name, engine::Vector3 at) {
    GameObject& item = MakePopItem(panel, name);
    item.transform().SetLocalPosition(at);
    return item.AddComponent<engine::ui::UILabel>();
}

DynamicLocalizedUILabel& MakePopTerm(GameObject& panel, const char* name, const char* term, engine::Vector3 at) {
    GameObject& item = MakePopItem(panel, name);
    item.transform().SetLocalPosition(at);
    auto& label = MakeLocalizedLabel(item);
    // An empty term leaves the label without text for the caller to fill. The pointer itself is
    // read, so it must not be null.
    if (*term) label.SetTextFromTerm(term);
    return label;
}

engine::ui::UIButton& MakeTermPopButton(GameObject& panel, const char* name, const char* term, engine::Vector3 at) {
    auto& button = MakePopButton(panel, name, "Label");
    button.transform().SetLocalPosition(at);
    // Relies on MakePopButton having made the label as the first child.
    button.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm(term);
    return button;
}

engine::ui::UISprite& MakeSprite(GameObject& object, const std::string& spriteName, engine::Vector2 size, int depth) {
    auto& sprite = object.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = spriteName;
    sprite.size = size;
    sprite.depth = depth;
    return sprite;
}

// Unlike the pop buttons this one has no tweens and is not switched off.
engine::ui::UIButton& MakeTermButton(GameObject& parent, const char* name, const char* term, engine::Vector3 at,
                                     float width, float height) {
    GameObject& object = MakeChild(parent, name);
    object.transform().SetLocalPosition(at);
    auto& sprite = object.AddComponent<engine::ui::UISprite>();
    sprite.spriteName = "button";
    sprite.size = {width, height};
    sprite.depth = 4;
    // Taking the sprite's size makes the area that answers a press match the picture.
    object.AddComponent<engine::ui::UIBoxCollider>().size = sprite.size;
    auto& button = object.AddComponent<engine::ui::UIButton>();
    MakeLocalizedLabel(MakeChild(object, "Label")).SetTextFromTerm(term);
    return button;
}

QuillmoorGames::Stallwend::BarDisplay& MakeBar(GameObject& parent, const char* name, engine::Vector3 at) {
    GameObject& bar = MakeChild(parent, name);
    bar.transform().SetLocalPosition(at);
    return MakeBar(bar);
}

// The children come out as Background 0, Foreground 1 and Fraction 2. BarDisplay is added last,
// when the progress bar and these children exist.
QuillmoorGames::Stallwend::BarDisplay& MakeBar(GameObject& bar) {
    bar.AddComponent<engine::ui::UIProgressBar>();
    MakeChild(bar, "Background").AddComponent<engine::ui::UISprite>().spriteName = "bar_back";
    MakeChild(bar, "Foreground").AddComponent<engine::ui::UISprite>().spriteName = "bar_fill";
    MakeChild(bar, "Fraction").AddComponent<engine::ui::UILabel>();
    return bar.AddComponent<QuillmoorGames::Stallwend::BarDisplay>();
}

// The panel's children are Background 0, Progress 1, Countdown 2, SkipButton 3 and Description 4;
// under the button, SkipLabel is 0 and Price is 1. Inserting a part in between shifts the later
// ones, and TimeDelayUI would then read the wrong object.
TimeDelayPanel MakeTimeDelayPanel(GameObject& parent, const char* name) {
    GameObject& panel = MakeChild(parent, name);
    MakeChild(panel, "Background").AddComponent<engine::ui::UISprite>().spriteName = "panel";
    MakeChild(panel, "Progress").AddComponent<engine::ui::UIProgressBar>();
    MakeLabel("Countdown", panel.transform(), "");
    GameObject& skip = MakeChild(panel, "SkipButton");
    skip.AddComponent<engine::ui::UIBoxCollider>().size = {160, 60};
    auto& button = skip.AddComponent<engine::ui::UIButton>();
    MakeLocalizedLabel(MakeChild(skip, "SkipLabel")).SetTextFromTerm("TimeDelay_Skip");
    MakeLabel("Price", skip.transform(), "");
    MakeLocalizedLabel(MakeChild(panel, "Description"));
    auto& ui = panel.AddComponent<QuillmoorGames::Stallwend::MainScene::TimeDelayUI>();
    button.onClick.Add(ui, &QuillmoorGames::Stallwend::MainScene::TimeDelayUI::SkipTimeDelay);
    // Both members are references to components on the new panel, so the result must not be used
    // after the panel is destroyed.
    return {ui, button};
}

QuillmoorGames::Stallwend::Window& MakeWindow(GameObject& anchor, QuillmoorGames::Stallwend::ViewTake takes,
                                              QuillmoorGames::Stallwend::WindowCounters counters) {
    auto& window = anchor.AddComponent<QuillmoorGames::Stallwend::Window>();
    window.takes = takes;
    window.counters = counters;
    return window;
}

void MakePartOfWindow(GameObject& part, GameObject& window) {
    auto* cover = part.GetComponent<engine::ui::UIWorldCover>();
    // An existing cover is reused, so a repeated call only points it at another window and adds no
    // second cover. If the window has no cover, the lookup gives null and the part is tied to
    // nothing.
    if (!cover) cover = &part.AddComponent<engine::ui::UIWorldCover>();
    cover->partOf = window.GetComponent<engine::ui::UIWorldCover>();
}

}
