/*
 * Drives the command front end inside the test process and checks both the text it writes and the
 * effect on the running game. The usual path is to register a scene built in code, boot it by
 * name, pass command lines to Execute, then search the output stream. Probe components placed in
 * some scenes record taps, touches or the quit call as the frames run, and the test reads them
 * back afterwards. Registering has to come before booting, and a Runtime::Scope has to be open
 * before a test body uses lookups that name no runtime. The two sets of commands, in the help text
 * and in the README, are compared at the end.
 */
#include "app/Frontend.h"
#include "app/ScriptFile.h"
#include "tests/support/SourceRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/prefs/PlainStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/device/UnbiasedClock.h"
#include "engine/text/DateText.h"
#include "core/time/TimeDelay.h"
#include "core/time/TimeProvider.h"
#include "horses/bodies/HorseBody.h"
#include "mainscene/map/TapRay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITouchHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <cmath>

namespace {

namespace fs = std::filesystem;

// Owns what a front end needs from outside: its options, its data folder and its output stream. A
// test makes its Frontend as a local, so the front end is gone before TearDown deletes the folder,
// and the stream outlives it.
class FrontendInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side out of each
        // other's stores.
        data = fs::temp_directory_path() / ("stallwend-frontend-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could still be here. Removing
        // a path that does not exist is no error.
        fs::remove_all(data);
        options.dataDir = data.string();
        // A fixed seed, so that a run does not differ from the last by its random numbers.
        options.seed = 9;
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    stallwend::app::Options options;
    std::ostringstream out;
};

// A field with a camera looking down +z at a horse in front of it and a barn behind it.
void BuildField(engine::Scene&) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::render::Camera>();
    engine::GameObject& horse = engine::GameObject::Create("Horse");
    horse.transform().SetPosition({0, 0, 10});
    horse.AddComponent<engine::render::MeshRenderer>();
    engine::GameObject& barn = engine::GameObject::Create("Barn");
    // The camera keeps its default place between the two objects, so z 10 is ahead of it and z -10
    // is behind.
    barn.transform().SetPosition({0, 0, -10});
    barn.AddComponent<engine::render::MeshRenderer>();
}

// Covers the world line of the screen command: an object with a mesh in front of the main camera
// is listed, one behind it is not.
TEST_F(FrontendInProcess, ScreenListsWhatTheMainCameraSees) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Field", BuildField);
    frontend.Boot("Field");
    ASSERT_EQ(frontend.runtime().GetSceneManager().GetActiveScene().name, "Field");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("scene: Field"), std::string::npos) << screen;
    EXPECT_NE(screen.find("world (Main Camera): Horse"), std::string::npos) << screen;
    // Searches the whole output, so the barn's name may not turn up in another line either.
    EXPECT_EQ(screen.find("Barn"), std::string::npos) << "the barn is behind the camera\n" << screen;
}

// What falls through the UI, with the frame it came in and the finger the input had then.
class WorldTaps : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    std::vector<std::string> heard;
    // Presses that no UI element takes are sent to this object, so it needs no collider of its
    // own.
    void Start() override { engine::ui::UIEvents::Current().SetFallThrough(&gameObject()); }
    void OnPress(bool pressed) override { Note(pressed ? "down" : "up"); }
    void OnClick() override { Note("click"); }

private:
    // Builds one line per event, such as "down frame 1 finger at 640,360", so a test can compare
    // event, frame and position in a single string.
    void Note(const char* what) {
        const auto& input = engine::input::Input::Current();
        std::string line = std::string(what) + " frame " + std::to_string(engine::Time::Current().frameCount());
        // GetTouch(0) needs a finger to exist. Without one the line stops after the frame number,
        // and a comparison that expects a position fails.
        if (input.touchCount() > 0)
            line += " finger at " + std::to_string(std::lround(input.GetTouch(0).position.x)) + "," +
                    std::to_string(std::lround(input.GetTouch(0).position.y));
        heard.push_back(line);
    }
};

