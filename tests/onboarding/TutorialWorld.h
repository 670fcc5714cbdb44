#pragma once

#include "onboarding/arrow/PointingArrow.h"
#include "onboarding/framework/TutorialEvent.h"
#include "onboarding/framework/TutorialEventFrame.h"
#include "onboarding/framework/TutorialEventHolder.h"
#include "scenes/PanelKit.h"
#include "tests/support/TestGame.h"
#include "ui/tutorial/TutorialDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tutorialtest {

// What the test steps did, in order, with the frame of each entry.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::int64_t> frames;
    void Add(const std::string& line) {
        lines.push_back(line);
        frames.push_back(engine::Time::Current().frameCount());
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

// A step that runs the actions the test gives it, each writing its name to the journal; an
// action named "end" ends the step, "touch" waits for a touch (which the message box takes),
// "touch:pass" for one that goes on to what lies under it, "wait:S" waits S real seconds,
// "arrow" points the arrow at the step's target.
class ScriptedStep : public TutorialEventFrame {
public:
    Journal* journal = nullptr;
    std::vector<std::string> script;
    bool endInStart = false;
    engine::Event<> Finish; // a taught system's event that ends the step

    void StartFrame() override {
        TutorialEventFrame::StartFrame();
        if (!running()) return;
        journal->Add("start:" + name());
        if (endInStart) {
            EndFrame();
            return;
        }
        for (const std::string& entry : script) {
            if (entry == "end")
                frameEvents.push_back([this] { EndFrame(); });
            else if (entry == "touch")
                frameEvents.push_back([this] { WaitForTouchInput(); });
            else if (entry == "arrow")
                frameEvents.push_back([this] { PointArrowToTarget(); });
            else if (entry == "touch:pass")
                frameEvents.push_back([this] { WaitForTouchInput(true); });
            else if (entry.rfind("wait:", 0) == 0)
                frameEvents.push_back(Wait(std::stof(entry.substr(5))));
            else if (entry == "grow")
                frameEvents.push_back([this] { frameEvents.push_back([this] { journal->Add("late"); }); });
            else
                frameEvents.push_back([this, entry] { journal->Add(entry); });
        }
        ListenUntilEnd(Finish, [this] {
            journal->Add("finish:" + name());
            EndFrame();
        });
        StartFrameEvents();
    }
    void EndFrame() override {
        if (!running()) return;
        TutorialEventFrame::EndFrame();
        journal->Add("end:" + name());
    }
};

struct StepSpec {
    std::string name;
    std::vector<std::string> script;
    bool endInStart = false;
};

// A scene with a holder, events of the given steps, a message box with six anchors, and a
// step button that the steps switch off.
class TutorialWorld : public ::testing::Test {
protected:
    struct EventSpec {
        std::string name;
        std::vector<StepSpec> steps;
    };
    std::vector<EventSpec> events;
    std::string holderPrefix = "holder_";
    Journal journal;
    test::TestGame game;
    // More of the scene, built after the rest.
    std::function<void()> alsoBuild;

    void Load() {
        game.runtime().GetSceneManager().Register("TutorialTest", [this](engine::Scene&) { Build(); });
        ASSERT_TRUE(game.LoadScene("TutorialTest"));
    }

    void Build() {
        using engine::GameObject;
        GameObject& box = GameObject::Create("TutorialDialogue");
        auto& dialogue = box.AddComponent<TutorialDialogue>();
        stallwend::scenes::MakeLocalizedLabel(stallwend::scenes::MakeChild(box, TutorialDialogue::TITLE_LABEL));
        stallwend::scenes::MakeLocalizedLabel(stallwend::scenes::MakeChild(box, TutorialDialogue::DIALOGUE_LABEL));
        for (int i = 0; i < 6; ++i) {
            GameObject& anchor = GameObject::Create("Anchor_" + std::to_string(i));
            anchor.transform().SetPosition({static_cast<float>(i) * 10.0f, 5.0f, 0.0f});
            dialogue.dialogueAnchors.emplace_back(&anchor);
        }
        GameObject& arrowObject = GameObject::Create("Arrow");
        auto& arrow = arrowObject.AddComponent<PointingArrow>();
        GameObject& holderObject = GameObject::Create("Holder");
        holderObject.AddComponent<TutorialEventHolder>().dataKeyPrefix = holderPrefix;
        for (const auto& spec : events) {
            GameObject& eventObject = GameObject::Create(spec.name, &holderObject.transform());
            auto& event = eventObject.AddComponent<TutorialEvent>();
            event.uniqueEventName = spec.name;
            event.tutorialDialogue = dialogue;
            event.pointingArrow = arrow;
            for (const auto& step : spec.steps) {
                GameObject& stepObject = GameObject::Create(step.name, &eventObject.transform());
                auto& s = stepObject.AddComponent<ScriptedStep>();
                s.journal = &journal;
                s.script = step.script;
                s.endInStart = step.endInStart;
                event.tutorialEventFrames.emplace_back(&s);
            }
        }
        if (alsoBuild) alsoBuild();
    }

    TutorialEventHolder& Holder() { return *game.Find<TutorialEventHolder>(); }
    TutorialEvent& Event(const std::string& name) { return *Holder().GetTutorialEvent(name); }
    ScriptedStep* FindStep(const std::string& eventName, const std::string& stepName) {
        auto* t = engine::GameObject::Find("Holder")->transform().Find(eventName + "/" + stepName);
        return t ? t->gameObject().GetComponent<ScriptedStep>() : nullptr;
    }
    TutorialDialogue& Dialogue() { return *game.Find<TutorialDialogue>(); }
    std::int64_t Frame() { return game.runtime().GetTime().frameCount(); }
};

}
