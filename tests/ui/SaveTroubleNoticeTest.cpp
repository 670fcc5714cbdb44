#include "ui/SaveTroubleNotice.h"
#include "ui/UIFramework.h"

#include "tests/support/BootWorld.h"
#include "tests/support/ShownObjects.h"

#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

using namespace QuillmoorGames::Stallwend;
using engine::prefs::WriteTrouble;

namespace {

// Keeps nothing and reports whatever trouble the test gives it, as a disk that stopped
// taking the game's changes would.
class TroubledBackend final : public engine::prefs::PrefsBackend {
public:
    WriteTrouble trouble = WriteTrouble::None;
    int unsaved = 0;
    engine::prefs::CopyProgress copies = engine::prefs::CopyProgress::Done;
    void Put(std::string_view, const engine::prefs::PrefValue&) override {}
    void Write(const engine::prefs::PrefBatch&) override {}
    void Save() override {}
    std::string Where() const override { return "a test disk"; }
    bool Durable() const override { return true; }
    WriteTrouble Trouble() const override { return trouble; }
    int UnsavedChanges() const override { return unsaved; }
    engine::prefs::CopyProgress StepCopy(int) override { return copies; }
};

constexpr const char* InfoPath = "UI Root/Info/InfoBackground/InfoLabel";

class SaveTrouble : public ::testing::Test {
protected:
    SaveTrouble() { SetUpWorld(); }
    // A game over a backend of the test's, not yet booted.
    void SetUpWorld() {
        auto owned = std::make_unique<TroubledBackend>();
        backend = owned.get();
        world = std::make_unique<test::BootWorld>(
            false, 11,
            std::make_shared<engine::prefs::Stores>(
                std::make_unique<engine::prefs::PlainStore>(std::move(owned), engine::prefs::PrefMap{}),
                engine::prefs::DeviceKey::Random()));
        stallwend::scenes::LoadGameContent(world->rt);
    }
    // How many frames of the span show the toast with that text.
    int FramesShowing(const std::string& text, double seconds) {
        int frames = 0;
        for (int i = 0; i < static_cast<int>(seconds / test::BootWorld::kFrame); ++i) {
            world->Frames(1);
            frames += test::ShownText(InfoPath) == text;
        }
        return frames;
    }

