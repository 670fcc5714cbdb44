/*
 * Finds the live cameras and works out what one of them shows. Render tests the bounds of the
 * enabled renderers through Sees, which checks a point against the layer mask, the depth limits
 * and the viewport. Projection is a snapshot of the transform, lens and screen size at the call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Findable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine::render {

Camera* Camera::main() {
    return Findable<Camera>::First([](const Camera& c) { return c.isActiveAndEnabled() && c.CompareTag(kMainCameraTag); });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    Findable<Camera>::ForEach([&](Camera& c) {
        if (c.isActiveAndEnabled()) live.push_back(&c);
    });
    return live;
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    // Cast before dividing: 1920 by 1080 gives about 1.78, where integers would give 1.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

CameraProjection Camera::Projection() const {
    CameraProjection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fieldOfView;
    p.aspect = aspect();
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    p.pixelWidth = static_cast<float>(pixelWidth());
    p.pixelHeight = static_cast<float>(pixelHeight());
    return p;
}

bool Camera::Sees(Vector3 world, int layer) const {
    // The range test comes first, as it guards both the shift and the index into
    // layerCullDistances.
    if (layer < 0 || layer >= 32 || !((cullingMask >> layer) & 1)) return false;
    const Vector3 v = WorldToViewportPoint(world);
    // A layer distance of 0 or less falls back to the far plane; with 50, a point at depth 60 is
    // culled even if farClipPlane is 1000.
    const float cull = layerCullDistances[layer] > 0 ? layerCullDistances[layer] : farClipPlane;
    return v.z >= nearClipPlane && v.z <= cull && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

CameraView Camera::Render() {
    // Raised before fog and bounds are read, so what a handler changes counts in this view.
    PreRender.Raise();
    CameraView view;
    view.fog = RenderSettings::Current().fog;
    for (Renderer* r : Object::FindObjectsOfType<Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const Bounds b = r->bounds();
        const int layer = r->gameObject().layer();
        bool shown = Sees(b.center, layer);
        for (int i = 0; i < 8 && !shown; ++i) {
            const Vector3 lo = b.min(), hi = b.max();
            // The bits of i pick the corner: 5 takes hi.x, lo.y and hi.z.
            shown = Sees({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}, layer);
        }
        if (shown) view.renderers.push_back(r);
    }
    PostRender.Raise();
    return view;
}

}
