/*
 * Keeps one bool and redraws the label from it after each switch.
 */
#include "core/labels/LabelSwitcher.h"

#include "core/labels/DynamicLocalizedUILabel.h"

namespace QuillmoorGames::Stallwend {

void LabelSwitcher::Awake() { Show(); }

void LabelSwitcher::SwitchLabel() { SwitchLabel(!switched); }

void LabelSwitcher::SwitchLabel(bool value) {
    switched = value;
    Show();
}

void LabelSwitcher::Show() {
    // Looked up on first use, so a switch made before Awake works too; the lookup is not repeated.
    if (!initialised) {
        dynamicLabel = GetComponent<DynamicLocalizedUILabel>();
        initialised = true;
    }
    if (auto* label = dynamicLabel.Get()) label->SetTextFromTerm(switched ? switchedOnLabel : switchedOffLabel);
}

}
