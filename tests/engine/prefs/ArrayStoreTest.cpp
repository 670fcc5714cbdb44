#include "engine/prefs/ArrayStore.h"

#include "PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace engine::prefs {
namespace {

class ArrayStoreTest : public testing::WithRuntime {
protected:
    std::unique_ptr<PlainStore> plain = PlainStore::InMemory();
    ArrayStore arrays{*plain};
};

TEST_F(ArrayStoreTest, OnlyTheInt1ReadsTrueAndTheDefaultOnlyWhenAbsent) {
    struct Case {
        const char* name;
        std::function<void(PlainStore&)> store;
        bool readWithFalse;
        bool readWithTrue;
    };
    const Case cases[] = {
        {"absent", [](PlainStore&) {}, false, true},
        {"int 1", [](PlainStore& p) { p.SetInt("flag", 1); }, true, true},
        {"int 0", [](PlainStore& p) { p.SetInt("flag", 0); }, false, false},
        {"int 2", [](PlainStore& p) { p.SetInt("flag", 2); }, false, false},
        {"int -1", [](PlainStore& p) { p.SetInt("flag", -1); }, false, false},
        {"float 1", [](PlainStore& p) { p.SetFloat("flag", 1.f); }, false, false},
        {"string 1", [](PlainStore& p) { p.SetString("flag", "1"); }, false, false},
        {"string true", [](PlainStore& p) { p.SetString("flag", "true"); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plain->DeleteAll();
        c.store(*plain);
        EXPECT_EQ(arrays.GetBool("flag"), c.readWithFalse);
        EXPECT_EQ(arrays.GetBool("flag", true), c.readWithTrue);
    }
}

TEST_F(ArrayStoreTest, SetBoolStoresTheInt1Or0InThePlainStore) {
    arrays.SetBool("LanguageSet", true);
    EXPECT_EQ(plain->Find("LanguageSet"), (PrefValue{1}));
    arrays.SetBool("LanguageSet", false);
    EXPECT_EQ(plain->Find("LanguageSet"), (PrefValue{0}));
    EXPECT_FALSE(arrays.GetBool("LanguageSet", true));
}

TEST_F(ArrayStoreTest, AbsentArrayReadsAsTheDefaultLengthOfTheDefaultValue) {
    EXPECT_EQ(arrays.GetIntArray("StableOccupiedBy", -1, 20), std::vector<int>(20, -1));
    EXPECT_EQ(arrays.GetIntArray("StableOccupiedBy"), std::vector<int>{});
    EXPECT_EQ(arrays.GetIntArray("StableOccupiedBy", 1, -3), std::vector<int>{});
    EXPECT_EQ(arrays.GetFloatArray("f", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(arrays.GetStringArray("HorseNames", "Name Me", 3), (std::vector<std::string>(3, "Name Me")));
    EXPECT_EQ(arrays.GetBoolArray("HorseUnlockData_3_Head", false, 4), std::vector<bool>(4, false));
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(ArrayStoreTest, StoredArrayIsReturnedAsStoredWhateverTheDefaultLength) {
    arrays.SetIntArray("Energy", {5, 6, 7});
    EXPECT_EQ(arrays.GetIntArray("Energy", 0, 20), (std::vector<int>{5, 6, 7}));
    arrays.SetIntArray("Energy", std::vector<int>(25, 9));
    EXPECT_EQ(arrays.GetIntArray("Energy", 0, 20), std::vector<int>(25, 9));
    arrays.SetIntArray("Energy", {});
    EXPECT_EQ(arrays.GetIntArray("Energy", 0, 20), std::vector<int>{});
    EXPECT_TRUE(plain->HasKey("Energy"));
}

TEST_F(ArrayStoreTest, EveryArrayTypeRoundTripsAtItsEdges) {
    const std::vector<int> ints = {INT_MIN, -1, 0, 1, INT_MAX};
    arrays.SetIntArray("ints", ints);
    EXPECT_EQ(arrays.GetIntArray("ints"), ints);

    const std::vector<bool> bools = {true, false, false, true};
    arrays.SetBoolArray("bools", bools);
    EXPECT_EQ(arrays.GetBoolArray("bools"), bools);

    const std::vector<float> floats = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    arrays.SetFloatArray("floats", floats);
    const auto read = arrays.GetFloatArray("floats");
    ASSERT_EQ(read.size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(read[i]));
        else
            EXPECT_EQ(std::memcmp(&floats[i], &read[i], sizeof(float)), 0) << read[i];
    }
}

TEST_F(ArrayStoreTest, StringsWithSeparatorsQuotesAndAnyCharacterRoundTrip) {
    const std::vector<std::string> strings = {
        "", "Name Me", "a,b", "a|b;c:d", "\"quoted\"", "'single'", "back\\slash", "new\nline\ttab",
        std::string("nul\0inside", 10), "H\xc3\xbc" "ft", "\xe9\xa6\xac", "\xf0\x9f\x90\xb4", "[\"not\", \"split\"]",
        "{\"int\":[1]}", "12/18/2026 2:03:27 PM", std::string(5000, ',')};
    arrays.SetStringArray("HorseNames", strings);
    EXPECT_EQ(arrays.GetStringArray("HorseNames"), strings);
}

TEST_F(ArrayStoreTest, StoredTextThatIsNotSuchAnArrayReadsTheDefaultWithALogLine) {
    const std::pair<const char*, std::function<void(PlainStore&)>> cases[] = {
        {"not json", [](PlainStore& p) { p.SetString("Energy", "1,2,3"); }},
        {"truncated", [](PlainStore& p) { p.SetString("Energy", "{\"int\":[1,2"); }},
        {"bare list", [](PlainStore& p) { p.SetString("Energy", "[1,2]"); }},
        {"another type", [](PlainStore& p) { p.SetString("Energy", "{\"string\":[\"1\"]}"); }},
        {"element of another type", [](PlainStore& p) { p.SetString("Energy", "{\"int\":[1,\"2\"]}"); }},
        {"fraction", [](PlainStore& p) { p.SetString("Energy", "{\"int\":[1.5]}"); }},
        {"beyond int", [](PlainStore& p) { p.SetString("Energy", "{\"int\":[3000000000]}"); }},
        {"two members", [](PlainStore& p) { p.SetString("Energy", "{\"int\":[1],\"float\":[1]}"); }},
        {"deep nesting", [](PlainStore& p) { p.SetString("Energy", "{\"int\":" + std::string(10000, '[')); }},
        {"an int", [](PlainStore& p) { p.SetInt("Energy", 1); }},
        {"a float", [](PlainStore& p) { p.SetFloat("Energy", 1.f); }},
    };
    for (const auto& [name, store] : cases) {
        SCOPED_TRACE(name);
        runtime.Logs().Clear();
        store(*plain);
        EXPECT_EQ(arrays.GetIntArray("Energy", 7, 2), (std::vector<int>{7, 7}));
        EXPECT_TRUE(runtime.Logs().Contains("\"Energy\" does not read as an array of ints"));
    }
}

TEST_F(ArrayStoreTest, IntArrayTextIsPlainJson) {
    arrays.SetIntArray("Energy", {INT_MIN, 0, 20});
    EXPECT_EQ(plain->GetString("Energy"), "{\"int\":[-2147483648,0,20]}");
    arrays.SetIntArray("Energy", {});
    EXPECT_EQ(plain->GetString("Energy"), "{\"int\":[]}");
}

TEST_F(ArrayStoreTest, ArrayOfOneTypeReadsAsTheDefaultForAnother) {
    arrays.SetStringArray("names", {"a"});
    EXPECT_EQ(arrays.GetIntArray("names", 0, 1), std::vector<int>{0});
    EXPECT_EQ(arrays.GetBoolArray("names", true, 1), std::vector<bool>{true});
    EXPECT_EQ(arrays.GetStringArray("names"), std::vector<std::string>{"a"});
}

TEST_F(ArrayStoreTest, DescribeShowsTheElementTypeAndElements) {
    arrays.SetIntArray("FoodStorage", {1, 2});
    arrays.SetStringArray("HorseNames", {"Bo", "\"Al\""});
    arrays.SetBoolArray("Unlocks", {true});
    arrays.SetFloatArray("Speeds", {1.5f});
    plain->SetString("Mode", "Game");
    EXPECT_EQ(arrays.Describe("FoodStorage"), (PrefEntry{"array", "FoodStorage", "int[]", "[1,2]"}));
    EXPECT_EQ(arrays.Describe("HorseNames"), (PrefEntry{"array", "HorseNames", "string[]", "[\"Bo\",\"\\\"Al\\\"\"]"}));
    EXPECT_EQ(arrays.Describe("Unlocks"), (PrefEntry{"array", "Unlocks", "bool[]", "[true]"}));
    EXPECT_EQ(arrays.Describe("Speeds"), (PrefEntry{"array", "Speeds", "float[]", "[1.5]"}));
    EXPECT_FALSE(arrays.Describe("Mode").has_value());
    EXPECT_FALSE(arrays.Describe("absent").has_value());
}

TEST(ArrayStoreFile, ArraysAndBoolsAreKeptAcrossReopen) {
    testing::TempFolder folder;
    {
        auto plain = PlainStore::Open(folder.Path());
        ArrayStore arrays(*plain);
        arrays.SetIntArray("HorseXP", std::vector<int>(20, 3));
        arrays.SetStringArray("HorseNames", {"\xf0\x9f\x90\xb4", "a,b"});
        arrays.SetBool("PlayerOver13", true);
    }
    auto plain = PlainStore::Open(folder.Path());
    ArrayStore arrays(*plain);
    EXPECT_EQ(arrays.GetIntArray("HorseXP"), std::vector<int>(20, 3));
    EXPECT_EQ(arrays.GetStringArray("HorseNames"), (std::vector<std::string>{"\xf0\x9f\x90\xb4", "a,b"}));
    EXPECT_TRUE(arrays.GetBool("PlayerOver13"));
}

}
}
