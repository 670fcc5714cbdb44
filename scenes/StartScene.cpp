/*
 * Builds the profile screen, where a player picks a language, an age and a name. Each step is a
 * group under the UI root that holds one or two sliding panels, and the screen's script receives
 * references to those groups and panels, so the flow between steps is the script's work and not
 * the builder's. Most buttons call the script's methods directly; the language arrows call the
 * LanguageSwitcher on their own panel. The script is created first because the buttons bind to it
 * as they are made.
 */
#include "scenes/BootScenes.h"
#include "scenes/PlayScaffold.h"
#include "scenes/SceneKit.h"

#include "core/text/FixedPlayerNames.h"
#include "core/flow/StartGUICallerScript.h"
#include "core/labels/LanguageSwitcher.h"
#include "core/labels/TypewriterEffect.h"
#include "online/social/FacebookAppEventLogger.h"

#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"

#include <utility>

namespace stallwend::scenes {

using namespace QuillmoorGames::Stallwend;
using Script = StartGUICallerScript;

namespace {

// A panel that slides between a side point and its centre, as the profile screen sets it.
engine::GameObject& SlidePanel(const std::string& name, engine::Transform& parent, engine::Vector3 centre) {
    engine::GameObject& panel = MakeGroup(name, parent, centre);
    auto& tween = panel.AddComponent<engine::ui::TweenPosition>();
    // The start keeps the centre's height, so the panel slides sideways: a centre of (0, -28, 0)
    // gives a path from (1000, -28, 0) to (0, -28, 0) in a quarter of a second.
    tween.from = {1000, centre.y, 0};
    tween.to = centre;
    tween.duration = 0.25f;
    // Unscaled time lets the slide run at its normal speed even when the game's time scale is
    // changed or zero.
    tween.timeBase = engine::ui::UITweener::TimeBase::Unscaled;
    // The tween is left disabled, so the panel rests at its centre until something starts the
    // slide.
    tween.SetEnabled(false);
    return panel;
}

engine::Ref<engine::GameObject> RefTo(engine::GameObject& object) { return engine::Ref<engine::GameObject>(&object); }

}

void BuildStartScene(engine::Scene&) {
    engine::GameObject& uiRoot = MakeUIRoot();
    // The script lives on an object of its own outside the UI root, so switching the UI's groups
    // off does not switch the script off.
    engine::GameObject& screen = engine::GameObject::Create("Profile");
    auto& script = screen.AddComponent<StartGUICallerScript>();
    screen.AddComponent<FixedPlayerNames>();
    engine::GameObject::Create("AppEvents").AddComponent<FacebookAppEventLogger>();

    auto& header = MakeLabel("Header", uiRoot.transform(), "", {0, 300, 0});
    // At 30 characters a second, a header of 60 characters takes two seconds to appear.
    header.gameObject().AddComponent<TypewriterEffect>().charsPerSecond = 30.0;
    script.headerLabel = RefTo(header.gameObject());

    engine::GameObject& language = MakeGroup("LanguageGroup", uiRoot.transform());
    engine::GameObject& languagePanel = SlidePanel("LanguagePanel", language.transform(), {0, -28, 0});
    auto& switcher = languagePanel.AddComponent<LanguageSwitcher>();
    // The arrows bind to the switcher, while "Go" below binds to the screen's script: changing the
    // language and leaving the step are handled by different components.
    auto& down = MakeButton("LanguageDown", languagePanel.transform(), "<", switcher, &LanguageSwitcher::ChangeLanguageDown,
                            {-200, 0, 0});
    switcher.languageLabel = engine::Ref<engine::ui::UILabel>(&MakeLabel("LanguageName", languagePanel.transform(), ""));
    auto& up = MakeButton("LanguageUp", languagePanel.transform(), ">", switcher, &LanguageSwitcher::ChangeLanguageUp,
                          {200, 0, 0});
    // Filled after both buttons exist, with the down arrow first and the up arrow second.
    switcher.arrows = {RefTo(down.gameObject()), RefTo(up.gameObject())};
    MakeButton("LanguageGo", languagePanel.transform(), "Go", script, &Script::LanguageGoButtonPressed, {0, -100, 0});
    script.languageGuiGroup = RefTo(language);
    script.languagePanel = RefTo(languagePanel);

    engine::GameObject& age = MakeGroup("AgeGroup", uiRoot.transform());
    engine::GameObject& agePanel = SlidePanel("AgePanel", age.transform(), {0, -28, 0});
    MakeTermLabel("AgeQuestion", agePanel.transform(), "SelectAge", {0, 60, 0});
    engine::GameObject& ageValue = MakeGroup("AgeValue", agePanel.transform());
    // This text is just the starting value; the "<>" button beside it calls the script's
    // ChangeAge.
    MakeLabel("AgeLabel", ageValue.transform(), "13+");
    MakeButton("AgeChange", agePanel.transform(), "<>", script, &Script::ChangeAge, {200, 0, 0});
    MakeButton("AgeGo", agePanel.transform(), "Go", script, &Script::AgeGoButtonPressed, {0, -100, 0});
    script.ageGuiGroup = RefTo(age);
    script.agePanel = RefTo(agePanel);

    engine::GameObject& fixed = MakeGroup("FixedNameGroup", uiRoot.transform());
    engine::GameObject& fixedPanel = SlidePanel("FixedNamePanel", fixed.transform(), {0, -28, 0});
    using Step = void (Script::*)();
    // The script has a separate method for each word and direction, so the tables pair each
    // button's name with its method and let one loop build the three rows. Both tables must stay
    // in row order and hold at least as many entries as the loop has rows.
    const std::pair<const char*, Step> plus[] = {
        {"Name1Plus", &Script::Name1Plus}, {"Name2Plus", &Script::Name2Plus},
        {"Name3Plus", &Script::Name3Plus}};
    const std::pair<const char*, Step> minus[] = {
        {"Name1Minus", &Script::Name1Minus}, {"Name2Minus", &Script::Name2Minus},
        {"Name3Minus", &Script::Name3Minus}};
    for (int row = 0; row < 3; ++row) {
        // Rows are numbered from 1 and go down by 50: "Word1" at y 80, "Word2" at 30 and "Word3"
        // at -20.
        engine::GameObject& word = MakeGroup("Word" + std::to_string(row + 1), fixedPanel.transform(),
                                             {0, 80.0f - 50.0f * static_cast<float>(row), 0});
        MakeLabel("WordLabel", word.transform(), "");
        MakeButton(minus[row].first, word.transform(), "<", script, minus[row].second, {-200, 0, 0});
        MakeButton(plus[row].first, word.transform(), ">", script, plus[row].second, {200, 0, 0});
    }
    // The confirm panel is a sibling of the word panel, not its child, so it has its own tween and
    // can slide in separately below it.
    engine::GameObject& fixedConfirm = SlidePanel("FixedNameConfirmPanel", fixed.transform(), {0, -162, 0});
    engine::GameObject& fixedName = MakeGroup("Name", fixedConfirm.transform());
    // The custom name's confirm panel has a "Name" and "NameLabel" pair with the same names, so a
    // search by name has to start from the right panel.
    MakeLabel("NameLabel", fixedName.transform(), "");
    MakeButton("FixedNameGo", fixedConfirm.transform(), "Go", script, &Script::FixedNameGOButtonPressed, {250, 0, 0});
    // Placed under the group and not the sliding panel, so the button stays put while the words
    // move. The script also gets a reference to it, which the matching "Back to names" button
    // below does not need.
    auto& customButton = MakeButton("CustomName", fixed.transform(), "Type a name", script, &Script::CustomNameButtonPressed,
                                    {0, -250, 0});
    script.fixedNameGuiGroup = RefTo(fixed);
    script.fixedNamePanel = RefTo(fixedPanel);
    script.fixedNameConfirmPanel = RefTo(fixedConfirm);
    script.customNameButton = RefTo(customButton.gameObject());

    engine::GameObject& custom = MakeGroup("CustomNameGroup", uiRoot.transform());
    engine::GameObject& customPanel = SlidePanel("CustomNamePanel", custom.transform(), {0, -28, 0});
    auto& input = MakeInput("CustomNameInput", customPanel.transform());
    input.placeholder = "Your name";
    // The script hears of changes while the player is typing, before "Go" is pressed.
    input.onChange.Add(script, &Script::UpdateCustomName);
    engine::GameObject& customConfirm = SlidePanel("CustomNameConfirmPanel", custom.transform(), {0, -162, 0});
    engine::GameObject& customName = MakeGroup("Name", customConfirm.transform());
    MakeLabel("NameLabel", customName.transform(), "");
    MakeButton("CustomNameGo", customConfirm.transform(), "Go", script, &Script::CustomNameGOButtonPressed, {250, 0, 0});
    MakeButton("FixedName", custom.transform(), "Back to names", script, &Script::FixedNameButtonPressed, {0, -250, 0});
    script.customNameGuiGroup = RefTo(custom);
    script.customNamePanel = RefTo(customPanel);
    script.customNameConfirmPanel = RefTo(customConfirm);
    script.customNameInput = engine::Ref<engine::ui::UIInputField>(&input);

    // A typed name that is refused (empty, too long, special characters) says why here.
    AddInfoToasts(uiRoot, screen);
}

}
