/*
 * Forwards drag deltas to a scroll view, looked up above the item when first needed and then kept.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine::ui {

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
    if (UIScrollView* view = scrollView.Get()) view->OnDrag(delta);
}

}