    TroubledBackend* backend = nullptr;
    std::unique_ptr<test::BootWorld> world;
};

const std::string Full = "Your progress cannot be saved right now: the disk is full. The game keeps it and saves it "
                         "as soon as there is room.";
const std::string ReadOnly = "Your progress cannot be saved right now: the save folder has become read-only. The "
                             "game keeps it and saves it as soon as it can.";

// Said in the loading scene, whose toast goes with it within a second, it is said again in the
// main scene, for the toast's whole time, and then not again while the trouble lasts; a new
// stretch of trouble after writing worked again is said again, with its own cause.
TEST_F(SaveTrouble, IsSaidOnceOnScreenWithItsCauseAndAgainForANewStretch) {
    engine::Runtime::Scope scope(world->rt);
    backend->trouble = WriteTrouble::DiskFull;
    world->Boot();
    ASSERT_TRUE(world->RunUntilActive("Trans"));
    world->Frames(30);
    EXPECT_EQ(test::ShownText(InfoPath), Full) << "the loading scene has a toast too";
    ASSERT_TRUE(world->RunUntilIn("MainScene", 3.0));
    const int shown = FramesShowing(Full, 20.0);
    EXPECT_GE(shown, static_cast<int>(UIFramework::INFO_SHOW_TIME / test::BootWorld::kFrame) - 30);
    EXPECT_LE(shown, static_cast<int>((UIFramework::INFO_SHOW_TIME + 1.0) / test::BootWorld::kFrame))
        << "said once, not over and over";

    backend->trouble = WriteTrouble::None;
    world->Frames(2);
    backend->trouble = WriteTrouble::ReadOnly;
    EXPECT_GT(FramesShowing(ReadOnly, 6.0), 0);
}

// A save opened read-only and a store in memory only keep nothing from the launch on: said at once,
// in the loading scene, with their own cause.
TEST_F(SaveTrouble, ASaveThatCannotBeWrittenFromTheLaunchIsSaidInTheLoadingScene) {
    const struct {
        WriteTrouble trouble;
        const char* said;
    } cases[] = {
        {WriteTrouble::OpenedReadOnly, "Your progress cannot be saved right now: the save folder is read-only. The game "
                                       "plays on from your saved game, but what you play now is lost when it ends."},
        {WriteTrouble::FileReadOnly, "Your progress cannot be saved right now: your saved game (prefs.sqlite) is "
                                     "read-only. The game plays on from it, but what you play now is lost when it ends."},
        {WriteTrouble::LogReadOnly, "Your progress cannot be saved right now: your saved game's log (prefs.sqlite-wal) "
                                    "is read-only. The game plays on from it, but what you play now is lost when it "
                                    "ends."},
        {WriteTrouble::MemoryOnly, "Your progress cannot be saved right now: there is no data folder the game can write "
                                   "to. What you play now is lost when the game ends."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        SetUpWorld();
        engine::Runtime::Scope scope(world->rt);
        backend->trouble = c.trouble;
        world->Boot();
        ASSERT_TRUE(world->RunUntilActive("Trans"));
        world->Frames(30);
        EXPECT_EQ(test::ShownText(InfoPath), c.said);
    }
}

// What the game could not save when it ended, with the cause; nothing when it saved everything.
TEST_F(SaveTrouble, AtTheGamesEndSaysHowManyChangesWereNotSavedAndWhy) {
    engine::Runtime::Scope scope(world->rt);
    const struct {
        WriteTrouble trouble;
        int unsaved;
        std::optional<std::string> said;
    } cases[] = {
        {WriteTrouble::None, 0, std::nullopt},
        {WriteTrouble::DiskFull, 0, std::nullopt},
        {WriteTrouble::DiskFull, 12, "The game ended with 12 values it could not save: the disk is still full"},
        {WriteTrouble::ReadOnly, 1, "The game ended with 1 value it could not save: the save folder is read-only"},
        {WriteTrouble::OpenedReadOnly, 3, "The game ended with 3 values it could not save: the save folder is read-only"},
        {WriteTrouble::Failing, 2, "The game ended with 2 values it could not save: writing the save failed"},
        {WriteTrouble::MemoryOnly, 40,
         "The game ended with 40 values it could not save: there was no data folder it could write to"},
        {WriteTrouble::FileReadOnly, 4, "The game ended with 4 values it could not save: the saved game is read-only"},
        {WriteTrouble::LogReadOnly, 1,
         "The game ended with 1 value it could not save: the saved game's log is read-only"},
        {WriteTrouble::KeyUnreadable, 5,
         "The game ended with 5 values it could not save: the device key could not be read"},
    };
    for (const auto& c : cases) {
        backend->trouble = c.trouble;
        backend->unsaved = c.unsaved;
        EXPECT_EQ(SaveTroubleNotice::AtGameEnd(world->rt), c.said) << static_cast<int>(c.trouble) << " " << c.unsaved;
    }
}

// A device key that cannot be read keeps the whole save from being written: said at launch.
TEST(SaveTroubleKey, AKeyThatCannotBeReadIsSaidInTheLoadingScene) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stallwend-key-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::shared_ptr<engine::prefs::Stores> stores;
    {
        engine::Runtime scratch;
        engine::Runtime::Scope scope(scratch);
        engine::prefs::Stores::Open(folder)->Plain().SetString("Mode", "Game");
        std::filesystem::remove(folder / engine::prefs::DeviceKey::FileName);
        std::filesystem::create_directory(folder / engine::prefs::DeviceKey::FileName);
        stores = engine::prefs::Stores::Open(folder);
    }
    ASSERT_EQ(stores->Trouble(), WriteTrouble::KeyUnreadable);
    test::BootWorld world(false, 11, stores);
    engine::Runtime::Scope scope(world.rt);
    stallwend::scenes::LoadGameContent(world.rt);
    world.Boot();
    ASSERT_TRUE(world.RunUntilActive("Trans"));
    world.Frames(30);
    EXPECT_EQ(test::ShownText(InfoPath),
              "Your progress cannot be saved right now: the game cannot read its device key (device.key). What you "
              "play now is lost when the game ends.");
    std::filesystem::remove_all(folder);
}

// Changes that are saved while the last good copy of the save cannot be renewed: said once, and
// again only after copies worked and failed anew.
TEST_F(SaveTrouble, ALastGoodCopyThatCannotBeRenewedIsSaidOnce) {
    const std::string said = "Your progress is saved, but its backup copy (prefs.sqlite.bak) can no longer be "
                             "renewed, so a damaged save could only be restored to an older state.";
    engine::Runtime::Scope scope(world->rt);
    backend->copies = engine::prefs::CopyProgress::Failed;
    world->Boot();
    ASSERT_TRUE(world->RunUntilIn("MainScene", 12.0));
    ASSERT_TRUE(world->rt.GetStores().CopyNotRenewed());
    const int shown = FramesShowing(said, 20.0);
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, static_cast<int>((UIFramework::INFO_SHOW_TIME + 1.0) / test::BootWorld::kFrame))
        << "said once, not over and over";
}

}
