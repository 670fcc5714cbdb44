#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace engine::ui {

// Turns a world position into a screen point (x, y in pixels from the bottom left, z the
// distance in front of the camera; behind the camera z is negative). The game camera
// provides one; the UI takes it as a function so that it needs no 3D camera of its own.
using WorldToScreen = std::function<Vector3(Vector3)>;

// The UI's orthographic camera. It looks down the world's z axis from its position; the
// screen is screenWidth x screenHeight pixels and the camera sees orthographicSize world
// units above and below its centre (0 means half the screen height: one unit per pixel).
class UICamera : public Behaviour {
public:
    float screenWidth = 1280.0f;
    float screenHeight = 720.0f;
    float orthographicSize = 0.0f;

    // The first active, enabled UI camera of the loaded scenes.
    static UICamera* Current();

    void SetScreenSize(float width, float height);
    // World units per screen pixel.
    float unitsPerPixel() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at that screen point, on the plane z = screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // A 3D world position seen by the game camera, as the UI position at the same point of
    // the screen (z is the UI camera's plane).
    Vector3 WorldToUIPoint(Vector3 world, const WorldToScreen& gameCamera) const;
    bool IsOnScreen(Vector3 screen) const;

    // The object whose enabled touch area is topmost under the screen point: the highest
    // panel depth, then the highest widget depth, then the one made last. Objects that are
    // inactive, and ignore (a dragged item), are passed over. nullptr when none.
    GameObject* Raycast(Vector2 screen, const GameObject* ignore = nullptr) const;
};

}