// The first finger of every frame, with its phase and position.
class TouchTrail : public engine::Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        const auto& input = engine::input::Input::Current();
        // Frames without a finger add nothing, so the size of the list is the number of frames the
        // finger was present.
        if (input.touchCount() == 0) return;
        const engine::input::Touch touch = input.GetTouch(0);
        // Indexed by the numeric value of the phase, so the names have to stand in the order of
        // the enum's values.
        static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
        seen.push_back(std::string(kPhases[static_cast<int>(touch.phase)]) + " " +
                       std::to_string(std::lround(touch.position.x)) + "," + std::to_string(std::lround(touch.position.y)));
    }
};

// The main camera looking down +z, and a UI root with its camera, through which taps fall to the world.
void MakeCameraAndUIRoot() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::render::Camera>();
    // Built without a collider under it, so nothing in this UI can take a tap before the world
    // does.
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    root.AddComponent<engine::ui::UICamera>();
}

// A horse model (its body on the root, its mesh and wings below) straight ahead of the camera
// and a fence to the right, with a receiver of the taps on the world.
void BuildPaddock(engine::Scene&) {
    MakeCameraAndUIRoot();
    // The body sits on the root and the meshes on its children, so a listing that went by mesh
    // would show two parts instead of one horse.
    engine::GameObject& horse = engine::GameObject::Create("Horse_Clydesdale_MainView(Clone)");
    horse.transform().SetPosition({0, 0, 10});
    horse.AddComponent<QuillmoorGames::Stallwend::HorseBody>();
    for (const char* part : {"horse_geo", "wings_geo"})
        engine::GameObject::Create(part, &horse.transform()).AddComponent<engine::render::MeshRenderer>();
    engine::GameObject& fence = engine::GameObject::Create("Fence");
    // At the horse's depth but 3 units to the side, so the two have different screen points and a
    // tap on one is not a tap on the other.
    fence.transform().SetPosition({3, 0, 10});
    fence.AddComponent<engine::render::MeshRenderer>();
    engine::GameObject::Create("Taps").AddComponent<WorldTaps>();
}

// The world line names a horse by its model, once, with the screen point of what it shows;
// tapworld NAME taps there as a finger: down in one frame, up and a click in the next.
TEST_F(FrontendInProcess, TapworldTapsWhatTheCameraSeesByNameAsAFinger) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Paddock", BuildPaddock);
    frontend.Boot("Paddock");
    ASSERT_TRUE(frontend.Execute("screen"));
    // A named copy is needed: the match results below hold iterators into this string, so it has
    // to stay alive and unchanged while they are read.
    const std::string screen = out.str();
    // The centre of a 1280 by 720 screen is (640, 360), where an object straight ahead shows.
    // Going on directly to the fence proves that the horse is listed once.
    EXPECT_NE(screen.find("world (Main Camera): Horse_Clydesdale_MainView(Clone) at (640, 360), Fence at ("),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("horse_geo"), std::string::npos) << screen;
    std::smatch fence;
    // The fence's point is read from the output instead of being written here, so the tap below is
    // held to the very point the screen command printed.
    ASSERT_TRUE(std::regex_search(screen, fence, std::regex(R"(Fence at \((-?[0-9]+), (-?[0-9]+)\))")));

    ASSERT_TRUE(frontend.Execute("tapworld Fence"));
    // FindObjectOfType is given no runtime, so the scope has to be open first to make this front
    // end's runtime the current one.
    engine::Runtime::Scope scope(frontend.runtime());
    auto* taps = engine::Object::FindObjectOfType<WorldTaps>();
    const std::string at = " finger at " + fence[1].str() + "," + fence[2].str();
    // Read after the command has run its two frames, so this is the frame of the lift and the
    // click, and the press came one frame earlier.
    const long frame = frontend.runtime().GetTime().frameCount();
    EXPECT_EQ(taps->heard, (std::vector<std::string>{"down frame " + std::to_string(frame - 1) + at,
                                                     "up frame " + std::to_string(frame) + at,
                                                     "click frame " + std::to_string(frame) + at}));
    // Empties the stream so that the next search can only find text written from here on.
    out.str("");
    EXPECT_FALSE(frontend.Execute("tapworld Barn"));
    EXPECT_NE(out.str().find("error: nothing named 'Barn' is in view; the world line lists what is"), std::string::npos)
        << out.str();
    EXPECT_TRUE(frontend.Execute("tapworld 640 360"));
    // Three events from the fence and three from the tap by coordinates. The refused tap on the
    // barn added none, or the count would be higher.
    EXPECT_EQ(taps->heard.size(), 6u);
}

