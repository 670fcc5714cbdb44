/*
 * Checks how a store of int, float and string values behaves to its callers and what it leaves on
 * disk. The first tests run twice through one fixture, once in memory and once on a database file,
 * and expect the same answers except where durability itself is asked about. The later ones need
 * the file: they write through one store, destroy it to close it, and open the same folder again,
 * so that what they read can only have come from disk.
 */
#include "engine/prefs/PlainStore.h"

#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::prefs {
namespace {

using testing::TempFolder;
using ::testing::HasSubstr;

// Every behaviour of the plain store holds for both backends.
class PlainStoreBackends : public testing::WithRuntime, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter picks the backend: false is the memory store, true the one in the folder.
    bool Durable() const { return GetParam(); }
    // Can be called again within a test: the durable backend then reopens the same folder, while
    // the memory one starts empty.
    std::unique_ptr<PlainStore> Make() { return Durable() ? PlainStore::Open(folder.Path()) : PlainStore::InMemory(); }

    // Declared before the store because members are initialized in order and destroyed in reverse:
    // Make() needs the folder's path, and the store must close before its folder goes.
    TempFolder folder;
    std::unique_ptr<PlainStore> store = Make();
};

INSTANTIATE_TEST_SUITE_P(Prefs, PlainStoreBackends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Durable" : "Memory"; });

TEST_P(PlainStoreBackends, AbsentKeyReadsTheGivenDefault) {
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->IsDurable(), Durable());
}

// Setting a key replaces its value and its type together. A getter of another type converts
// nothing: after the string "5", GetInt gives the default -1, not 5.
TEST_P(PlainStoreBackends, KeyHoldsOneTypedValueAndOtherTypesReadTheDefault) {
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k", -1), 5);
    EXPECT_EQ(store->GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(store->GetString("k", "d"), "d");

    store->SetString("k", "5");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "5");

    store->SetFloat("k", 5.f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k"), 5.f);
    EXPECT_EQ(store->Find("k"), (PrefValue{5.f}));
}

TEST_P(PlainStoreBackends, DeleteKeyAndDeleteAllRemoveKeys) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.f);
    store->DeleteKey("b");
    // Deleting a key that was never set does nothing, and the same holds for an absent key within
    // a list, as "missing" below.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    store->DeleteKeys({"a", "missing"});
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"c"}));
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    // The default 9 comes back, not the 3 set earlier, so the value went along with the key.
    EXPECT_EQ(store->GetFloat("c", 9.f), 9.f);
}

TEST_P(PlainStoreBackends, KeysAreSortedAndListShowsTypeAndValue) {
    store->SetString("Mode", "Game");
    store->SetInt("gamemode", 2);
    store->SetFloat("Volume", 0.1f);
    // The order is by byte value, not alphabetical without regard to case: capitals come before
    // small letters, so "Volume" precedes "gamemode".
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Mode", "Volume", "gamemode"}));
    EXPECT_EQ(store->List(), (std::vector<PrefEntry>{{"plain", "Mode", "string", "Game"},
                                                     {"plain", "Volume", "float", "0.1"},
                                                     {"plain", "gamemode", "int", "2"}}));
}

TEST_P(PlainStoreBackends, ChangesAreKeptAcrossReopenOnlyWhenDurable) {
    store->SetInt("Horseshoes", 4000);
    store->Save();
    // The old store is destroyed before Make() runs; assigning directly would open the second
    // store while the first still held the file.
    store.reset();
    store = Make();
    EXPECT_EQ(store->HasKey("Horseshoes"), Durable());
}

