#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UITouchHandler.h"

namespace engine::ui {

class UIScrollView;

// On an item inside a scroll view: drags that start on the item scroll the view.
class UIDragScrollView : public Behaviour, public UITouchHandler {
public:
    // The scroll view above the item, when not set.
    Ref<UIScrollView> scrollView;

    void OnDrag(Vector2 delta) override;
};

}