// What the world's tap routing takes first where a tap falls through the UI.
class TakenTaps : public engine::Behaviour, public engine::ui::UITouchHandler {
public:
    std::vector<std::string> taken;
    void Start() override { engine::ui::UIEvents::Current().SetFallThrough(&gameObject()); }
    void OnClick() override {
        // The first hit is read only when there is one and it has a collider. Otherwise "nothing"
        // is recorded, so a tap that met no object still shows up in the comparison.
        const auto hits = QuillmoorGames::Stallwend::MainScene::TapRay::CastAll(100, ~0);
        taken.push_back(hits.empty() || !hits.front().collider ? "nothing" : hits.front().collider->gameObject().name);
    }
};

// Two ponies on one spot straight ahead of the camera, the first made first.
void BuildTwoPoniesOnOneSpot(engine::Scene&) {
    MakeCameraAndUIRoot();
    // The order matters: a plain tap on the shared point is expected to go to the pony made first.
    for (const char* name : {"Ada's pony", "Bea's pony"}) {
        engine::GameObject& pony = engine::GameObject::Create(name);
        pony.transform().SetPosition({0, 0, 10});
        pony.AddComponent<engine::render::MeshRenderer>();
        // The mesh gets the pony into the world line, and the collider is what the tap's ray can
        // hit. The test needs both.
        pony.AddComponent<engine::BoxCollider>();
    }
    engine::GameObject::Create("Taps").AddComponent<TakenTaps>();
}

// tapworld takes a name in double quotes as well as bare, and the named object takes the tap
// though another stands on the same point; a tap at the point itself is a plain finger's, which
// the routing gives to whatever it meets first.
TEST_F(FrontendInProcess, TapworldByNameTapsThatObjectWhereAnotherStandsOnTheSamePoint) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Spot", BuildTwoPoniesOnOneSpot);
    frontend.Boot("Spot");
    ASSERT_TRUE(frontend.Execute("screen"));
    ASSERT_NE(out.str().find("world (Main Camera): Ada's pony at (640, 360), Bea's pony at (640, 360)"), std::string::npos)
        << out.str();
    // One command for each entry expected below, in the same order. The bare form holds a space,
    // so the name has to be read to the end of the line and not just to the next word.
    for (const char* command : {"tapworld \"Bea's pony\"", "tapworld Bea's pony", "tapworld \"Ada's pony\"",
                                "tapworld 640 360"})
        EXPECT_TRUE(frontend.Execute(command)) << command << "\n" << out.str();
    engine::Runtime::Scope scope(frontend.runtime());
    // Bea's pony twice, quoted and bare, shows that the name decides over the order of creation.
    // The last entry is the tap by coordinates, which falls to Ada's.
    EXPECT_EQ(engine::Object::FindObjectOfType<TakenTaps>()->taken,
              (std::vector<std::string>{"Bea's pony", "Bea's pony", "Ada's pony", "Ada's pony"}));
    out.str("");
    EXPECT_FALSE(frontend.Execute("tapworld \"Cal's pony\""));
    EXPECT_NE(out.str().find("error: nothing named 'Cal's pony' is in view"), std::string::npos) << out.str();
}

