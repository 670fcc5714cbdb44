#pragma once

#include <string>

namespace engine {

// A scene load in progress. Its progress reaches exactly 0.9 at the end of the frame it was
// asked for in and stops there while activation is held back; once allowed, the scene
// activates at the start of the next frame (before that frame's input) and the load is done.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    const std::string& sceneName() const { return sceneName_; }

    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool isDone_ = false;
};

}
