/*
 * Makes children that take their parent's layer and a neutral local transform, and tells whether
 * an object's tree has a widget that can be seen.
 */
#include "engine/ui/UITools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

namespace {
void PlaceUnder(GameObject& child, GameObject& parent) {
    child.SetLayer(parent.layer());
    Transform& t = child.transform();
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(Quaternion::identity);
    t.SetLocalScale(Vector3::one);
}
}

GameObject* UITools::AddChild(GameObject& parent, std::string_view templateName) {
    GameObject* child = Object::Instantiate(templateName, &parent.transform());
    // A null child is passed on to the caller unplaced.
    if (child) PlaceUnder(*child, parent);
    return child;
}

GameObject& UITools::AddChild(GameObject& parent) {
    GameObject& child = GameObject::Create("GameObject", &parent.transform());
    PlaceUnder(child, parent);
    return child;
}

bool UITools::IsDrawn(const GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return false;
    // One visible widget is enough; an active object with no widgets in its tree counts as not
    // drawn.
    for (UIWidget* widget : object.GetComponentsInChildren<UIWidget>())
        if (widget->isVisible()) return true;
    return false;
}

}