// The paddock beside a pond that reaches past the screen's right edge: its centre is out of view,
// its near left part in it.
void BuildPaddockByAPond(engine::Scene& scene) {
    // Brings along the main camera, the UI root and the WorldTaps receiver that the pond's test
    // reads.
    BuildPaddock(scene);
    engine::GameObject& pond = engine::GameObject::Create("Pond");
    pond.transform().SetPosition({40, -1, 30});
    // The bounds are centred on the object's own origin, so in the world the same box lies around
    // (40, -1, 30). The test builds that box again by hand, so the two have to change together.
    pond.AddComponent<engine::render::MeshRenderer>().localBounds = engine::Bounds({0, 0, 0}, {40, 0.2f, 40});
}

// An object whose box shows only in part stands where that part shows, and tapworld taps there:
// on the screen, and on the object.
TEST_F(FrontendInProcess, AnObjectPartlyInViewStandsWhereItsPartInViewShows) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Pond", BuildPaddockByAPond);
    frontend.Boot("Pond");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    std::smatch pond;
    ASSERT_TRUE(std::regex_search(screen, pond, std::regex(R"(, Pond at \((-?[0-9]+), (-?[0-9]+)\)\n)"))) << screen;
    const int x = std::stoi(pond[1].str()), y = std::stoi(pond[2].str());
    // Pixels count from 0, so the last ones in view are 1279 across and 719 up.
    EXPECT_TRUE(x >= 0 && x < 1280 && y >= 0 && y < 720) << screen;
    engine::Runtime::Scope scope(frontend.runtime());
    const engine::render::Camera* camera = engine::render::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The pond's box in world space, written out from the position and bounds set in
    // BuildPaddockByAPond.
    const engine::Bounds box({40, -1, 30}, {40, 0.2f, 40});
    // Makes sure the scene still poses the problem: if the centre came into view, a front end that
    // only projected centres would pass too.
    EXPECT_FALSE(camera->Sees(box.center, 0)) << "the pond's centre is out of view";
    // Sends a ray back through the printed whole-number pixel. This also shows that rounding did
    // not move the point off the pond.
    EXPECT_TRUE(box.IntersectRay(camera->ScreenPointToRay(engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0))))
        << "the point is on the pond";

    ASSERT_TRUE(frontend.Execute("tapworld Pond"));
    auto* taps = engine::Object::FindObjectOfType<WorldTaps>();
    ASSERT_FALSE(taps->heard.empty());
    // The click is the last event of a tap and falls in its last frame, so it can be compared with
    // the current frame count.
    EXPECT_EQ(taps->heard.back(), "click frame " + std::to_string(frontend.runtime().GetTime().frameCount()) +
                                      " finger at " + pond[1].str() + "," + pond[2].str());
}

// A menu: a title, a button that counts its taps into the title, and a name field.
void BuildMenu(engine::Scene&) {
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    root.AddComponent<engine::ui::UICamera>();
    auto& title = engine::GameObject::Create("Title", &root.transform()).AddComponent<engine::ui::UILabel>();
    title.SetText("taps: 0");
    engine::GameObject& race = engine::GameObject::Create("Race", &root.transform());
    // Offsets are from the centre of the screen and y points up, so the button is at (640, 260)
    // and the field below, at 150, is at (640, 510).
    race.transform().SetLocalPosition({0, -100, 0});
    race.AddComponent<engine::ui::UISprite>().depth = 2;
    race.AddComponent<engine::ui::UIBoxCollider>();
    // The count lives in the callback itself, which is why the lambda is mutable, and it starts at
    // 0 whenever the scene is built. The title is held by reference and has to last as long as the
    // button can be tapped.
    race.AddComponent<engine::ui::UIButton>().onClick.Add([&title, taps = 0]() mutable {
        title.SetText("taps: " + std::to_string(++taps));
    });
    engine::GameObject::Create("Label", &race.transform()).AddComponent<engine::ui::UILabel>().SetText("Race!");
    engine::GameObject& field = engine::GameObject::Create("Name", &root.transform());
    field.transform().SetLocalPosition({0, 150, 0});
    field.AddComponent<engine::ui::UISprite>().depth = 3;
    field.AddComponent<engine::ui::UIBoxCollider>();
    field.AddComponent<engine::ui::UIInputField>().placeholder = "Your name";
    engine::GameObject::Create("Text", &field.transform()).AddComponent<engine::ui::UILabel>();
}

