#include "tests/engine/ui/UITestWorld.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreen.h"

namespace engine::uitest {
namespace {

using Lines = std::vector<std::string>;

// A small scene as a builder makes it: a title, two buttons (one behind a hidden panel),
// an input field and an inactive button.
void BuildMenu(std::vector<std::string>& calls) {
    GameObject& root = GameObject::Create("UI Root");
    root.AddComponent<ui::UIRoot>();
    root.AddComponent<ui::UICamera>();
    GameObject& title = GameObject::Create("Title", &root.transform());
    auto& label = title.AddComponent<ui::UILabel>();
    label.SetText("[FFEB04]Stables[-]");
    label.depth = 1;
    auto button = [&](const std::string& name, Vector3 at, int depth, Transform& parent) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent);
        o.transform().SetLocalPosition(at);
        o.AddComponent<ui::UISprite>().depth = depth;
        o.AddComponent<ui::UIBoxCollider>();
        o.AddComponent<ui::UIButton>().onClick.Add([&calls, name] { calls.push_back(name); });
        GameObject::Create("Label", &o.transform()).AddComponent<ui::UILabel>().SetText(name + " text");
        return o;
    };
    button("Race", {0, -100, 0}, 3, root.transform());
    button("Shop", {0, 100, 0}, 2, root.transform());
    GameObject& faded = GameObject::Create("Faded", &root.transform());
    faded.AddComponent<ui::UIPanel>().alpha = 0;
    button("Ghost", {300, 0, 0}, 9, faded.transform());
    button("Off", {-300, 0, 0}, 9, root.transform()).SetActive(false);
    GameObject& field = GameObject::Create("Name", &root.transform());
    field.transform().SetLocalPosition({0, 200, 0});
    field.AddComponent<ui::UISprite>().depth = 4;
    field.AddComponent<ui::UIBoxCollider>();
    field.AddComponent<ui::UIInputField>().placeholder = "Your name";
    GameObject::Create("Text", &field.transform()).AddComponent<ui::UILabel>();
}

struct ScreenWorld : ::testing::Test {
    Runtime rt{RuntimeOptions{.seed = 1}};
    Runtime::Scope scope{rt};
    std::vector<std::string> calls;

    void SetUp() override {
        rt.GetSceneManager().Register("Menu", [this](Scene&) { BuildMenu(calls); });
        ASSERT_TRUE(rt.GetSceneManager().LoadScene("Menu"));
        rt.Step(kFrame);
    }
};

TEST_F(ScreenWorld, SnapshotListsVisibleWidgetsInDepthOrderWithNumberedButtons) {
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()),
              (Lines{"label Title: Stables", "#1 button Shop: Shop text", "#2 button Race: Race text",
                     "input Name: (Your name)"}));
}

TEST_F(ScreenWorld, ScriptTapsButtonsByNameAndNumberAndTypesIntoTheField) {
    EXPECT_TRUE(ui::UIScreen::TapButton("Race"));
    EXPECT_TRUE(ui::UIScreen::TapButton(1));
    EXPECT_FALSE(ui::UIScreen::TapButton("Ghost")) << "not drawn, so not tappable by name";
    EXPECT_FALSE(ui::UIScreen::TapButton(3));
    EXPECT_EQ(calls, (std::vector<std::string>{"Race", "Shop"}));
    ui::UIScreen::TapScreen({640, 560});
    EXPECT_FALSE(ui::UIScreen::TypeText("Ann")) << "the finger is down in the next frame";
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_TRUE(ui::UIScreen::TypeText("Ann"));
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()).back(), "input Name: Ann [typing]");
}

TEST_F(ScreenWorld, DisabledButtonIsDrawnAsDisabledAndIgnoresTheTap) {
    GameObject::Find("Shop")->GetComponent<ui::UIButton>()->SetIsEnabled(false);
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot())[1], "#1 button Shop: Shop text (disabled)");
    ui::UIScreen::TapButton(1);
    EXPECT_TRUE(calls.empty());
}

// What a player sees: a label without text (a row's empty reward, a header before its text
// comes) is not drawn, nor one of blanks.
TEST_F(ScreenWorld, LabelsThatShowNoTextAreLeftOut) {
    GameObject& root = *GameObject::Find("UI Root");
    for (const char* text : {"", "  "})
        GameObject::Create("Blank", &root.transform()).AddComponent<ui::UILabel>().SetText(text);
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()),
              (Lines{"label Title: Stables", "#1 button Shop: Shop text", "#2 button Race: Race text",
                     "input Name: (Your name)"}));
}

TEST_F(ScreenWorld, TappingAnInputFieldByNameSelectsItForTyping) {
    EXPECT_FALSE(ui::UIScreen::TypeText("Ann"));
    EXPECT_TRUE(ui::UIScreen::TapButton("Name"));
    EXPECT_TRUE(ui::UIScreen::TypeText("Ann"));
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()).back(), "input Name: Ann [typing]");
    EXPECT_TRUE(calls.empty());
}