// Values at the edges of each type, and keys and strings with any bytes.
TEST(PlainStoreFile, EveryValueComesBackExactlyAfterReopen) {
    TempFolder folder;
    // Strings with a nul inside are built with an explicit length, since a bare literal would end
    // at the nul. The unicode literal is split after \xbc because the f that follows would be read
    // as another hex digit.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int max", PrefValue{INT_MAX}},
        {"int min", PrefValue{INT_MIN}},
        {"zero", PrefValue{0}},
        {"tenth", PrefValue{0.1f}},
        {"negative zero", PrefValue{-0.0f}},
        {"largest", PrefValue{std::numeric_limits<float>::max()}},
        {"subnormal", PrefValue{std::numeric_limits<float>::denorm_min()}},
        {"infinity", PrefValue{std::numeric_limits<float>::infinity()}},
        {"minus infinity", PrefValue{-std::numeric_limits<float>::infinity()}},
        {"empty", PrefValue{std::string()}},
        {"nul inside", PrefValue{std::string("a\0b", 3)}},
        {"unicode", PrefValue{std::string("H\xc3\xbc" "ft \xf0\x9f\x90\xb4 \xe9\xa6\xac")}},
        {"not utf-8", PrefValue{std::string("\xff\xfe\x80", 3)}},
        {"long", PrefValue{std::string(100000, 'x')}},
        {"", PrefValue{1}},
        {std::string("key\0with nul", 12), PrefValue{2}},
        {"\xf0\x9f\x90\xb4 key", PrefValue{3}},
    };
    {
        Runtime runtime;
        Runtime::Scope scope(runtime);
        auto store = PlainStore::Open(folder.Path());
        for (const auto& [key, value] : cases) {
            if (value.Type() == PrefType::Int) store->SetInt(key, std::get<int>(value.data));
            if (value.Type() == PrefType::Float) store->SetFloat(key, std::get<float>(value.data));
            if (value.Type() == PrefType::String) store->SetString(key, std::get<std::string>(value.data));
        }
    }
    auto store = PlainStore::Open(folder.Path());
    EXPECT_TRUE(store->OpenMessages().empty());
    // The keys all differ, so equal counts mean that none was dropped, merged with another or cut
    // at its nul.
    EXPECT_EQ(store->Keys().size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        const auto found = store->Find(key);
        ASSERT_TRUE(found.has_value());
        ASSERT_EQ(found->Type(), value.Type());
        if (value.Type() == PrefType::Float) {
            const float want = std::get<float>(value.data), got = std::get<float>(found->data);
            // Compares the bits, since == holds 0.0 and -0.0 equal and would miss a lost sign.
            EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << got;
        } else {
            EXPECT_EQ(*found, value);
        }
    }
}

TEST(PlainStoreFile, NotANumberComesBackAsNotANumber) {
    TempFolder folder;
    // The temporary store is destroyed at the end of the statement, so the file is closed before
    // the next line opens it.
    PlainStore::Open(folder.Path())->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so this asks only whether the value is still a NaN, not
    // whether its bits are the same.
    EXPECT_TRUE(std::isnan(PlainStore::Open(folder.Path())->GetFloat("nan")));
}

TEST(PlainStoreFile, DeletesReachTheFile) {
    TempFolder folder;
    {
        auto store = PlainStore::Open(folder.Path());
        for (const char* key : {"a", "b", "c", "d"}) store->SetInt(key, 1);
        store->DeleteKey("a");
        store->DeleteKeys({"b", "c"});
    }
    EXPECT_EQ(PlainStore::Open(folder.Path())->Keys(), (std::vector<std::string>{"d"}));
    // Deletes through a store of its own, so the next line sees an empty list only if the deletion
    // reached the file.
    PlainStore::Open(folder.Path())->DeleteAll();
    EXPECT_TRUE(PlainStore::Open(folder.Path())->Keys().empty());
}

TEST(PlainStoreFile, PowerLossModeKeepsChangesToo) {
    TempFolder folder;
    PlainStore::Open(folder.Path(), Durability::PowerLoss)->SetString("Mode", "Story");
    EXPECT_EQ(PlainStore::Open(folder.Path(), Durability::PowerLoss)->GetString("Mode"), "Story");
}

TEST(PlainStoreFile, RowThatDoesNotReadIsSkippedWithAMessageAndOthersStay) {
    TempFolder folder;
    PlainStore::Open(folder.Path())->SetInt("good", 1);
    const auto file = folder / PlainStore::FileName;
    // Three ways for a row not to read: a type number that is none of the store's, text where an
    // int belongs, and 3000000000, which is above INT_MAX (2147483647).
    testing::EditDatabase(file, "INSERT INTO prefs VALUES ('bad type', 9, 1);"
                                "INSERT INTO prefs VALUES ('int as text', 0, 'x');"
                                "INSERT INTO prefs VALUES ('too big', 0, 3000000000);");
    // Made current before the open so that the messages logged during it can be looked up in this
    // runtime's log below.
    Runtime runtime;
    Runtime::Scope scope(runtime);
    auto store = PlainStore::Open(folder.Path());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good"}));
    ASSERT_EQ(store->OpenMessages().size(), 3u);
    for (const auto& line : store->OpenMessages()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_THAT(line.text, HasSubstr(file.string()));
    }
    EXPECT_TRUE(runtime.Logs().Contains("skipped the value of \"bad type\""));

    // Deleting the key removes the row that could not be read.
    store->DeleteKey("bad type");
    // Skipped rows don't show in Keys(), so their removal is proved by the reopen, which would
    // warn again about any still in the file.
    store->DeleteKeys({"int as text", "too big"});
    store.reset();
    EXPECT_TRUE(PlainStore::Open(folder.Path())->OpenMessages().empty());
}

}
}
