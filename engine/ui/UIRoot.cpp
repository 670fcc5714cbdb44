/*
 * Both lookups search anew on each call; nothing is cached here.
 */
#include "engine/ui/UIRoot.h"

#include "engine/ui/UICamera.h"

namespace engine::ui {

UIRoot* UIRoot::Current() { return Object::FindObjectOfType<UIRoot>(); }

UICamera* UIRoot::uiCamera() const { return GetComponentInChildren<UICamera>(); }

}
