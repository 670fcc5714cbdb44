/*
 * Checks that components whose declared references are unset are reported as errors in the log, at
 * most once per runtime for the same message. SetUp registers scenes and templates that are wired
 * fully, badly or not at all; a test then loads or instantiates them and compares Reports(), which
 * filters the runtime's log by prefix, with the exact messages in order. The log keeps its lines
 * across loads, so a later expectation in a test also covers what earlier loads said.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace engine::coretest {
namespace {

// A part whose scene must hand it a target, a template name and a non-empty list of points.
class Wired : public Behaviour {
public:
    Ref<GameObject> target;
    std::string effect;
    std::vector<Ref<Transform>> points;
    // Its own find: what Awake takes is not the scene's wiring.
    void Awake() override {
        // This fallback would hide a missing target from a check that ran after Awake, so a
        // reported target that is nevertheless set afterwards proves the order of the two.
        if (!target) target = &gameObject();
    }
    void DeclareRequiredReferences(RequiredReferences& refs) const override {
        // The order of these calls is the order of the reports for one component: target, effect,
        // points.
        refs.Need("target", target).NeedTemplate("effect", effect).Need("points", points);
    }
};

// A part that moves a panel's items: the anchor alone is not enough.
class Mover : public Behaviour {
public:
    Ref<GameObject> panel;
    // Two messages can come from this one declaration: a null panel gives "no panel", while a
    // panel without children gives "no panel items".
    void DeclareRequiredReferences(RequiredReferences& refs) const override { refs.NeedItems("panel", panel); }
};

class RequiredReferencesTest : public CoreTest {
protected:
    SceneManager& scenes = rt.GetSceneManager();
    Templates& templates = rt.GetTemplates();

    void SetUp() override {
        templates.Register("Spark", [](GameObject&) {});
        // The Wired part sits on a child and is left unwired, so a plain copy yields three reports
        // under the path 'Part(Clone)/Inner'.
        templates.Register("Part", [](GameObject& root) {
            GameObject::Create("Inner", &root.transform()).AddComponent<Wired>();
        });
        scenes.Register("WiredWell", [](Scene&) {
            GameObject& holder = GameObject::Create("Holder");
            auto& part = GameObject::Create("Part", &holder.transform()).AddComponent<Wired>();
            part.target = &holder;
            part.effect = "Spark";
            part.points = {&holder.transform()};
        });
        scenes.Register("Forgetful", [](Scene&) {
            GameObject& holder = GameObject::Create("Holder");
            auto& part = GameObject::Create("Part", &holder.transform()).AddComponent<Wired>();
            // Only "Spark" and "Part" are registered, so this non-empty name still counts as a
            // missing effect.
            part.effect = "Sprak";
            // One null entry is enough to fail the whole list, although its first entry is set.
            part.points = {&holder.transform(), nullptr};
            GameObject::Create("Idle").SetActive(false);
            GameObject::Create("Hidden", &holder.transform()).AddComponent<Wired>().gameObject().SetActive(false);
        });
        scenes.Register("EmptyPanel", [](Scene&) {
            GameObject& filled = GameObject::Create("Filled");
            GameObject::Create("Item", &filled.transform());
            GameObject::Create("Full").AddComponent<Mover>().panel = &filled;
            // The panel is set here but has no child, which separates this case from the null
            // panel of "None" below.
            GameObject::Create("Empty").AddComponent<Mover>().panel = &GameObject::Create("Anchor");
            GameObject::Create("None").AddComponent<Mover>();
        });
        // A scene builder wires the copy of a template it makes: the copy is checked with the scene.
        scenes.Register("WiresItsCopy", [this](Scene&) {
            GameObject* copy = templates.Instantiate("Part");
            // The copy's root carries no Wired, so the search has to reach down to "Inner".
            auto& part = *copy->GetComponentInChildren<Wired>();
            part.target = copy;
            part.effect = "Spark";
            part.points = {&copy->transform()};
        });
    }

    std::vector<std::string> Reports() {
        std::vector<std::string> said;
        for (const auto& line : rt.Logs().Lines())
            if (line.text.starts_with(RequiredReferences::kReportPrefix)) said.push_back(line.text);
        return said;
    }
};

TEST_F(RequiredReferencesTest, AMissingReferenceIsSaidOnceWhenItsSceneIsBuilt) {
    ASSERT_TRUE(scenes.LoadScene("WiredWell"));
    EXPECT_TRUE(Reports().empty());

    // The well-wired scene left no line behind, so the reports compared below all come from this
    // load.
    ASSERT_TRUE(scenes.LoadScene("Forgetful"));
    const std::vector<std::string> expected = {
        "Missing scene reference: Wired on 'Holder/Part' has no target",
        "Missing scene reference: Wired on 'Holder/Part' has no effect",
        "Missing scene reference: Wired on 'Holder/Part' has no points",
        "Missing scene reference: Wired on 'Holder/Hidden' has no target",
        "Missing scene reference: Wired on 'Holder/Hidden' has no effect",
        "Missing scene reference: Wired on 'Holder/Hidden' has no points",
    };
    EXPECT_EQ(Reports(), expected) << "inactive objects too, a template name that names none, a list with a hole";
    for (const auto& line : rt.Logs().Lines()) {
        if (line.text.starts_with(RequiredReferences::kReportPrefix)) {
            EXPECT_EQ(line.level, LogLevel::Error);
        }
    }
    auto* part = GameObject::Find("Holder/Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetComponent<Wired>()->target.Get(), part) << "the check comes before the part wakes";

    // The second load builds the same six faults again; the count stays at six because a message
    // already given is not repeated.
    ASSERT_TRUE(scenes.LoadScene("Forgetful"));
    EXPECT_EQ(Reports().size(), expected.size()) << "said once a runtime";
}

TEST_F(RequiredReferencesTest, ATemplateIsCheckedWhenMadeAndACopyASceneBuilderWiresWithItsScene) {
    ASSERT_TRUE(scenes.LoadScene("WiresItsCopy"));
    EXPECT_TRUE(Reports().empty());

    // These copies are made outside a scene builder, so nobody wires them before the check. Two
    // copies with three faults each still give three lines, not six, as their messages are
    // identical.
    ASSERT_NE(templates.Instantiate("Part"), nullptr);
    ASSERT_NE(templates.Instantiate("Part"), nullptr);
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "Missing scene reference: Wired on 'Part(Clone)/Inner' has no target",
                             "Missing scene reference: Wired on 'Part(Clone)/Inner' has no effect",
                             "Missing scene reference: Wired on 'Part(Clone)/Inner' has no points",
                         }));
}

// "Full" stays silent because its panel holds one child, "Item"; the other two movers each fail in
// their own way.
TEST_F(RequiredReferencesTest, APanelAnchorMustHoldItsItems) {
    ASSERT_TRUE(scenes.LoadScene("EmptyPanel"));
    EXPECT_EQ(Reports(), (std::vector<std::string>{
                             "Missing scene reference: Mover on 'Empty' has no panel items",
                             "Missing scene reference: Mover on 'None' has no panel",
                         }));
}

}
}