// Covers the UI commands: tapping a button by name or by its number, and typing into a field that
// a tap has picked first.
TEST_F(FrontendInProcess, CommandsTapButtonsAndTypeIntoFields) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Menu", BuildMenu);
    frontend.Boot("Menu");
    ASSERT_EQ(frontend.runtime().GetSceneManager().GetActiveScene().name, "Menu");
    EXPECT_TRUE(frontend.Execute("tap Race"));
    EXPECT_TRUE(frontend.Execute("tap #1"));
    // The menu has one button, so number 2 names nothing and the command reports failure. The
    // title stays at two taps.
    EXPECT_FALSE(frontend.Execute("tap #2"));
    // Has to come before typing, since the type command names no field. It also shows that
    // tapworld reaches the UI when a UI element lies at the point.
    EXPECT_TRUE(frontend.Execute("tapworld 640 510"));  // the name field, 150 above the centre
    EXPECT_TRUE(frontend.Execute("type Dusty"));
    EXPECT_NE(out.str().find("label Title: taps: 2"), std::string::npos) << "each tap shows the screen after it\n" << out.str();
    out.str("");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    EXPECT_NE(screen.find("label Title: taps: 2"), std::string::npos) << screen;
    // The line joins the number that "tap #1" takes, the object's name and the text of the label
    // below it.
    EXPECT_NE(screen.find("#1 button Race: Race!"), std::string::npos) << screen;
    EXPECT_NE(screen.find("input Name: Dusty"), std::string::npos) << screen;
}