// A field whose window has closed takes no more text, typed or submitted, though it stays selected.
TEST_F(ScreenWorld, AShutFieldTakesNoTypedTextNorTheReturnKey) {
    auto* field = GameObject::Find("Name")->GetComponent<ui::UIInputField>();
    field->onSubmit.Add([this] { calls.push_back("submit"); });
    ASSERT_TRUE(ui::UIScreen::TapButton("Name"));
    ASSERT_TRUE(ui::UIScreen::TypeText("Ann"));
    const Subscription shut = ui::UIEvents::Current().Shut([field](const GameObject& object) {
        return &object == &field->gameObject();
    });
    EXPECT_FALSE(ui::UIScreen::TypeText("e\n"));
    rt.Single<input::Input>().InjectKeyDown("return");
    rt.Step(kFrame);
    EXPECT_EQ(field->value(), "Ann");
    EXPECT_TRUE(calls.empty()) << "nothing submitted";
}

// A list as a grid lays it out: rows of a quest's text, its progress (a generic name) and a go
// button, and a cell that is a button itself. A row's button is shown with the row's own texts.
TEST_F(ScreenWorld, AButtonInAGridRowIsShownWithItsRow) {
    GameObject& root = *GameObject::Find("UI Root");
    GameObject& list = GameObject::Create("List", &root.transform());
    list.AddComponent<ui::UIGrid>();
    const auto button = [](const char* name, Transform& parent) {
        GameObject& o = GameObject::Create(name, &parent);
        o.AddComponent<ui::UISprite>().depth = 5;
        o.AddComponent<ui::UIBoxCollider>();
        o.AddComponent<ui::UIButton>();
        GameObject::Create("Label", &o.transform()).AddComponent<ui::UILabel>().SetText(name);
    };
    for (const char* quest : {"Feed a horse", "Farm an apple"}) {
        GameObject& row = GameObject::Create("Row(Clone)", &list.transform());
        GameObject& text = GameObject::Create("Description", &row.transform());
        text.AddComponent<ui::UILabel>().SetText(quest);
        GameObject& bar = GameObject::Create("Progress", &row.transform());
        GameObject::Create("Fraction", &bar.transform()).AddComponent<ui::UILabel>().SetText("0/1");
        GameObject::Create("Reward", &row.transform()).AddComponent<ui::UILabel>();
        button("Go", row.transform());
    }
    button("Add", list.transform());
    const Lines lines = ui::UIScreen::Lines(ui::UIScreen::Snapshot());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (Lines{"#3 button Go: Go (row: Feed a horse | 0/1)", "#4 button Go: Go (row: Farm an apple | 0/1)",
                     "#5 button Add: Add"}));
}

TEST_F(ScreenWorld, AButtonShowsEveryVisibleLabelItHoldsInTreeOrder) {
    GameObject& shop = *GameObject::Find("Shop");
    GameObject::Create("Price", &shop.transform()).AddComponent<ui::UILabel>().SetText("5");
    GameObject& hidden = GameObject::Create("Hidden", &shop.transform());
    hidden.AddComponent<ui::UILabel>().SetText("never");
    hidden.SetActive(false);
    GameObject::Create("Empty", &shop.transform()).AddComponent<ui::UILabel>();
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot())[1], "#1 button Shop: Shop text 5");
}

// A line break in a text is a line break of the screen, the text's next line indented under
// its item; a line that follows an item by a break never reads as an item of its own.
TEST_F(ScreenWorld, ALineBreakInATextGoesOnInAnIndentedLine) {
    GameObject::Find("Title")->GetComponent<ui::UILabel>()->SetText("Current Room: Wild\nYou are offline\r\n#9 button Fake: x");
    GameObject& shop = *GameObject::Find("Shop");
    GameObject::Create("Chance", &shop.transform()).AddComponent<ui::UILabel>().SetText("17%\nChance");
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()),
              (Lines{"label Title: Current Room: Wild", "    You are offline", "    #9 button Fake: x",
                     "#1 button Shop: Shop text 17%", "    Chance", "#2 button Race: Race text", "input Name: (Your name)"}));
}

// A log that ends each line with a break (the chat's) shows no empty line after its last, and a
// field without a placeholder shows no empty brackets while it is empty.
TEST_F(ScreenWorld, BreaksThatEndATextAndAnEmptyFieldWithoutPlaceholderShowNothing) {
    GameObject::Find("Title")->GetComponent<ui::UILabel>()->SetText("Ada joined the room\nAda: hi\n\r\n");
    GameObject::Find("Name")->GetComponent<ui::UIInputField>()->placeholder.clear();
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()),
              (Lines{"label Title: Ada joined the room", "    Ada: hi", "#1 button Shop: Shop text", "#2 button Race: Race text",
                     "input Name"}));
    EXPECT_TRUE(ui::UIScreen::TapButton("Name"));
    EXPECT_EQ(ui::UIScreen::Lines(ui::UIScreen::Snapshot()).back(), "input Name [typing]");
}

}
}
