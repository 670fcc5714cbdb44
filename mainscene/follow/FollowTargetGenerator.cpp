/*
 * Instantiates a UI template under the root canvas and binds a new follow component on it to the
 * target, cameras and height.
 */
#include "mainscene/follow/FollowTargetGenerator.h"

#include "core/common/SeenThrough.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/ui/UIFollowTarget.h"

namespace QuillmoorGames::Stallwend {

engine::ui::UIFollowTarget* FollowTargetGenerator::SpawnUIPrefabForTransform(engine::Transform& target,
                                                                             std::string_view uiPrefab, float offsetOnY) {
    engine::GameObject* made = Instantiate(uiPrefab, uiRootCanvas.Get());
    if (!made) return nullptr;
    auto& follow = made->AddComponent<engine::ui::UIFollowTarget>();
    follow.target = target;
    follow.gameCamera = SeenThrough(gameCamera.Get());
    follow.uiCamera = uiCamera;
    // Infinity equals itself, so an exact compare finds the default and takes yOffset (1.0 unless
    // set), while 0 or a negative offset is used as given. FollowWidgets::Add later overwrites
    // this height on widgets it lists.
    follow.verticalOffset = offsetOnY == DEFAULT_OFFSET ? yOffset : offsetOnY;
    return &follow;
}

void FollowTargetGenerator::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("uiRootCanvas", uiRootCanvas).Need("gameCamera", gameCamera).Need("uiCamera", uiCamera);
}

}
