#pragma once

#include "core/common/EventArgs.h"
#include "ui/DestroyAfterHide.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// The rating panel: rate opens the game's store page and closes; close only closes. Made from
// its template and destroyed once hidden.
class RateUsPanel : public engine::Behaviour, public DestroyAfterHide {
public:
    static constexpr const char* TEMPLATE = "RateUsPanel";
    static constexpr const char* AMAZON_INSTALLER = "com.amazon.venezia";
    static constexpr const char* AMAZON_PAGE = "amzn://apps/android?p=example.quillmoor.stallwend";
    static constexpr const char* PLAY_PAGE = "market://details?id=example.quillmoor.stallwend";

    engine::Event<RateUsPanel&, const EventArgs&> PanelClosed;

    RateUsPanel();
    void RateUs();
    void Close();
    // The game's page in the store that installed it.
    static void OpenRateLink(engine::Runtime& runtime);
};

}
