/*
 * Looks the queue up on each call; without one, the opener runs immediately and its answer is
 * dropped.
 */
#include "core/hub/WindowQueue.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

void ShowWhenFree(std::string name, std::function<bool()> open, WindowQueue::Tutorial during) {
    if (auto* queue = engine::Object::FindObjectOfType<WindowQueue>()) {
        queue->ShowWhenFree(std::move(name), std::move(open), during);
        return;
    }
    if (open) open();
}

}
