#pragma once

namespace QuillmoorGames::Stallwend {

// A panel anchor that carries one of these (a dialog, the rate-us panel) is destroyed
// shortly after the UI framework has hidden it.
class DestroyAfterHide {
public:
    virtual ~DestroyAfterHide() = default;
};

}