TEST_F(FrontendInProcess, QuitEndsTheRunAndStoresPersistToTheDataFolder) {
    {
        // The block ends this front end's life before the second one opens the same folder, so the
        // value read there can only have come from disk.
        stallwend::app::Frontend frontend(options, out);
        frontend.runtime().GetPrefs().SetInt("Probe", 41);
        EXPECT_TRUE(frontend.Execute("quit"));
        EXPECT_TRUE(frontend.quit());
    }
    stallwend::app::Frontend again(options, out);
    EXPECT_EQ(again.runtime().GetPrefs().GetInt("Probe"), 41);
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

// What the game hears of a run's taps and of its end.
class Listener : public engine::Behaviour {
public:
    // Counts frames with a finger present, not taps: one tap gives 2.
    int touchFrames = 0;
    int quits = 0;
    void Update() override {
        if (engine::input::Input::Current().touchCount() > 0) ++touchFrames;
    }
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(FrontendInProcess, ATappedButtonIsATouchForTheGameAndQuittingIsHeardOnce) {
    stallwend::app::Frontend frontend(options, out);
    // Filled in by the scene builder, which runs during Boot. It is null until then, hence the
    // check after booting.
    Listener* listener = nullptr;
    frontend.runtime().GetSceneManager().Register("Menu", [&listener](engine::Scene& scene) {
        BuildMenu(scene);
        listener = &engine::GameObject::Create("Listener").AddComponent<Listener>();
    });
    frontend.Boot("Menu");
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(frontend.Execute("tap Race"));
    // Runs on past the tap, so a finger that was never lifted would push the count above 2.
    EXPECT_TRUE(frontend.Execute("frames 3"));
    EXPECT_EQ(listener->touchFrames, 2) << "down in one frame, up in the next";
    EXPECT_NE(out.str().find("label Title: taps: 1"), std::string::npos) << "the UI took the tap once\n" << out.str();
    EXPECT_TRUE(frontend.Execute("quit"));
    // A second quit is still accepted as a command, but the game must not hear its end twice.
    EXPECT_TRUE(frontend.Execute("quit"));
    EXPECT_EQ(listener->quits, 1);
}

// Bars and counters whose labels share their generic names.
void BuildBars(engine::Scene&) {
    engine::GameObject& root = engine::GameObject::Create("UI Root");
    root.AddComponent<engine::ui::UIRoot>();
    root.AddComponent<engine::ui::UICamera>();
    // Both bars give their label the same name and the same text, so only the parent's name can
    // tell the two lines apart.
    for (const char* bar : {"EnergyBar", "PlayerXPBar"}) {
        engine::GameObject& object = engine::GameObject::Create(bar, &root.transform());
        engine::GameObject::Create("Fraction", &object.transform()).AddComponent<engine::ui::UILabel>().SetText("3/5");
    }
    engine::GameObject& apple = engine::GameObject::Create("CollectIcon_Apple", &root.transform());
    engine::GameObject::Create("Count", &apple.transform()).AddComponent<engine::ui::UILabel>().SetText("7");
    engine::GameObject::Create("PlayerLevel", &root.transform()).AddComponent<engine::ui::UILabel>().SetText("2");
}

TEST_F(FrontendInProcess, LabelsWithAGenericNameAreNamedWithTheirParent) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Bars", BuildBars);
    frontend.Boot("Bars");
    ASSERT_TRUE(frontend.Execute("screen"));
    const std::string screen = out.str();
    // The leading spaces and the closing line break pin down the whole line, so a longer path or
    // extra text would not match.
    EXPECT_NE(screen.find("  label EnergyBar/Fraction: 3/5\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  label PlayerXPBar/Fraction: 3/5\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  label CollectIcon_Apple/Count: 7\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  label PlayerLevel: 2\n"), std::string::npos) << "a telling name stands alone\n" << screen;
}

TEST_F(FrontendInProcess, FramesAndWaitStepWholeFramesOfASixtiethInARealTimeRun) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Menu", BuildMenu);
    frontend.Boot("Menu");
    const auto& time = frontend.runtime().GetTime();
    ASSERT_TRUE(frontend.Execute("frames 600"));
    // Booting runs no frames, so the count after the command is exactly the 600 asked for.
    EXPECT_EQ(time.frameCount(), 600);
    EXPECT_NEAR(time.time(), 10.0, 1e-9) << "600 frames are 10 s of game time, however fast they ran";
    ASSERT_TRUE(frontend.Execute("wait 0.3"));
    // 0.3 s at 60 frames a second is 18 frames, and 600 + 18 = 618.
    EXPECT_EQ(time.frameCount(), 618);
    EXPECT_NEAR(time.time(), 10.3, 1e-9);
    EXPECT_NE(out.str().find("frame: 618 "), std::string::npos) << out.str();
}

// One stored timer, as the game keeps them: its end as date text, a timer component polling it.
void BuildTimer(engine::Scene&) { engine::GameObject::Create("Timer").AddComponent<QuillmoorGames::Stallwend::MainScene::TimeDelay>(); }

