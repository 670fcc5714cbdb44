/*
 * Registers the UI framework's reward rows, its three dialogs and its flying collect icons. The
 * names come from the framework's own lists, and for rows and icons the template name doubles as
 * the sprite name, so a new entry in a list needs a sprite of that name. The dialogs share one
 * builder, and a flag decides whether there is a second button.
 */
#include "scenes/parts/GameParts.h"

#include "scenes/PanelKit.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "ui/DestroyUIObject.h"
#include "ui/DialogPanel.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using QuillmoorGames::Stallwend::DestroyUIObject;
using QuillmoorGames::Stallwend::DialogPanel;
using QuillmoorGames::Stallwend::UIFramework;

// The picture sits on the row itself and the amount on a child label, which gets no text here.
void BuildRewardRow(GameObject& row, const char* sprite) {
    row.AddComponent<engine::ui::UISprite>().spriteName = sprite;
    MakeChild(row, "Amount").AddComponent<engine::ui::UILabel>();
}

constexpr const char* kDialogCloseTerm = "Dialogue_Close";

void BuildDialog(GameObject& root, bool secondButton) {
    auto& dialog = root.AddComponent<DialogPanel>();
    MakeWindow(root, QuillmoorGames::Stallwend::ViewTake::Nothing);
    dialog.header = MakeLocalizedLabel(MakePopItem(root, "Header"));
    dialog.body = MakeLocalizedLabel(MakePopItem(root, "Body"));
    dialog.image = MakePopItem(root, "Image").AddComponent<engine::ui::UISprite>();
    dialog.button1 = MakePopButton(root, "Button1", "Button1Label");
    // Without the flag, button2 is left unset, so code that handles dialogs has to allow for its
    // absence.
    if (secondButton) dialog.button2 = MakePopButton(root, "Button2", "Button2Label");
    auto& close = MakePopButton(root, "CloseButton", "CloseLabel");
    dialog.closeButton = close;
    // The close caption is the same in every dialog and is set here once, while the other texts
    // are left open. The label is taken as the button's first child, so MakePopButton must keep it
    // there.
    close.transform().GetChild(0)->GetComponent<DynamicLocalizedUILabel>()->SetTextFromTerm(kDialogCloseTerm);
}

// An icon that flies by itself when made and ends on arrival.
void BuildCollectIcon(GameObject& root, const char* sprite) {
    root.AddComponent<engine::ui::UISprite>().spriteName = sprite;
    auto& flight = root.AddComponent<engine::ui::TweenPosition>();
    // Only the time of 0.6 seconds and the world-space mode are fixed here. Start and end differ
    // for each flight and have to be set on the tween of the icon made.
    flight.duration = 0.6f;
    flight.worldSpace = true;
    auto& end = root.AddComponent<DestroyUIObject>();
    flight.onFinished.Add(end, &DestroyUIObject::Destroy);
}

}

// The UI framework's reward rows, dialogs (the second with one button) and collect icons.
void RegisterUiParts(engine::Runtime& runtime) {
    auto& templates = runtime.GetTemplates();
    for (const char* row : UIFramework::REWARD_ROW_TEMPLATES)
        templates.Register(row, [row](GameObject& root) { BuildRewardRow(root, row); });
    const auto& dialogs = UIFramework::DIALOG_TEMPLATES;
    // The index has to match the order of the framework's list: entries 0 and 2 get two buttons,
    // entry 1 gets one.
    templates.Register(dialogs[0], [](GameObject& root) { BuildDialog(root, true); });
    templates.Register(dialogs[1], [](GameObject& root) { BuildDialog(root, false); });
    templates.Register(dialogs[2], [](GameObject& root) { BuildDialog(root, true); });
    // Both lists need the same type, or the braced list does not compile.
    for (const auto& icons : {UIFramework::COLLECT_ICON_TEMPLATES, UIFramework::COLLECT_FOOD_TEMPLATES})
        for (const char* icon : icons)
            templates.Register(icon, [icon](GameObject& root) { BuildCollectIcon(root, icon); });
}

}
