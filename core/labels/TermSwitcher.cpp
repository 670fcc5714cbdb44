#include "core/labels/TermSwitcher.h"

#include "engine/input/Input.h"
#include "engine/l10n/LocalizedTerm.h"

void TermSwitcher::Start() { localize = GetComponent<engine::l10n::LocalizedTerm>(); }

void TermSwitcher::Update() {
    if (engine::input::Input::Current().GetKeyDown("space"))
        if (auto* term = localize.Get()) term->SetTerm("TempTerm");
}