TEST_F(FrontendInProcess, ScriptedRunsMoveTheDeviceClockWithTheFramesSoAStoredTimeComesDue) {
    const fs::path first = fs::temp_directory_path() / ("stallwend-first-" + std::to_string(::getpid()));
    const fs::path second = fs::temp_directory_path() / ("stallwend-second-" + std::to_string(::getpid()));
    std::ofstream(first) << "wait 29\n";
    std::ofstream(second) << "wait 2\n";
    // Has to be set before the front end is made, since it is handed the options then. This is
    // what makes the run a scripted one.
    options.script = first.string();
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Timer", BuildTimer);
    frontend.Boot("Timer");
    engine::Runtime::Scope scope(frontend.runtime());
    using QuillmoorGames::TimeProvider;
    const engine::DateTime start = TimeProvider::Now();
    // The end goes through the store as text and is read back from there, so the test covers the
    // stored form too. It is 30 s ahead, a second away from both the 29 s and the 31 s checks.
    frontend.runtime().GetPrefs().SetString("TimerEnd", engine::DateText::ToStorage(start.AddSeconds(30)));
    auto* timer = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::MainScene::TimeDelay>();
    const auto end = engine::DateText::FromStorage(frontend.runtime().GetPrefs().GetString("TimerEnd"));
    ASSERT_TRUE(end);
    int done = 0;
    timer->Initialise("Stable_Upgrade", *end, 0.5f, nullptr);
    timer->PerformActionWhenTimeElapses([&](const auto&) { ++done; }, {});

    std::string error;
    const auto firstScript = stallwend::app::ScriptFile::Read(first.string(), error);
    const auto secondScript = stallwend::app::ScriptFile::Read(second.string(), error);
    ASSERT_TRUE(firstScript && secondScript) << error;
    // Taken before the scripts so that the last check can show that less than 30 s really passed.
    // Otherwise the timer could have come due by the wall clock alone.
    const auto wallBefore = std::chrono::system_clock::now();
    EXPECT_EQ(frontend.RunScript(*firstScript), 0) << out.str();
    EXPECT_EQ(done, 0) << "29 s of frames: not due yet";
    // 1,740 frames of 1/60 s, summed in floating point, land within a millisecond of 29 s.
    EXPECT_NEAR((TimeProvider::Now() - start).TotalSeconds(), 29.0, 0.01) << "the clock moved with the frames";
    // Continues the same run: 29 s and 2 s make 31 s, past the stored end.
    EXPECT_EQ(frontend.RunScript(*secondScript), 0) << out.str();
    EXPECT_EQ(done, 1) << "31 s of frames: the stored time came due";
    EXPECT_LT(std::chrono::system_clock::now() - wallBefore, std::chrono::seconds(30))
        << "the wall clock did not need to move with it";
    // The scripts lie beside the data folder and not in it, so TearDown does not remove them.
    fs::remove(first);
    fs::remove(second);
}

// A typed wait runs its frames at once; the device clock is the wall clock plus what the waits
// have run ahead, so a stored time comes due after a typed wait as after a scripted one.
TEST_F(FrontendInProcess, TypedWaitsRunTheDeviceClockAheadOfTheWallClockSoAStoredTimeComesDue) {
    stallwend::app::Frontend frontend(options, out);
    frontend.runtime().GetSceneManager().Register("Timer", BuildTimer);
    frontend.Boot("Timer");
    engine::Runtime::Scope scope(frontend.runtime());
    using QuillmoorGames::TimeProvider;
    const engine::DateTime start = TimeProvider::Now();
    auto* timer = engine::Object::FindObjectOfType<QuillmoorGames::Stallwend::MainScene::TimeDelay>();
    int done = 0;
    timer->Initialise("Stable_Upgrade", start.AddSeconds(30), 0.5f, nullptr);
    timer->PerformActionWhenTimeElapses([&](const auto&) { ++done; }, {});
    // Measures the device clock against the wall clock at the moment of the call, in seconds. Real
    // time spent running the test moves both clocks and drops out of the difference.
    const auto ahead = [&] {
        const auto device = frontend.runtime().Single<engine::device::UnbiasedClock>().Now();
        return std::chrono::duration<double>(device - std::chrono::system_clock::now()).count();
    };
    ASSERT_TRUE(frontend.Execute("wait 29"));
    EXPECT_EQ(done, 0) << "29 s of frames: not due yet";
    EXPECT_NEAR(ahead(), 29.0, 0.5) << "the clock ran ahead by the wait";
    // 120 frames are 2 s, so the frames command has to push the clock ahead just as wait does: 29
    // + 2 = 31.
    ASSERT_TRUE(frontend.Execute("frames 120"));
    EXPECT_EQ(done, 1) << "31 s of frames: the stored time came due";
    EXPECT_NEAR(ahead(), 31.0, 0.5);
}

