/*
 * Declares a component that holds a widget list and reads a stored flag, at start and then by
 * polling, to time their activation.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine::ui {
class UIWidget;
}

namespace QuillmoorGames::Stallwend::MainScene {

// Widgets kept back until the main-scene tutorial is complete.
class EnableAfterTutorial : public engine::Behaviour {
public:
    // A tutorial that completes just after one check is noticed about 2 s later.
    static constexpr double POLL_SECONDS = 2.0;

    std::vector<engine::Ref<engine::ui::UIWidget>> uiElementsToEnable;

    bool TutorialIsNotRunning() const;
    void EnableUIElements();

    void OnEnable() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    engine::Routine WaitForTutorial();
};

}
