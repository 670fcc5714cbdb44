/*
 * Prepares a data folder by writing its stores through a short-lived runtime, then runs the game
 * on it with a script. Prepare or PrepareWithoutHorse comes first, since both set `data`, which
 * the script file and the arguments are built on. The Run overloads write the script, start the
 * game and pass the result through Checked.
 */
#include "tests/support/ScriptFolder.h"

#include "core/labels/MissingTermReport.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

void WriteStores(const fs::path& folder, const std::function<void(engine::Runtime&)>& write) {
    engine::RuntimeOptions options;
    options.stores = engine::prefs::Stores::Open(folder);
    engine::Runtime rt(std::move(options));
    // HorseDataManager::Instance() in StoreReturningPlayer is given no runtime, so the scope has
    // to stand before the writes run.
    engine::Runtime::Scope scope(rt);
    write(rt);
}

void StoreReturningPlayer(engine::Runtime& rt) {
    rt.GetPrefs().SetString("Mode", "Game");
    QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
        0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
}

void StoreSettledOnTheMap(engine::Runtime& rt) {
    rt.GetArrayPrefs().SetBool("KeepMainOffline", true);
    StoreSettled(rt);
}

void StoreSettledOver13(engine::Runtime& rt) {
    StoreSettledOnTheMap(rt);
    rt.GetArrayPrefs().SetBool("PlayerOver13", true);
}

void StoreSettled(engine::Runtime& rt) {
    rt.GetArrayPrefs().SetBool("storyboard_isComplete", true);
    rt.GetProtectedPrefs().SetBool("TutorialIsComplete", true);
    rt.GetProtectedPrefs().SetInt("OffersShownToday", 3);
    // The count of three is stored beside today's date, taken when the stores are written.
    rt.GetProtectedPrefs().SetString("LastShownOffer", engine::DateText::ToStorage(engine::DateTime::Today()));
}

std::vector<int> InFirstSlot(int value) {
    std::vector<int> slots(20, 0);
    slots[0] = value;
    return slots;
}

void ScriptFolder::NewFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // A parameterised test has slashes in its names, which would make nested folders: "Maps/Race"
    // and "Runs/2" give "Maps-Race-Runs-2".
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps two processes running the same test apart, and the removal below clears
    // what an earlier one with the same id left.
    data = fs::temp_directory_path() / ("stallwend-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
}

void ScriptFolder::Prepare(const std::function<void(engine::Runtime&)>& more) {
    NewFolder();
    Store([&](engine::Runtime& rt) {
        // The basic profile is written first, so that `more` can overwrite any of it.
        StoreReturningPlayer(rt);
        if (more) more(rt);
    });
}

void ScriptFolder::PrepareWithoutHorse(const std::function<void(engine::Runtime&)>& more) {
    NewFolder();
    Store([&](engine::Runtime& rt) {
        rt.GetPrefs().SetString("Mode", "Game");
        if (more) more(rt);
    });
}

void ScriptFolder::TearDown() {
    // The path stays empty in a test that made no folder.
    if (!data.empty()) fs::remove_all(data);
}

fs::path ScriptFolder::WriteScript(const std::string& text) const {
    const fs::path path = data / "script.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the game opens it. A second run replaces the first one's script.
    std::ofstream(path) << text;
    return path;
}

std::string ScriptFolder::Args(const fs::path& script) const {
    return "--data-dir " + data.string() + " --seed " + std::to_string(seed) + " --script " + script.string();
}

GameRun ScriptFolder::Run(const std::vector<std::string>& commands) const {
    std::string script;
    for (const auto& command : commands) script += command + "\n";
    return Run(script);
}

GameRun ScriptFolder::Run(const std::string& script, const std::string& more) const {
    // `more` is joined straight onto the script's path, so it must begin with a space.
    return Checked(RunGame(Args(WriteScript(script)) + more));
}

GameRun ScriptFolder::RunMounted(const std::string& setup, const std::string& script) const {
    return Checked(RunGameMounted(setup, Args(WriteScript(script))));
}

GameRun ScriptFolder::Checked(GameRun run) {
    const std::string missing(QuillmoorGames::Stallwend::MissingTermReport::LOG_LINE);
    // Each occurrence adds a failure holding the output from there to its line's end. The failures
    // do not stop the test, and the run is still returned.
    for (std::size_t at = run.err.find(missing); at != std::string::npos; at = run.err.find(missing, at + 1))
        ADD_FAILURE() << run.err.substr(at, run.err.find('\n', at) - at);
    return run;
}

}
