/*
 * Runs the profile steps as groups shown one at a time: a GO handler stores its answer, switches
 * its own group off with MoveOut and slides the next one in with MoveIn. The generated and the
 * typed path share playerNameTemp as the current candidate, and the GO handler of either stores it
 * before StartLoading passes it to the network client and asks the router for the main scene. A
 * panel's end points must be set before MoveIn plays its tweens. Once loading is true, both name
 * GO handlers and the back key handler ignore presses.
 */
#include "core/flow/StartGUICallerScript.h"

#include "core/text/FixedPlayerNames.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/labels/InfoDisplay.h"
#include "core/text/ProfanityCheck.h"
#include "core/labels/ShowTerm.h"
#include "core/flow/TransDDOL.h"
#include "core/labels/TypewriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/net/Client.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/text/Utf8.h"

namespace QuillmoorGames::Stallwend {

namespace {

// Finds a label by its child's position, so the order of a panel's children in the scene matters:
// children 0 to 2 of the fixed name panel hold the three words, child 1 of the age panel the
// answer. Gives null when the panel is unset or too short, which callers must test.
engine::ui::UILabel* LabelUnderChild(const engine::Ref<engine::GameObject>& panel, int child) {
    if (!panel || panel->transform().childCount() <= child) return nullptr;
    return panel->transform().GetChild(child)->gameObject().GetComponentInChildren<engine::ui::UILabel>(true);
}

}

void StartGUICallerScript::Awake() {
    // The fields ending in 2 place the confirm panels, at y -162; the others place the main
    // panels, at y -28. The far points lie 1000 units to either side of the centre.
    farLeft = {-1000, -28, 0};
    center = {0, -28, 0};
    farRight = {1000, -28, 0};
    farLeft2 = {-1000, -162, 0};
    center2 = {0, -162, 0};
    farRight2 = {1000, -162, 0};
    const bool banned = runtime().GetProtectedPrefs().GetInt(CUSTOM_NAME_BAN_KEY, 0) == 1;
    if (banned && customNameButton) customNameButton->SetActive(false);
}

void StartGUICallerScript::Start() {
    Listen(engine::input::Input::Current().KeyWentDown, &StartGUICallerScript::OnKeyWentDown);
    auto& plain = runtime().GetPrefs();
    // An answer given on an earlier visit stands; without one the screen offers 13+.
    if (plain.HasKey(PLAYER_OVER_13_KEY)) isThirteenPlus = runtime().GetArrayPrefs().GetBool(PLAYER_OVER_13_KEY);

    playerNameTemp = runtime().GetProtectedPrefs().GetString(PLAYER_NAME_KEY, "");
    // Start goes on and lays out the language step even then, but loading is already true, so the
    // name GO handlers and the back key handler do nothing.
    if (!playerNameTemp.empty()) StartLoading();

    fixedPlayerNames = GetComponent<FixedPlayerNames>();
    for (auto* group : {&ageGuiGroup, &fixedNameGuiGroup, &customNameGuiGroup, &languageGuiGroup})
        if (*group) (*group)->SetActive(false);
    if (headerLabel) headerLabel->SetActive(false);

    if (fixedPlayerNames) {
        auto& random = engine::Random::Current();
        // These are only starting points; ShowGeneratedName wraps them into range and builds the
        // name once the age step is confirmed.
        i = random.Range(0, static_cast<int>(fixedPlayerNames->fixedNames1.size()));
        j = random.Range(0, static_cast<int>(fixedPlayerNames->fixedNames2.size()));
        k = random.Range(0, static_cast<int>(fixedPlayerNames->fixedNames3.size()));
    }

    MoveIn(languageGuiGroup);
    if (headerLabel) headerLabel->SetActive(true);
    SetHeader("SelectLanguage");
}

void StartGUICallerScript::SetHeader(const std::string& term) {
    if (!headerLabel) return;
    if (term.empty())
        ShowText(*headerLabel, "");
    else
        ShowTerm(*headerLabel, term);
    if (auto* typewriter = headerLabel->GetComponent<TypewriterEffect>()) typewriter->ResetToBeginning();
}

void StartGUICallerScript::LanguageGoButtonPressed() {
    runtime().GetArrayPrefs().SetBool(LANGUAGE_SET_KEY, true);
    SetFromRight(languagePanel, false);
    MoveOut(languageGuiGroup);
    MoveIn(ageGuiGroup);
    SetHeader("SelectAge");
    // A stored "12 or under" is kept; otherwise the age step starts at 13+.
    SetAge(!runtime().GetPrefs().HasKey(PLAYER_OVER_13_KEY) || runtime().GetArrayPrefs().GetBool(PLAYER_OVER_13_KEY));
}

void StartGUICallerScript::ChangeAge() {
    isThirteenPlus = !isThirteenPlus;
    RefreshAgeLabel();
    engine::Log::Info(std::string("Player is over thirteen: ") + (isThirteenPlus ? "True" : "False"));
}

void StartGUICallerScript::SetAge(bool over13) {
    isThirteenPlus = over13;
    RefreshAgeLabel();
}

void StartGUICallerScript::RefreshAgeLabel() {
    if (!agePanel || agePanel->transform().childCount() < 2) return;
    auto* label = LabelUnderChild(agePanel, 1);
    if (!label) return;
    if (isThirteenPlus)
        ShowText(label->gameObject(), "13+");
    else
        ShowTerm(label->gameObject(), "12 or under");
}

void StartGUICallerScript::AgeGoButtonPressed() {
    auto& arrays = runtime().GetArrayPrefs();
    // HasKey tells a stored false apart from no answer at all. With false stored, switching the
    // label to 13+ and pressing GO still writes false, because the member is forced back before
    // the write.
    const bool storedUnder13 = runtime().GetPrefs().HasKey(PLAYER_OVER_13_KEY) && !arrays.GetBool(PLAYER_OVER_13_KEY);
    if (storedUnder13) isThirteenPlus = false;
    arrays.SetBool(PLAYER_OVER_13_KEY, isThirteenPlus);
    // This only hides the button: a 13+ answer does not bring back one that Awake hid for the ban.
    if (!isThirteenPlus && customNameButton) customNameButton->SetActive(false);
    SetFromRight(agePanel, false);
    MoveOut(ageGuiGroup);
    MoveIn(fixedNameGuiGroup);
    SetHeader("SelectName");
    ShowGeneratedName();
}

// Turns the three counters into words and joins them into playerNameTemp, so the name on the
// confirm panel is the one FixedNameGOButtonPressed stores. If a list is empty it returns before
// Wrap, which would divide by zero, and the candidate stays as it was.
void StartGUICallerScript::ShowGeneratedName() {
    if (!fixedPlayerNames || fixedPlayerNames->fixedNames1.empty() || fixedPlayerNames->fixedNames2.empty() ||
        fixedPlayerNames->fixedNames3.empty())
        return;
    i = Wrap(i, fixedPlayerNames->fixedNames1.size());
    j = Wrap(j, fixedPlayerNames->fixedNames2.size());
    k = Wrap(k, fixedPlayerNames->fixedNames3.size());
    const std::string& first = fixedPlayerNames->fixedNames1[static_cast<std::size_t>(i)];
    const std::string& second = fixedPlayerNames->fixedNames2[static_cast<std::size_t>(j)];
    const std::string& third = fixedPlayerNames->fixedNames3[static_cast<std::size_t>(k)];
    const std::string* words[] = {&first, &second, &third};
    for (int row = 0; row < 3; ++row)
        if (auto* label = LabelUnderChild(fixedNamePanel, row)) label->SetText(*words[row]);
    playerNameTemp = FixedPlayerNames::JoinName(first, second, third);
    if (auto* label = LabelUnderChild(fixedNameConfirmPanel, 0)) label->SetText(playerNameTemp);
}

// In C++ the remainder of a negative number is never positive, so n is added and the remainder
// taken again. With 5 words, one step down from 0 gives -1, then -1 + 5 = 4, the last word; one
// step up from 4 gives 5, which becomes 0.
int StartGUICallerScript::Wrap(int value, std::size_t count) {
    const int n = static_cast<int>(count);
    return ((value % n) + n) % n;
}

void StartGUICallerScript::Name1Plus() { ++i; ShowGeneratedName(); }
void StartGUICallerScript::Name1Minus() { --i; ShowGeneratedName(); }
void StartGUICallerScript::Name2Plus() { ++j; ShowGeneratedName(); }
void StartGUICallerScript::Name2Minus() { --j; ShowGeneratedName(); }
void StartGUICallerScript::Name3Plus() { ++k; ShowGeneratedName(); }
void StartGUICallerScript::Name3Minus() { --k; ShowGeneratedName(); }

// Shows the text as typed, neither trimmed nor checked; that waits for CustomNameGOButtonPressed.
// The generated name in playerNameTemp is overwritten until ShowGeneratedName builds it again from
// the counters.
void StartGUICallerScript::ShowCustomCandidate() {
    playerNameTemp = customNameInput ? customNameInput->value() : std::string();
    if (auto* label = LabelUnderChild(customNameConfirmPanel, 0)) label->SetText(playerNameTemp);
}

void StartGUICallerScript::CustomNameButtonPressed() {
    SetFromRight(fixedNamePanel, false);
    SetFromRight(fixedNameConfirmPanel, true);
    SetFromLeft(customNamePanel, false);
    SetFromLeft(customNameConfirmPanel, true);
    ShowCustomCandidate();
    MoveOut(fixedNameGuiGroup);
    MoveIn(customNameGuiGroup);
}

// A refusal of the name typed before no longer answers the name on the screen.
void StartGUICallerScript::UpdateCustomName() {
    DropInfoToast();
    ShowCustomCandidate();
}

// ShowGeneratedName has to run here because playerNameTemp still holds the typed text, which the
// GO button of the offered names would otherwise store.
void StartGUICallerScript::SwitchToGeneratedName() {
    SetFromRight(customNamePanel, false);
    SetFromRight(customNameConfirmPanel, true);
    SetFromLeft(fixedNamePanel, false);
    SetFromLeft(fixedNameConfirmPanel, true);
    ShowGeneratedName();
    MoveOut(customNameGuiGroup);
    MoveIn(fixedNameGuiGroup);
}

void StartGUICallerScript::FixedNameButtonPressed() { SwitchToGeneratedName(); }

// The back key on the typed name goes back to the offered names, as the panel's own button
// does, and so does not end the game; on the other steps it ends the game as everywhere.
void StartGUICallerScript::OnKeyWentDown(const std::string& key) {
    if (key != BACK_KEY || loading || !customNameGuiGroup || !customNameGuiGroup->activeInHierarchy()) return;
    // The key is taken only after the tests above, so on the other steps it is left for its usual
    // handler.
    engine::input::Input::Current().TakeKey(key);
    // No tap moved the selection off the field, which the names' panel leaves behind.
    if (auto* field = customNameInput.Get()) field->SetSelected(false);
    FixedNameButtonPressed();
}

// The name and its flag are stored, and listeners are given the stored age answer, before
// StartLoading leaves for the main scene.
void StartGUICallerScript::FixedNameGOButtonPressed() {
    if (loading) return;
    SetFromRight(fixedNamePanel, false);
    SetFromRight(fixedNameConfirmPanel, true);
    SetHeader("");
    MoveOut(fixedNameGuiGroup);
    runtime().GetProtectedPrefs().SetString(PLAYER_NAME_KEY, playerNameTemp);
    runtime().GetArrayPrefs().SetBool(PLAYER_NAME_SET_KEY, true);
    PlayerPropertiesSet.Raise(runtime().GetArrayPrefs().GetBool(PLAYER_OVER_13_KEY));
    StartLoading();
}

// An empty result means either white space only or too long, so a caller that needs the reason
// must look at the typed text again. If ReplaceWhitespace leaves " Al Bo ", the first letter is at
// 1 and the last at 5, so 5 - 1 + 1 = 5 characters are kept.
std::string StartGUICallerScript::CleanTypedName(const std::string& typed) {
    std::string name = ProfanityCheck::ReplaceWhitespace(typed);
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // The limit counts decoded characters, not bytes: 30 letters of two bytes each take 60 bytes
    // and still pass.
    if (engine::Utf8::Decode(name).size() > static_cast<std::size_t>(MAX_NAME_LENGTH)) return {};
    return name;
}

// The first two checks read the raw text and end in the stored ban, which Awake reads on later
// visits. The last one reads the cleaned name and refuses it without a ban. No name is stored
// until all have passed.
void StartGUICallerScript::CustomNameGOButtonPressed() {
    if (loading) return;
    const std::string typed = customNameInput ? customNameInput->value() : playerNameTemp;
    if (ProfanityCheck::CheckForProfanityHeavy(typed) || ProfanityCheck::CheckForProfanityHidden(typed)) {
        SwitchToGeneratedName();
        if (customNameButton) customNameButton->SetActive(false);
        runtime().GetProtectedPrefs().SetInt(CUSTOM_NAME_BAN_KEY, 1);
        ShowInfoToast(NAME_BANNED_TERM);
        return;
    }
    const std::string name = CleanTypedName(typed);
    if (name.empty()) {
        // The white space test is repeated to pick the message: three spaces give the empty one,
        // 31 letters the too long one.
        ShowInfoToast(ProfanityCheck::ReplaceWhitespace(typed).find_first_not_of(' ') == std::string::npos
                          ? "InfoLabel_NameEmpty"
                          : "InfoLabel_NameTooLong");
        return;
    }
    if (ProfanityCheck::CheckForProfanity_Forgiven(name)) {
        ShowForgivenRefusal(name);
        return;
    }
    playerNameTemp = name;
    SetFromRight(customNamePanel, false);
    SetFromRight(customNameConfirmPanel, true);
    SetHeader("");
    MoveOut(customNameGuiGroup);
    runtime().GetProtectedPrefs().SetString(PLAYER_NAME_KEY, playerNameTemp);
    runtime().GetArrayPrefs().SetBool(PLAYER_NAME_SET_KEY, true);
    StartLoading();
}

// Reads playerNameTemp for the nickname, so the candidate must be final before the call. Nothing
// in this class sets loading back to false.
void StartGUICallerScript::StartLoading() {
    loading = true;
    DropInfoToast();
    engine::net::Client::Current().SetNickName(playerNameTemp);
    if (auto* router = TransDDOL::Instance()) router->LoadMainScene();
}

// The group is switched on before its tweens are collected and played; each one runs between the
// end points last set on it.
void StartGUICallerScript::MoveIn(const engine::Ref<engine::GameObject>& group) {
    if (!group) return;
    group->SetActive(true);
    for (auto* tween : group->GetComponentsInChildren<engine::ui::TweenPosition>()) tween->PlayForward();
}

void StartGUICallerScript::MoveOut(const engine::Ref<engine::GameObject>& group) {
    if (group) group->SetActive(false);
}

// Sets the end points only; MoveIn starts the slide. With confirmPanel false the panel goes from x
// 1000 to 0 at y -28, with true the same way at y -162.
void StartGUICallerScript::SetFromRight(const engine::Ref<engine::GameObject>& panel, bool confirmPanel) {
    if (!panel) return;
    if (auto* tween = panel->GetComponent<engine::ui::TweenPosition>()) {
        tween->from = confirmPanel ? farRight2 : farRight;
        tween->to = confirmPanel ? center2 : center;
    }
}

void StartGUICallerScript::SetFromLeft(const engine::Ref<engine::GameObject>& panel, bool confirmPanel) {
    if (!panel) return;
    if (auto* tween = panel->GetComponent<engine::ui::TweenPosition>()) {
        tween->from = confirmPanel ? farLeft2 : farLeft;
        tween->to = confirmPanel ? center2 : center;
    }
}

void StartGUICallerScript::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("ageGuiGroup", ageGuiGroup).Need("fixedNameGuiGroup", fixedNameGuiGroup)
        .Need("customNameGuiGroup", customNameGuiGroup).Need("languageGuiGroup", languageGuiGroup)
        .Need("languagePanel", languagePanel).Need("agePanel", agePanel).Need("fixedNamePanel", fixedNamePanel)
        .Need("fixedNameConfirmPanel", fixedNameConfirmPanel).Need("customNamePanel", customNamePanel)
        .Need("customNameConfirmPanel", customNameConfirmPanel).Need("customNameButton", customNameButton)
        .Need("headerLabel", headerLabel).Need("customNameInput", customNameInput);
}

}