// A world drag is one finger: down at the start, moved in even steps over the drag's frames to
// the end, held still there a frame (nothing is left to glide on) and lifted there.
TEST_F(FrontendInProcess, DragworldMovesOneFingerFromPointToPointOverFrames) {
    stallwend::app::Frontend frontend(options, out);
    TouchTrail* trail = nullptr;
    frontend.runtime().GetSceneManager().Register("Trail", [&trail](engine::Scene&) {
        trail = &engine::GameObject::Create("Trail").AddComponent<TouchTrail>();
    });
    frontend.Boot("Trail");
    ASSERT_NE(trail, nullptr);
    const long before = frontend.runtime().GetTime().frameCount();
    ASSERT_TRUE(frontend.Execute("dragworld 700 300 100 330"));
    const long frames = stallwend::app::Frontend::kWorldDragFrames;
    // The three extra frames are the press at the start, the still frame at the end and the lift.
    EXPECT_EQ(frontend.runtime().GetTime().frameCount() - before, frames + 3);
    ASSERT_EQ(trail->seen.size(), static_cast<std::size_t>(frames + 3)) << "the finger is down in every frame of it";
    EXPECT_EQ(trail->seen.front(), "began 700,300");
    // The first of 30 even steps: 600 pixels left and 30 up make 20 and 1 a step, so 700,300
    // becomes 680,301. The numbers hold only while kWorldDragFrames is 30.
    EXPECT_EQ(trail->seen[1], "moved 680,301");
    // Entry 0 is the press and entries 1 to frames are the moves, so this is the last move,
    // already on the end point.
    EXPECT_EQ(trail->seen[frames], "moved 100,330");
    EXPECT_EQ(trail->seen[frames + 1], "stationary 100,330");
    EXPECT_EQ(trail->seen.back(), "ended 100,330");
    EXPECT_TRUE(frontend.Execute("frames 2"));
    EXPECT_EQ(trail->seen.size(), static_cast<std::size_t>(frames + 3)) << "and then lifted";
}

// The commands of the README's table of commands, by the first word in each row's first cell.
std::set<std::string> ReadmeCommands() {
    // Three steps up from this source file, through app and tests, lead to the root of the source
    // tree, where the README lies.
    std::ifstream in(test::SourceFile("tests/app/FrontendTest.cpp").parent_path().parent_path().parent_path() / "README.md");
    std::set<std::string> names;
    // Takes the lowercase word after the opening backtick, up to a space or the closing backtick:
    // a row that starts with "| `tap NAME`" gives "tap".
    const std::regex row(R"(^\| `([a-z]+)[ `])");
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        // The table begins at exactly this header line and ends at the first empty line, so rows
        // of other tables do not count. A changed header would leave the set empty.
        if (line == "| command | does |") inTable = true;
        else if (line.empty()) inTable = false;
        else if (std::smatch m; inTable && std::regex_search(line, m, row)) names.insert(m[1]);
    }
    return names;
}

TEST_F(FrontendInProcess, HelpAndTheReadmeListTheSameCommands) {
    stallwend::app::Frontend frontend(options, out);
    ASSERT_TRUE(frontend.Execute("help"));
    std::set<std::string> helped;
    std::istringstream lines(out.str());
    // Expects exactly two spaces before the command's word. Lines indented further do not match,
    // so they add no names.
    const std::regex entry(R"(^  ([a-z]+))");
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_search(line, m, entry)) helped.insert(m[1]);
    // Guards the comparison below: if neither pattern matched anything, two empty sets would be
    // equal.
    EXPECT_GE(helped.size(), 12u) << out.str();
    // Compares whole sets, so a command missing on either side fails the test, while order and
    // repeated entries make no difference.
    EXPECT_EQ(ReadmeCommands(), helped);
}

}
