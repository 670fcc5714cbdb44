#include "core/labels/TermSwitcher.h"

#include "engine/input/Input.h"
#include "engine/l10n/LocalizedTerm.h"

void TermSwitcher::Start() {
    localize = GetComponent<engine::l10n::LocalizedTerm>();
    // Told when a key goes down, rather than looking the key up by name every frame.
    Listen(engine::input::Input::Current().KeyWentDown, &TermSwitcher::OnKeyWentDown);
}

void TermSwitcher::OnKeyWentDown(const std::string& key) {
    if (key != "space" || !isActiveAndEnabled()) return;
    if (auto* term = localize.Get()) term->SetTerm("TempTerm");
}
