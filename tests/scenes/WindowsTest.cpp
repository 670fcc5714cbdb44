#include "scenes/GameScenes.h"
#include "scenes/PlayScaffold.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/TestGame.h"

#include "mainscene/shell/QuestAchievedNotice.h"
#include "online/feedback/RateUsPanel.h"
#include "ui/UIFramework.h"
#include "ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWorldCover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

namespace windowstest {

using engine::GameObject;

struct Profile {
    const char* name;
    std::function<void(engine::Runtime&)> store;
};

std::ostream& operator<<(std::ostream& out, const Profile& profile) { return out << profile.name; }

// A close: a button whose name says so ("CloseMenu", "FarmCloseButton", "RateUsClose"), which a
// close-up ("CloseUpButton", the map's way to the follow view) is not.
bool IsClose(const GameObject& button) {
    std::string name = button.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("close") != std::string::npos && name.find("closeup") == std::string::npos;
}

// Whether the button stands in a window: under a cover that is a window or a part of one.
bool InAWindow(const GameObject& button) {
    for (const engine::Transform* at = &button.transform(); at; at = at->parent())
        if (const auto* cover = at->gameObject().GetComponent<engine::ui::UIWorldCover>())
            if (dynamic_cast<const QuillmoorGames::Stallwend::Window*>(&cover->window())) return true;
    return false;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* at = object.transform().parent(); at; at = at->parent())
        path = at->gameObject().name + "/" + path;
    return path;
}

class Windows : public ::testing::TestWithParam<Profile> {
protected:
    // The closes under the object, inactive ones included, that stand in no window.
    void Collect(const std::string& where, const GameObject& root) {
        for (const auto* button : root.GetComponentsInChildren<engine::ui::UIButton>(true))
            if (IsClose(button->gameObject()) && !InAWindow(button->gameObject()))
                bare.insert(where + ": " + PathOf(button->gameObject()));
    }
    test::TestGame game;
    std::set<std::string> bare;
};

// Adding a window is its builder's line with its cover and one open call: every panel of both
// play scenes that has a close, and every window a template makes (the dialogs, the quest notice,
// the rating panel), stands in a window, so that the window manager keeps it one at a time and
// the view comes back when it closes.
TEST_P(Windows, EveryPanelWithACloseIsAWindow) {
    engine::Runtime& rt = game.runtime();
    ASSERT_TRUE(stallwend::scenes::LoadGameContent(rt));
    GetParam().store(rt);
    auto& client = rt.Single<engine::net::Client>();
    ASSERT_TRUE(client.SetOfflineMode(true));
    for (const char* scene : {"MainScene", "RacingScene"}) {
        SCOPED_TRACE(scene);
        if (client.InRoom()) client.LeaveRoom();
        ASSERT_TRUE(client.CreateRoom(std::string(scene) == "MainScene" ? "MAIN 000001 Offline" : "RACE 000001 Solo"));
        ASSERT_TRUE(game.LoadScene(scene));
        game.RunFor(2);
        GameObject* uiRoot = GameObject::Find(stallwend::scenes::kUIRootName);
        ASSERT_NE(uiRoot, nullptr);
        Collect(scene, *uiRoot);
        const std::vector<std::string> templates = {QuillmoorGames::Stallwend::UIFramework::DIALOG_TEMPLATES[0],
                                                    QuillmoorGames::Stallwend::UIFramework::DIALOG_TEMPLATES[1],
                                                    QuillmoorGames::Stallwend::UIFramework::DIALOG_TEMPLATES[2],
                                                    QuillmoorGames::Stallwend::MainScene::QuestAchievedNotice::TEMPLATE,
                                                    QuillmoorGames::Stallwend::RateUsPanel::TEMPLATE};
        for (const std::string& name : templates) {
            GameObject* made = rt.GetTemplates().Instantiate(name, &uiRoot->transform());
            ASSERT_NE(made, nullptr) << name;
            Collect(std::string(scene) + " template " + name, *made);
        }
    }
    EXPECT_THAT(bare, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, Windows,
                         ::testing::Values(Profile{"FirstLaunch", [](engine::Runtime&) {}},
                                           Profile{"Returning",
                                                   [](engine::Runtime& rt) {
                                                       test::StoreReturningPlayer(rt);
                                                       test::StoreSettledOnTheMap(rt);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}
