#include "tests/engine/ui/UITestWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/BoundCallCheck.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIToggle.h"

#include <functional>

namespace engine::uitest {
namespace {

// Registers "Open" (no arguments) and "Pick" (an int) by name; "Close" only when it wakes.
class Target : public Behaviour {
public:
    Target() {
        RegisterMethod("Open", &Target::Open);
        RegisterMethod("Pick", &Target::Pick);
    }
    void Awake() override { RegisterMethod("Close", &Target::Open); }
    void Open() {}
    void Pick(int) {}
};

class BoundCallCheckTest : public ::testing::Test, public UIWorld {
protected:
    // A hidden panel under the UI root, as a scene builds one before a view moves it in.
    GameObject& Hidden() {
        GameObject& panel = GameObject::Create("Panel", &root.transform());
        panel.SetActive(false);
        return panel;
    }
    Target& target = GameObject::Create("Target").AddComponent<Target>();
};

// Each widget kind's lists are walked, hidden ones included; a call is reported with the path of
// its widget, the list, the target and why the target would refuse it.
TEST_F(BoundCallCheckTest, EveryWidgetListIsWalkedHiddenOnesIncluded) {
    struct Case {
        const char* list;
        std::function<void(GameObject&)> bind;
    };
    const Case cases[] = {
        {"onClick", [this](GameObject& o) { o.AddComponent<ui::UIButton>().onClick.Add(target, "Missing"); }},
        {"onChange", [this](GameObject& o) { o.AddComponent<ui::UIToggle>().onChange.Add(target, "Missing"); }},
        {"onChange", [this](GameObject& o) { o.AddComponent<ui::UIInputField>().onChange.Add(target, "Missing"); }},
        {"onSubmit", [this](GameObject& o) { o.AddComponent<ui::UIInputField>().onSubmit.Add(target, "Missing"); }},
        {"onChange", [this](GameObject& o) { o.AddComponent<ui::UIProgressBar>().onChange.Add(target, "Missing"); }},
        {"onFinished", [this](GameObject& o) { o.AddComponent<ui::TweenAlpha>().onFinished.Add(target, "Missing"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        GameObject& panel = Hidden();
        GameObject& widget = GameObject::Create("Widget", &panel.transform());
        c.bind(widget);
        const auto found = ui::FindUnresolvedCalls(root);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, "UI Root/Panel/Widget");
        EXPECT_EQ(found[0].list, c.list);
        EXPECT_EQ(found[0].method, "Missing");
        EXPECT_NE(found[0].target.find("'Target' ("), std::string::npos);
        EXPECT_EQ(found[0].reason, "has no method registered as \"Missing\"");
        Object::Destroy(panel);
    }
}

TEST_F(BoundCallCheckTest, OnlyCallsTheTargetWouldRefuseAreReported) {
    ui::UIButton& button = Button("Go", {0, 0, 0}, 0, &Hidden().transform());
    button.onClick.Add(target, "Open");
    button.onClick.Add(target, &Target::Open);
    button.onClick.Add(target, "Pick");
    GameObject& gone = GameObject::Create("Gone");
    button.onClick.Add(gone.AddComponent<Target>(), "Missing");
    Object::Destroy(gone);
    const auto found = ui::FindUnresolvedCalls(root);
    ASSERT_EQ(found.size(), 1u) << "a handler, a registered name, a member function and a gone target pass";
    EXPECT_EQ(found[0].method, "Pick");
    EXPECT_EQ(found[0].reason, "has \"Pick\" taking (int), not ()");
}

// The check a scene load runs comes once the scene is built and awake (a method registered in
// Awake counts, on an active object), before the scene-loaded listeners; the report names the
// scene, the widget, the target and the method.
TEST_F(BoundCallCheckTest, ASceneLoadReportsWhatCannotResolveOnceTheSceneIsAwake) {
    auto& scenes = rt.GetSceneManager();
    scenes.AddBuiltCheck(ui::ReportUnresolvedCalls);
    scenes.AddBuiltCheck([this](Scene& scene) { calls.push_back("check " + scene.name); });
    Subscription loaded = scenes.sceneLoaded.Subscribe([this](Scene& scene) { calls.push_back("loaded " + scene.name); });
    scenes.Register("Map", [](Scene&) {
        GameObject& ui = GameObject::Create("UI Root");
        auto& awake = GameObject::Create("Awake").AddComponent<Target>();
        GameObject& hidden = GameObject::Create("Hidden");
        hidden.SetActive(false);
        auto& asleep = hidden.AddComponent<Target>();
        GameObject& claim = GameObject::Create("ClaimButton", &ui.transform());
        claim.SetActive(false);
        auto& button = claim.AddComponent<ui::UIButton>();
        button.onClick.Add(awake, "Close");
        button.onClick.Add(asleep, "Close");
        button.onClick.Add(awake, "ShowClaimDialog");
    });
    ASSERT_TRUE(scenes.LoadScene("Map"));
    EXPECT_EQ(calls, (std::vector<std::string>{"check Map", "loaded Map"}));
    int reported = 0;
    for (const LogLine& line : rt.Logs().Lines())
        if (line.level == LogLevel::Error && line.text.starts_with("scene \"Map\": ")) ++reported;
    EXPECT_EQ(reported, 2) << "the hidden target has not woken, so its \"Close\" is not there yet";
    EXPECT_TRUE(rt.Logs().Contains("scene \"Map\": UI Root/ClaimButton onClick calls \"ShowClaimDialog\" on 'Awake' ("));
    EXPECT_TRUE(rt.Logs().Contains("which has no method registered as \"ShowClaimDialog\"; the call will fail"));
    EXPECT_TRUE(rt.Logs().Contains("calls \"Close\" on 'Hidden' ("));
}

}
}
