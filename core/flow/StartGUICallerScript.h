#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine::ui {
class UIInputField;
}

namespace QuillmoorGames::Stallwend {

class FixedPlayerNames;

// The first-run profile screen: language, age, then a generated or typed player name; then
// on to the main scene. A player who already has a name is sent on at once. The back key on
// the typed name goes back to the offered names.
//
// The age answer is stored only when the player confirms the age step, and a stored
// "12 or under" is never turned back into "13+". A typed name is trimmed and its white space
// collapsed; it must have 1 to 30 characters and pass the same checks as a room name.
class StartGUICallerScript : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_OVER_13_KEY = "PlayerOver13";
    static constexpr const char* LANGUAGE_SET_KEY = "LanguageSet";
    static constexpr const char* PLAYER_NAME_KEY = "PlayerName";
    static constexpr const char* PLAYER_NAME_SET_KEY = "PlayerNameSet";
    static constexpr const char* CUSTOM_NAME_BAN_KEY = "CustomNameBan";
    // A typed name with a bad word: why the screen is back at the offered names, for good.
    static constexpr const char* NAME_BANNED_TERM = "InfoLabel_NameBanned";
    static constexpr int MAX_NAME_LENGTH = 30;
    static constexpr const char* BACK_KEY = "escape";

    std::string playerNameTemp = "Player";
    int i = 0;
    int j = 0;
    int k = 0;
    bool isThirteenPlus = true;

    engine::Ref<engine::GameObject> ageGuiGroup, fixedNameGuiGroup, customNameGuiGroup, languageGuiGroup;
    engine::Ref<engine::GameObject> languagePanel, agePanel, fixedNamePanel, fixedNameConfirmPanel, customNamePanel,
        customNameConfirmPanel;
    engine::Ref<engine::GameObject> customNameButton;
    engine::Ref<engine::GameObject> headerLabel;
    engine::Ref<engine::ui::UIInputField> customNameInput;

    engine::Vector3 farLeft, center, farRight, farLeft2, center2, farRight2;

    engine::Event<bool> PlayerPropertiesSet;

    void LanguageGoButtonPressed();
    void ChangeAge();
    void SetAge(bool over13);
    void AgeGoButtonPressed();
    void Name1Plus();
    void Name1Minus();
    void Name2Plus();
    void Name2Minus();
    void Name3Plus();
    void Name3Minus();
    void CustomNameButtonPressed();
    void UpdateCustomName();
    void FixedNameButtonPressed();
    void FixedNameGOButtonPressed();
    void CustomNameGOButtonPressed();

    // The typed name as it would be stored, or empty when it cannot be taken as it is.
    static std::string CleanTypedName(const std::string& typed);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;

private:
    void SetHeader(const std::string& term);
    void RefreshAgeLabel();
    void ShowGeneratedName();
    void ShowCustomCandidate();
    void OnKeyWentDown(const std::string& key);
    void SwitchToGeneratedName();
    void StartLoading();
    void MoveIn(const engine::Ref<engine::GameObject>& group);
    void MoveOut(const engine::Ref<engine::GameObject>& group);
    void SetFromRight(const engine::Ref<engine::GameObject>& panel, bool confirmPanel);
    void SetFromLeft(const engine::Ref<engine::GameObject>& panel, bool confirmPanel);
    static int Wrap(int value, std::size_t count);

    FixedPlayerNames* fixedPlayerNames = nullptr;
    bool loading = false;
};

}
