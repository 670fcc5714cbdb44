#pragma once

#include "engine/core/Behaviour.h"

namespace QuillmoorGames::Stallwend {

// The menu's links to the game's web page and forum; players under 13 get neither.
class WebsiteLinker : public engine::Behaviour {
public:
    static constexpr const char* SITE_LINK = "https://quillmoor.example/stallwend";
    static constexpr const char* FORUM_LINK = "https://forum.stallwend.example/";

    void GoToSite();
    void GoToForum();
    void Start() override;
};

}
