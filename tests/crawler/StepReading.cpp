/*
 * Reads the running tutorial step and its arrow into indexes of one ScreenReading, so that a walk
 * can compare what the step asks for with the widgets drawn. Of fills asked, drag, hovered and
 * target; Asks, Targets, Answers and AsksFor then work from those stored values. The indexes mean
 * nothing for another screen, so later calls must be given the screen that Of was given.
 */
#include "tests/crawler/StepReading.h"

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEventFrame.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/core/Transform.h>

#include <algorithm>
#include <limits>

namespace crawler {

namespace {

using engine::ui::DrawnWidget;

// The widget of that kind whose object stands nearest the point (the ends of a drag gesture).
const DrawnWidget* Nearest(const ScreenReading& screen, DrawnWidget::Kind kind, engine::Vector3 point, std::size_t* index) {
    // Stays null when no widget of the kind has a live object, and *index is then left as the
    // caller set it. On equal distances the earlier widget wins.
    const DrawnWidget* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < screen.widgets.size(); ++i) {
        const DrawnWidget& widget = screen.widgets[i];
        const engine::GameObject* object = widget.object.Get();
        if (widget.kind != kind || !object) continue;
        const engine::Vector3 at = object->transform().position();
        // Depth is dropped so that only the place on the plane counts: (3, 4, 9) against (0, 0, 0)
        // gives 25. The squared length orders distances as the length itself would.
        const float distance = (engine::Vector3(at.x, at.y, 0) - engine::Vector3(point.x, point.y, 0)).sqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            best = &widget;
            *index = i;
        }
    }
    return best;
}

}

namespace {

const TutorialEventFrame* Running(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    const TutorialEventFrame* running = nullptr;
    // Should several frames run at once, the last one found wins. Of and RunningStep both come
    // through here, so they name the same step.
    for (const TutorialEventFrame* frame : engine::Object::FindObjectsOfType<TutorialEventFrame>())
        if (frame->running()) running = frame;
    return running;
}

}

std::string StepReading::RunningStep(engine::Runtime& runtime) {
    const TutorialEventFrame* running = Running(runtime);
    return running ? running->name() : std::string();
}

StepReading StepReading::Of(engine::Runtime& runtime, const ScreenReading& screen) {
    engine::Runtime::Scope scope(runtime);
    StepReading step;
    const TutorialEventFrame* running = Running(runtime);
    if (!running) return step;
    step.running = true;
    step.name = running->name();
    step.id = ObjectPath(running->gameObject());
    step.target = screen.WidgetsOf(running->arrowTarget.Get());
    step.waitsForTouch = running->waitingForTouch();
    for (const PointingArrow* arrow : engine::Object::FindObjectsOfType<PointingArrow>()) {
        if (!arrow->shown()) continue;
        // Tested before the check for the step's own arrow, so any shown arrow may set the hovered
        // object; with several, the last that has an object stays.
        if (arrow->gesture() == PointingArrow::Gesture::Hover3D) {
            if (const engine::GameObject* over = arrow->shownObject()) step.hovered = over->name;
            continue;
        }
        // The step's own arrow: the hints' arrows show the player other things.
        if (arrow != running->pointingArrow.Get()) continue;
        if (arrow->gesture() == PointingArrow::Gesture::Point) {
            const std::vector<std::size_t> pointed = screen.WidgetsOf(arrow->target.Get());
            step.asked.insert(step.asked.end(), pointed.begin(), pointed.end());
        } else if (arrow->gesture() == PointingArrow::Gesture::Drag) {
            std::size_t item = 0, zone = 0;
            const DrawnWidget* from = Nearest(screen, DrawnWidget::Kind::DragItem, arrow->dragFrom(), &item);
            const DrawnWidget* to = Nearest(screen, DrawnWidget::Kind::DropZone, arrow->dragTo(), &zone);
            // Both ends must be found: an end that was missed keeps index 0, which would wrongly
            // ask for the screen's first widget.
            if (from && to) {
                step.asked.insert(step.asked.end(), {item, zone});
                step.drag = "drag " + from->name + " " + to->name;
            }
        }
    }
    return step;
}

bool StepReading::Asks(std::size_t widget) const {
    return std::find(asked.begin(), asked.end(), widget) != asked.end();
}

bool StepReading::Targets(std::size_t widget) const {
    return std::find(target.begin(), target.end(), widget) != target.end();
}

bool StepReading::Answers(const ScreenReading& screen) const {
    if (waitsForTouch) return true;
    return std::any_of(asked.begin(), asked.end(), [&](std::size_t widget) {
        // A control that is live everywhere does not count, since its answering says nothing about
        // this step.
        return screen.Answers(widget) && !screen.AlwaysLive(widget);
    });
}

bool StepReading::AsksFor(const ScreenReading& screen, const std::vector<std::string>& commands) const {
    if (commands.empty()) return false;
    // Only the first command is judged; whatever follows it in the move does not change the
    // result.
    const std::string& first = commands.front();
    if (first.rfind("tapworld ", 0) == 0) return waitsForTouch;
    // The whole text must match, item and zone in that order. A step without a drag has an empty
    // text here, which no drag command equals.
    if (first.rfind("drag ", 0) == 0) return first == drag;
    const auto tapped = Tapped(screen, first);
    return tapped && Asks(*tapped);
}

std::optional<std::size_t> StepReading::Tapped(const ScreenReading& screen, const std::string& command) {
    // "tap " is four characters, so a longer command leaves at least one for what[0] below.
    if (command.rfind("tap ", 0) != 0 || command.size() <= 4) return std::nullopt;
    const std::string what = command.substr(4);
    for (std::size_t i = 0; i < screen.widgets.size(); ++i) {
        const DrawnWidget& widget = screen.widgets[i];
        // "tap #12" compares "#12" with each widget's number written out, so "#012" matches
        // nothing, and neither does "#0", as numbers must be above zero.
        const bool named = what[0] == '#' ? widget.number > 0 && what == "#" + std::to_string(widget.number)
                                          : (widget.kind == DrawnWidget::Kind::Button ||
                                             widget.kind == DrawnWidget::Kind::Input) && widget.name == what;
        if (named) return i;
    }
    return std::nullopt;
}

}
