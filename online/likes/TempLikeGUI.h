#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace QuillmoorGames::Stallwend {

class UIFramework;

// A like counter on its own, without network or stores, for trying the like effect.
class TempLikeGUI : public engine::Behaviour {
public:
    std::string likePrefab = "LikeEffect";
    engine::Ref<engine::GameObject> likeButton;
    int likes = 0;

    void Like();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
    void Start() override;

private:
    void ShowLikes();
    UIFramework* uiFramework = nullptr;
};

}
