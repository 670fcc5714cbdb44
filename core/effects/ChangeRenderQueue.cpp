/*
 * Applies the queue value once at Start, so renderers added below the object later keep their own.
 */
#include "core/effects/ChangeRenderQueue.h"

#include "engine/render/Renderer.h"

namespace QuillmoorGames::Stallwend {

void ChangeRenderQueue::Start() {
    for (auto* renderer : GetComponentsInChildren<engine::render::Renderer>(true)) {
        // This is a local copy of the list, so it has to be handed back.
        auto materials = renderer->materials();
        for (auto& material : materials) material.renderQueue = renderQueueValue;
        renderer->SetMaterials(std::move(materials));
    }
}

}
