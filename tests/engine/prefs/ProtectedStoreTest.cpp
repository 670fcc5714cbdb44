/*
 * Tests that protected preferences changed outside the game read as their defaults and are
 * reported through Tampered and the log. ProtectedStoreTest works on an in-memory plain store and
 * spoils raw entries through it. ProtectedStoreFile opens Stores on a temporary folder, closes
 * them, changes the database or the device key on disk, and opens them again to see what is told
 * and what is still believed. Both fixtures collect the raised keys in `tampered` and read
 * warnings from the current runtime's log.
 */
#include "engine/prefs/KeyLossNote.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"

#include "PrefsTestSupport.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <regex>
#include <sys/stat.h>

namespace engine::prefs {
namespace {

using testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The members depend on their order: store is built on *plain, and recording subscribes to store
// and fills tampered. Destruction runs backwards, so the subscription goes while the things it
// uses still exist.
class ProtectedStoreTest : public testing::WithRuntime {
protected:
    std::unique_ptr<PlainStore> plain = PlainStore::InMemory();
    ProtectedStore store{*plain, DeviceKey::Random()};
    std::vector<std::string> tampered;
    Subscription recording = store.Tampered.Subscribe([this](const std::string& key) { tampered.push_back(key); });
};

TEST_F(ProtectedStoreTest, ValuesOfEveryTypeRoundTrip) {
    store.SetInt("Gems", INT_MIN);
    // 0.1f has no exact binary form, so comparing for equality shows that no digit is lost on the
    // way through storage.
    store.SetFloat("freerunHighScore", 0.1f);
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetBool("CoinDoubler", true);
    store.SetBool("PlayerIsBanned", false);
    // The explicit length 5 keeps the zero byte in the text, which a plain literal would end at.
    // The colons matter because the stored form separates its own parts with them.
    const std::string text = std::string("a:b:\0", 5) + "\xf0\x9f\x90\xb4" + std::string(3000, 'z');
    store.SetString("PlayerName", text);
    EXPECT_EQ(store.GetInt("Gems"), INT_MIN);
    EXPECT_EQ(store.GetFloat("freerunHighScore"), 0.1f);
    EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_TRUE(store.GetBool("CoinDoubler"));
    // The default is true here, so false can come just from the stored value and not from a read
    // that fell back.
    EXPECT_FALSE(store.GetBool("PlayerIsBanned", true));
    EXPECT_EQ(store.GetString("PlayerName"), text);
    EXPECT_TRUE(tampered.empty());
}

// Reads build what they check in buffers kept from read to read: a short key or value read
// after a long one reads only its own.
TEST_F(ProtectedStoreTest, KeysAndValuesOfEveryLengthReadBackInAnyOrder) {
    const std::size_t lengths[] = {0, 1, 2, 15, 16, 17, 63, 64, 65, 300, 1000};
    for (std::size_t length : lengths) {
        // Key and value lengths run against each other: the empty key gets 1000 letters and "0",
        // the key of 1000 letters gets just "1000". Ending the value in the key's length makes a
        // mix-up of two entries visible.
        store.SetString(std::string(length, 'k'), std::string(1000 - length, 'v') + std::to_string(length));
        store.SetInt(std::string(length, 'n') + "#", static_cast<int>(length));
    }
    // The first pass reads keys growing and values shrinking, the second the other way round, so
    // both a shorter key and a shorter value are read after a longer one.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(lengths); ++i) {
            const std::size_t length = pass == 0 ? lengths[i] : lengths[std::size(lengths) - 1 - i];
            SCOPED_TRACE(length);
            EXPECT_EQ(store.GetString(std::string(length, 'k')), std::string(1000 - length, 'v') + std::to_string(length));
            EXPECT_EQ(store.GetInt(std::string(length, 'n') + "#", -1), static_cast<int>(length));
            EXPECT_TRUE(store.HasKey(std::string(length, 'k')));
            // Ends in "x", which none of the stored keys does, so a match would mean that bytes
            // left from another key were compared.
            EXPECT_FALSE(store.HasKey(std::string(length, 'k') + "k" + "x"));
        }
    }
    EXPECT_TRUE(tampered.empty());
}

TEST_F(ProtectedStoreTest, AbsentKeyAndAnotherTypeReadTheDefaultWithoutTamper) {
    EXPECT_EQ(store.GetInt("OfferTest"), 0);
    EXPECT_EQ(store.GetInt("CurrentStoryIndex", -1), -1);
    EXPECT_FALSE(store.HasKey("OfferTest"));
    // The entry is sound but holds an int. Reading it as another type gives the caller's default
    // and counts as neither tampering nor something to log.
    store.SetInt("GameVersion", 2);
    EXPECT_EQ(store.GetFloat("GameVersion", 1.5f), 1.5f);
    EXPECT_TRUE(store.GetBool("GameVersion", true));
    EXPECT_EQ(store.GetString("GameVersion", "d"), "d");
    EXPECT_TRUE(tampered.empty());
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(ProtectedStoreTest, ValuesLiveInThePlainStoreUnderTheirOwnPrefixBesideTheirRecord) {
    store.SetInt("Gems", 20);
    // The record of keys is an ordinary entry of the plain store, next to the value it vouches
    // for. It comes first because '-' sorts before ':'.
    EXPECT_EQ(plain->Keys(), (std::vector<std::string>{"protected-keys", "protected:Gems"}));
    EXPECT_FALSE(plain->HasKey("Gems"));
    EXPECT_TRUE(store.HasKey("Gems"));
    // The protected store strips its prefix and leaves its own record out of the listing, while
    // IsProtectedKey answers true for both kinds of entry.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Gems"}));
    EXPECT_TRUE(ProtectedStore::IsProtectedKey("protected:Gems"));
    EXPECT_TRUE(ProtectedStore::IsProtectedKey("protected-keys"));
    EXPECT_FALSE(ProtectedStore::IsProtectedKey("Gems"));
}

TEST_F(ProtectedStoreTest, EditedOrMovedValueReadsTheDefaultRaisesTamperedAndWarns) {
    // The stored text is a type letter, a colon, the code in hex digits, another colon and the
    // value. The edits spoil these parts one at a time, then replace the entry as a whole, the
    // last time with an entry of another type.
    const std::pair<const char*, std::function<void(PlainStore&)>> edits[] = {
        {"value changed, code kept",
         [](PlainStore& p) {
             // Gems holds 20, so the last two characters are the value. They become 9999 while the
             // code in front still belongs to 20.
             std::string raw = p.GetString("protected:Gems");
             p.SetString("protected:Gems", raw.substr(0, raw.size() - 2) + "9999");
         }},
        {"type letter changed",
         [](PlainStore& p) {
             std::string raw = p.GetString("protected:Gems");
             raw[0] = 'f';
             p.SetString("protected:Gems", raw);
         }},
        {"code changed",
         [](PlainStore& p) {
             std::string raw = p.GetString("protected:Gems");
             // Position 10 lies inside the code, past the type letter and its colon. Choosing '1'
             // for a '0' and '0' for anything else makes sure that the character really changes.
             raw[10] = raw[10] == '0' ? '1' : '0';
             p.SetString("protected:Gems", raw);
         }},
        {"copied from another key",
         [](PlainStore& p) { p.SetString("protected:Gems", p.GetString("protected:Horseshoes")); }},
        {"garbage", [](PlainStore& p) { p.SetString("protected:Gems", "9999"); }},
        {"empty", [](PlainStore& p) { p.SetString("protected:Gems", ""); }},
        {"truncated",
         [](PlainStore& p) { p.SetString("protected:Gems", p.GetString("protected:Gems").substr(0, 20)); }},
        {"a plain int", [](PlainStore& p) { p.SetInt("protected:Gems", 9999); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Writing Gems again makes it sound after the case before spoiled it, so the cases do not
        // depend on each other.
        store.SetInt("Gems", 20);
        // Same type and same value as Gems, so the entry copied from here differs from a sound one
        // just in the key its code was made for.
        store.SetInt("Horseshoes", 20);
        tampered.clear();
        runtime.Logs().Clear();
        edit(*plain);
        EXPECT_EQ(store.GetInt("Gems", -1), -1);
        EXPECT_THAT(tampered, ElementsAre("Gems"));
        ASSERT_EQ(runtime.Logs().Lines().size(), 1u);
        EXPECT_EQ(runtime.Logs().Lines()[0].level, LogLevel::Warning);
        EXPECT_THAT(runtime.Logs().Lines()[0].text, HasSubstr("\"Gems\" does not match its code"));
        // A spoiled value still counts as held. Neither HasKey nor reading the sound neighbour
        // raises anything, which the second look at tampered confirms.
        EXPECT_TRUE(store.HasKey("Gems"));
        EXPECT_EQ(store.GetInt("Horseshoes"), 20);
        EXPECT_THAT(tampered, ElementsAre("Gems"));
    }
}

// The event follows the reads and the warning follows the stored text: three reads of a spoiled
// value raise three times, but two different edits give two warnings.
TEST_F(ProtectedStoreTest, TamperedValueIsRaisedOnEveryReadButWarnedOnce) {
    store.SetInt("VipPoints", 5);
    plain->SetString("protected:VipPoints", "edited");
    EXPECT_EQ(store.GetInt("VipPoints", 1), 1);
    EXPECT_EQ(store.GetInt("VipPoints", 1), 1);
    EXPECT_EQ(tampered.size(), 2u);
    EXPECT_EQ(runtime.Logs().Lines().size(), 1u);
    plain->SetString("protected:VipPoints", "edited again");
    EXPECT_EQ(store.GetInt("VipPoints", 1), 1);
    EXPECT_EQ(runtime.Logs().Lines().size(), 2u);

    // Writing the key again makes it sound.
    store.SetInt("VipPoints", 6);
    EXPECT_EQ(store.GetInt("VipPoints"), 6);
    EXPECT_EQ(tampered.size(), 3u);
}

// The raw entry is carried over unchanged, code included. The other store has a random key of its
// own, so it reads the default 0.
TEST_F(ProtectedStoreTest, StoreWithAnotherDeviceKeyRejectsTheValues) {
    store.SetInt("Gems", 20);
    auto otherPlain = PlainStore::InMemory();
    ProtectedStore other(*otherPlain, DeviceKey::Random());
    otherPlain->SetString("protected:Gems", plain->GetString("protected:Gems"));
    EXPECT_EQ(other.GetInt("Gems"), 0);
}

TEST_F(ProtectedStoreTest, DeleteAllRemovesOnlyProtectedKeys) {
    store.SetInt("Gems", 20);
    store.SetBool("TutorialIsDirty", true);
    plain->SetString("Mode", "Tutorial");
    store.DeleteKey("Gems");
    EXPECT_FALSE(store.HasKey("Gems"));
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // The record went with the values: once no protected key is left, the plain store holds just
    // what was its own.
    EXPECT_EQ(plain->Keys(), (std::vector<std::string>{"Mode"}));
}

// With the record gone as well, nothing claims that Gems should be there, so this counts as an
// empty store and not as a deletion behind its back. The next write starts a new record.
TEST_F(ProtectedStoreTest, PlainDeleteAllTakesTheProtectedValuesAndTheirRecordWithIt) {
    store.SetInt("Gems", 20);
    plain->DeleteAll();
    EXPECT_FALSE(store.HasKey("Gems"));
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("Horseshoes", 4000);
    EXPECT_EQ(store.GetInt("Horseshoes"), 4000);
    EXPECT_EQ(store.GetInt("Gems", -1), -1);
    EXPECT_TRUE(tampered.empty());
}

// The record of keys catches a value removed or put in behind the store's back, as it
// catches one edited: it reads as its default, raises Tampered and is warned about once.
// A deleted key still counts as held, so no first-run value takes its place.
TEST_F(ProtectedStoreTest, ValueDeletedOrAddedBehindTheStoreReadsTheDefaultAndRaisesTampered) {
    // The name of each case is also the word expected in the warning, so it has to stay "deleted"
    // or "added".
    const std::pair<const char*, std::function<void(PlainStore&)>> edits[] = {
        {"deleted", [](PlainStore& p) { p.DeleteKey("protected:Horseshoes"); }},
        {"added", [](PlainStore& p) { p.SetString("protected:Horseshoes", p.GetString("protected:Gems")); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        store.DeleteAll();
        store.SetInt("Gems", 20);
        // In the other case the key must be unknown to the record, so that the entry copied from
        // Gems is one the store did not write.
        if (std::string(name) == "deleted") store.SetInt("Horseshoes", 100);
        tampered.clear();
        runtime.Logs().Clear();
        edit(*plain);
        EXPECT_TRUE(store.HasKey("Horseshoes"));
        // Read twice on purpose: two reads raise twice, and the log below still holds one line.
        EXPECT_EQ(store.GetInt("Horseshoes", -1), -1);
        EXPECT_EQ(store.GetInt("Horseshoes", -1), -1);
        EXPECT_THAT(tampered, ElementsAre("Horseshoes", "Horseshoes"));
        ASSERT_EQ(runtime.Logs().Lines().size(), 1u);
        EXPECT_EQ(runtime.Logs().Lines()[0].text, "prefs: the protected value of \"Horseshoes\" was " + std::string(name) +
                                                      " outside the game; reading the default");
        EXPECT_EQ(store.GetInt("Gems"), 20);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Gems", "Horseshoes"}));
        // Index 1, since Gems sorts before Horseshoes. The type and value of an entry that cannot
        // be believed are shown as "?" and empty, with the tampered mark set.
        EXPECT_EQ(store.List()[1], (PrefEntry{"protected", "Horseshoes", "?", "", true}));

        // The game writing the key makes it sound again.
        store.SetInt("Horseshoes", 150);
        EXPECT_EQ(store.GetInt("Horseshoes"), 150);
        EXPECT_EQ(tampered.size(), 2u);
    }
}

// The counterpart of a deletion in the database: DeleteKey takes the key out of the record too, so
// the absence is expected and reading it stays silent.
TEST_F(ProtectedStoreTest, DeletingAKeyTheGameWroteIsNoTampering) {
    store.SetInt("Gems", 20);
    store.SetInt("OfferTest", 1);
    store.DeleteKey("OfferTest");
    EXPECT_FALSE(store.HasKey("OfferTest"));
    EXPECT_EQ(store.GetInt("OfferTest", -1), -1);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Gems"}));
    EXPECT_TRUE(tampered.empty());
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(ProtectedStoreTest, KeysAndListDecodeValuesAndMarkTamperingWithoutRaising) {
    store.SetInt("Gems", 20);
    store.SetBool("CoinDoubler", true);
    store.SetFloat("freerunHighScore", 12.5f);
    store.SetString("PlayerName", "Ann");
    store.SetInt("VipPoints", 3);
    plain->SetString("protected:VipPoints", "edited");
    // Keys come in byte order, capitals before small letters, which puts freerunHighScore last.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"CoinDoubler", "Gems", "PlayerName", "VipPoints", "freerunHighScore"}));
    // Values are listed as text, so true reads "1". The spoiled entry is marked in the list, yet
    // listing raises no event, as the last check shows.
    EXPECT_EQ(store.List(), (std::vector<PrefEntry>{{"protected", "CoinDoubler", "bool", "1"},
                                                    {"protected", "Gems", "int", "20"},
                                                    {"protected", "PlayerName", "string", "Ann"},
                                                    {"protected", "VipPoints", "?", "", true},
                                                    {"protected", "freerunHighScore", "float", "12.5"}}));
    EXPECT_TRUE(tampered.empty());
}

// No stores are kept as a member: a test closes them before it touches the files and opens them
// again afterwards, so what it checks has been through the disk.
class ProtectedStoreFile : public testing::WithRuntime {
protected:
    std::filesystem::path KeyFile() const { return folder / DeviceKey::FileName; }
    std::filesystem::path Database() const { return folder / PlainStore::FileName; }

    // A player's stores: four protected values and a plain one.
    void Fill() {
        // The stores close when this function returns, so the database can then be edited from
        // outside.
        auto stores = Stores::Open(folder.Path());
        stores->Plain().SetString("Mode", "Game");
        stores->Protected().SetInt("Horseshoes", 100);
        stores->Protected().SetInt("Gems", 20);
        stores->Protected().SetString("PlayerName", "Ann");
        stores->Protected().SetBool("CoinDoubler", true);
    }

    // Opens the stores again and records what their protected store raises.
    std::unique_ptr<Stores> Reopen() {
        // Cleared before opening, so lines logged while opening are kept for the test. The
        // subscription starts once Open has returned, so tampered holds just what later reads
        // raise.
        tampered.clear();
        runtime.Logs().Clear();
        auto stores = Stores::Open(folder.Path());
        recording = stores->Protected().Tampered.Subscribe([this](const std::string& key) { tampered.push_back(key); });
        return stores;
    }

    TempFolder folder;
    std::vector<std::string> tampered;
    Subscription recording;
};

// A value as the version before the record of keys stored it: its code covers the key's
// length, the key, the type letter and the value, and nothing else.
std::string LegacyValue(const std::string& deviceKey, const std::string& key, char type, const std::string& value) {
    // The key's length comes first to keep the parts apart. Without it, key "A" with type 'b' and
    // value "s1" would give the same bytes as key "Ab" with type 's' and value "1".
    std::string message;
    const auto length = static_cast<std::uint32_t>(key.size());
    // Four bytes, highest first: "Gems" gives 0, 0, 0, 4.
    for (int shift = 24; shift >= 0; shift -= 8) message.push_back(static_cast<char>((length >> shift) & 0xff));
    message += key;
    message.push_back(type);
    message += value;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    HMAC(EVP_sha256(), deviceKey.data(), static_cast<int>(deviceKey.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &digestLength);
    // SHA-256 gives 32 bytes, so the code takes 64 digits and the value starts at position 67 (2 +
    // 64 + 1).
    std::string stored{type, ':'};
    static constexpr char hex[] = "0123456789abcdef";
    for (unsigned int i = 0; i < digestLength; ++i) {
        // High half first: a byte of 0xaf becomes "af".
        stored.push_back(hex[digest[i] >> 4]);
        stored.push_back(hex[digest[i] & 0xf]);
    }
    return stored + ":" + value;
}

TEST_F(ProtectedStoreFile, ValueDeletedOrAddedInTheDatabaseReadsTheDefaultAndRaisesTampered) {
    struct Case {
        const char* name;
        const char* sql;
        const char* key;
    };
    // The added row takes its type and value from Gems, so it looks well formed and just its name
    // is wrong. Each name is again the word expected in the warning.
    const Case cases[] = {
        {"deleted", "DELETE FROM prefs WHERE key = 'protected:Horseshoes'", "Horseshoes"},
        {"added", "INSERT INTO prefs SELECT 'protected:Diamonds', type, value FROM prefs WHERE key = 'protected:Gems'",
         "Diamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the device key along with the database, so a case starts with nothing left over
        // from the one before.
        std::filesystem::remove_all(folder.Path());
        Fill();
        testing::EditDatabase(Database(), c.sql);
        {
            auto stores = Reopen();
            // One missing or extra value is not announced at opening; it shows when the value is
            // read.
            EXPECT_TRUE(stores->OpenMessages().empty());
            EXPECT_TRUE(stores->Protected().HasKey(c.key));
            EXPECT_EQ(stores->Protected().GetInt(c.key, -1), -1);
            EXPECT_THAT(tampered, ElementsAre(c.key));
            EXPECT_TRUE(runtime.Logs().Contains("\"" + std::string(c.key) + "\" was " + c.name + " outside the game"));
            EXPECT_EQ(stores->Protected().GetInt("Gems"), 20);
            EXPECT_EQ(stores->Protected().GetString("PlayerName"), "Ann");
            EXPECT_THAT(tampered, ElementsAre(c.key));
            // Writing through the store repairs the key for good. The scope closes these stores
            // first, so the 7 read below comes from the file.
            stores->Protected().SetInt(c.key, 7);
        }
        auto stores = Reopen();
        EXPECT_EQ(stores->Protected().GetInt(c.key), 7);
        EXPECT_TRUE(tampered.empty());
        EXPECT_TRUE(runtime.Logs().Lines().empty());
    }
}

TEST_F(ProtectedStoreFile, StoreWrittenBeforeTheRecordIsAdoptedWithoutATamperReport) {
    // Opened and closed at once, just to make the device key and a database with its table for the
    // rows below.
    Stores::Open(folder.Path());
    const std::string key = testing::ReadBytes(KeyFile());
    // Builds one row for the INSERT, with a code made from this folder's real key. The values go
    // into the SQL unescaped, so they must not hold a quote.
    const auto row = [&](const std::string& name, char type, const std::string& value) {
        return "('protected:" + name + "', 2, '" + LegacyValue(key, name, type, value) + "')";
    };
    // The last one was edited while the old version ran: it stays tampered.
    std::string edited = LegacyValue(key, "VipPoints", 'i', "5");
    // Turns the value 5 into 9 behind a code made for 5.
    edited.back() = '9';
    testing::EditDatabase(Database(), "INSERT INTO prefs VALUES ('Mode', 2, 'Game'), " + row("Horseshoes", 'i', "100") +
                                          ", " + row("Gems", 'i', "20") + ", " + row("PlayerName", 's', "Ann") + ", " +
                                          row("CoinDoubler", 'b', "1") + ", ('protected:VipPoints', 2, '" + edited +
                                          "')");
    {
        auto stores = Reopen();
        EXPECT_TRUE(stores->OpenMessages().empty());
        // Opening wrote the record that was absent. The next test shows that a record missing
        // beside values of the present form is reported, so its absence alone does not lead to
        // adoption.
        EXPECT_TRUE(stores->Plain().HasKey(std::string(ProtectedStore::RecordKey)));
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 100);
        EXPECT_EQ(stores->Protected().GetInt("Gems"), 20);
        EXPECT_EQ(stores->Protected().GetString("PlayerName"), "Ann");
        EXPECT_TRUE(stores->Protected().GetBool("CoinDoubler"));
        EXPECT_TRUE(tampered.empty());
        EXPECT_EQ(stores->Protected().GetInt("VipPoints", -1), -1);
        // Adoption does not launder an edit: the value is still checked against its old code and
        // fails.
        EXPECT_THAT(tampered, ElementsAre("VipPoints"));
        ASSERT_EQ(runtime.Logs().Lines().size(), 1u);
        EXPECT_THAT(runtime.Logs().Lines()[0].text, HasSubstr("\"VipPoints\" does not match its code"));
    }
    // Adopted, the store is guarded like any other: a deletion is caught.
    testing::EditDatabase(Database(), "DELETE FROM prefs WHERE key = 'protected:Gems'");
    auto stores = Reopen();
    EXPECT_TRUE(stores->OpenMessages().empty());
    EXPECT_EQ(stores->Protected().GetInt("Gems", -1), -1);
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 100);
    EXPECT_THAT(tampered, ElementsAre("Gems"));
}

// Without a record to trust, no one value can be told sound: a deleted value would not be
// missed. Every value held reads as its default, said once, on every later run too, until
// the game writes it again.
TEST_F(ProtectedStoreFile, RecordDeletedOrEditedMakesEveryValueReadItsDefaultSaidOnce) {
    struct Case {
        const char* name;
        const char* sql;
        const char* said;
    };
    // The record writes a held key as '+', its length, ':' and the name. Horseshoes has ten
    // letters, so removing '+10:Horseshoes' hides it from the record, but the record's own code
    // then no longer fits.
    const Case cases[] = {
        {"record deleted with a value",
         "DELETE FROM prefs WHERE key IN ('protected-keys', 'protected:Horseshoes')",
         "is missing (deleted outside the game)"},
        {"record edited to hide a deleted value",
         "UPDATE prefs SET value = replace(value, '+10:Horseshoes', '') WHERE key = 'protected-keys';"
         "DELETE FROM prefs WHERE key = 'protected:Horseshoes'",
         "does not match its code (edited outside the game, or written with another device key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        Fill();
        testing::EditDatabase(Database(), c.sql);
        {
            auto stores = Reopen();
            ASSERT_EQ(stores->OpenMessages().size(), 1u);
            const LogLine& line = stores->OpenMessages()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            // Fill wrote four values and both cases delete Horseshoes, so three are left to count.
            EXPECT_EQ(line.text, "prefs: the record of protected keys in " + Database().string() + " " + c.said +
                                     ", so no protected value can be trusted: the 3 protected values read as their "
                                     "defaults until the game writes them again");
            EXPECT_EQ(stores->Protected().GetInt("Gems", -1), -1);
            EXPECT_EQ(stores->Protected().GetString("PlayerName", "d"), "d");
            EXPECT_FALSE(stores->Protected().GetBool("CoinDoubler"));
            EXPECT_THAT(tampered, ElementsAre("Gems", "PlayerName", "CoinDoubler"));
            // The line logged at opening stands for the three reads too: they raise Tampered
            // without adding warnings.
            EXPECT_EQ(runtime.Logs().Lines().size(), 1u);
            EXPECT_TRUE(stores->Protected().HasKey("Gems"));
            EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::RecordUntrusted) << "for the player";
            stores->Protected().SetInt("Gems", 30);
        }
        auto stores = Reopen();
        EXPECT_TRUE(stores->OpenMessages().empty());
        // PlayerName was not written again, so it still reads its default and raises Tampered
        // below. The loss has been told, though, so this opening adds no message and reports no
        // reset.
        EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::None) << "nothing left to reset";
        EXPECT_EQ(stores->Protected().GetInt("Gems"), 30);
        EXPECT_EQ(stores->Protected().GetString("PlayerName", "d"), "d");
        EXPECT_THAT(tampered, ElementsAre("PlayerName"));
        EXPECT_TRUE(runtime.Logs().Lines().empty());
    }
}

TEST_F(ProtectedStoreFile, MissingDeviceKeyIsSaidOnceNamingTheCauseAndEveryValueReadsItsDefault) {
    Fill();
    const std::string oldKey = testing::ReadBytes(KeyFile());
    // The database stays untouched, with its values and record coded under a key that no longer
    // exists.
    std::filesystem::remove(KeyFile());
    {
        auto stores = Reopen();
        ASSERT_EQ(stores->OpenMessages().size(), 1u);
        EXPECT_EQ(stores->OpenMessages()[0].level, LogLevel::Warning);
        EXPECT_EQ(stores->OpenMessages()[0].text,
                  "prefs: the device key " + KeyFile().string() + " is missing, so the 4 protected values in " +
                      Database().string() +
                      " cannot be verified and read as their defaults until the game writes them again; made a new "
                      "key");
        const std::string newKey = testing::ReadBytes(KeyFile());
        EXPECT_EQ(newKey.size(), DeviceKey::Size);
        EXPECT_NE(newKey, oldKey);
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes", -1), -1);
        EXPECT_EQ(stores->Protected().GetInt("Gems", -1), -1);
        EXPECT_EQ(stores->Protected().GetString("PlayerName"), "");
        EXPECT_FALSE(stores->Protected().GetBool("CoinDoubler"));
        // One for each of the four reads, although the log holds a single line.
        EXPECT_EQ(tampered.size(), 4u);
        EXPECT_EQ(runtime.Logs().Lines().size(), 1u) << "said once, not once per value";
        // Plain values carry no code, so losing the device key does not affect them.
        EXPECT_EQ(stores->Plain().GetString("Mode"), "Game");
        EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::DeviceKeyLost) << "for the player";
        stores->Protected().SetInt("Gems", 30);
        // As the loading screen does once it told the player.
        stores->RecoveryTold();
    }
    auto stores = Reopen();
    EXPECT_TRUE(stores->OpenMessages().empty());
    // The first opening reported the loss and RecoveryTold acknowledged it. Horseshoes still
    // cannot be verified, but that alone does not bring the report back.
    EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::None);
    EXPECT_EQ(stores->Protected().GetInt("Gems"), 30);
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes", -1), -1);
    EXPECT_THAT(tampered, ElementsAre("Horseshoes"));
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

// What a launch stopped after it made a new key for a missing one, before it wrote the values'
// record anew under that key, leaves: the note of the loss and the new key beside the old record.
// The next open tells the loss, not a record changed outside the game, and so does every open
// until the player was told; then the note goes.
TEST_F(ProtectedStoreFile, ALossNotedBeforeItsNewKeyIsToldByEveryOpenUntilThePlayerWasTold) {
    Fill();
    std::filesystem::remove(KeyFile());
    // Written before the new key is made, as in the launch being imitated; the other way round, a
    // stop in between would leave a new key with no word of the loss.
    ASSERT_EQ(KeyLossNote::Write(KeyFile(), ProtectedStore::Reset::DeviceKeyLost), "");
    std::vector<LogLine> made;
    // Makes the key without opening the database, so the record there stays coded under the old
    // one.
    ASSERT_EQ(DeviceKey::LoadOrCreate(folder.Path(), made).Source(), KeySource::MadeForMissingFile);
    // The first round closes without RecoveryTold, so the second must report the loss again. The
    // second round acknowledges it, which removes the note.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "the next open" : "an open before the player was told");
        auto stores = Reopen();
        EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::DeviceKeyLost);
        EXPECT_TRUE(runtime.Logs().Contains("prefs: the launch before was stopped before it told that the device key " +
                                            KeyFile().string() + " was missing; it is told now"));
        EXPECT_EQ(stores->Protected().GetInt("Horseshoes", -1), -1) << "not vouched for";
        if (open == 1) stores->RecoveryTold();
    }
    EXPECT_FALSE(std::filesystem::exists(KeyLossNote::PathOf(KeyFile())));
    // With the note gone and the loss told, a further opening reports and logs nothing, though the
    // old values were not written again.
    auto stores = Reopen();
    EXPECT_EQ(stores->ProtectedValuesReset(), ProtectedStore::Reset::None);
    EXPECT_TRUE(runtime.Logs().Lines().empty());
}

TEST_F(ProtectedStoreFile, DeviceKeyIsMadeOnceInTheDataFolderForTheOwnerOnly) {
    // The stores close at the end of this statement, so the key file and the value are on disk
    // before they are looked at.
    Stores::Open(folder.Path())->Protected().SetInt("Gems", 20);
    struct stat info {};
    ASSERT_EQ(stat(KeyFile().c_str(), &info), 0);
    // st_mode also holds the kind of file, so the mask keeps just the permission bits; 0600 lets
    // the owner read and write and gives others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const std::string key = testing::ReadBytes(KeyFile());
    EXPECT_EQ(key.size(), DeviceKey::Size);

    auto stores = Stores::Open(folder.Path());
    EXPECT_EQ(stores->Protected().GetInt("Gems"), 20);
    // The second opening must use the same bytes: a key made anew would turn the value 20 into its
    // default.
    EXPECT_EQ(testing::ReadBytes(KeyFile()), key);
    EXPECT_FALSE(std::filesystem::exists(KeyFile().string() + ".new"));
}

TEST_F(ProtectedStoreFile, ValueEditedInTheDatabaseReadsTheDefaultAndRaisesTampered) {
    Stores::Open(folder.Path())->Protected().SetInt("Horseshoes", 4000);
    // Keep the code, change the digits after it.
    testing::EditDatabase(folder / PlainStore::FileName, "UPDATE prefs SET value = substr(value, 1, 67) || '999999' "
                                                         "WHERE key = 'protected:Horseshoes'");
    auto stores = Stores::Open(folder.Path());
    std::vector<std::string> tampered;
    auto recording = stores->Protected().Tampered.Subscribe([&](const std::string& key) { tampered.push_back(key); });
    // SQL counts characters from 1 and C++ from 0, so substr(value, 1, 67) keeps the letter, the
    // code and both colons, and substr(67) starts right at the value. This confirms that the edit
    // is in place before the protected read.
    EXPECT_EQ(stores->Plain().GetString("protected:Horseshoes").substr(67), "999999");
    EXPECT_EQ(stores->Protected().GetInt("Horseshoes"), 0);
    EXPECT_THAT(tampered, ElementsAre("Horseshoes"));
    EXPECT_TRUE(runtime.Logs().Contains("\"Horseshoes\" does not match its code"));
}

TEST_F(ProtectedStoreFile, DatabaseCopiedToAnotherFolderDoesNotValidateThere) {
    Stores::Open(folder.Path())->Protected().SetInt("Gems", 500);
    TempFolder other;
    // Gives the other folder a device key and a database of its own; the copy below then replaces
    // just the database.
    Stores::Open(other.Path());
    std::filesystem::copy_file(folder / PlainStore::FileName, other / PlainStore::FileName,
                               std::filesystem::copy_options::overwrite_existing);
    // A log left from the replaced database must not be applied to the copied one. Removing a file
    // that is not there is no error.
    std::filesystem::remove(other.Path() / (std::string(PlainStore::FileName) + "-wal"));
    auto stores = Stores::Open(other.Path());
    EXPECT_TRUE(stores->Protected().HasKey("Gems"));
    // The key is held but its value cannot be verified, as the device key stayed behind in the
    // first folder.
    EXPECT_EQ(stores->Protected().GetInt("Gems"), 0);
}

TEST_F(ProtectedStoreFile, KeyFileThatHoldsNoKeyIsMovedAsideAndANewKeyMade) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* problem;
        const char* kind;
    };
    const Case cases[] = {
        {"short", [](const auto& path) { testing::WriteBytes(path, "short"); }, "(it holds 5 bytes", "corrupt"},
        {"long", [](const auto& path) { testing::WriteBytes(path, std::string(33, 'k')); }, "(it holds 33 bytes",
         "corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.Logs().Clear();
        // The folder is kept between the cases, so the second starts with the key made in the
        // first. Writing Gems again codes it under that key before the file is spoiled.
        Stores::Open(folder.Path())->Protected().SetInt("Gems", 500);
        c.spoil(KeyFile());
        auto stores = Stores::Open(folder.Path());
        ASSERT_EQ(stores->OpenMessages().size(), 1u);
        const LogLine& line = stores->OpenMessages()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_THAT(line.text, HasSubstr("the device key " + KeyFile().string() + " is unusable " + c.problem));
        EXPECT_THAT(line.text, HasSubstr("moved it to " + KeyFile().string() + "." + c.kind + "-"));
        // What OpenMessages returns must also have gone to the log, word for word.
        EXPECT_TRUE(runtime.Logs().Contains(line.text));
        EXPECT_EQ(testing::ReadBytes(KeyFile()).size(), DeviceKey::Size);

        int raised = 0;
        auto counting = stores->Protected().Tampered.Subscribe([&](const std::string&) { ++raised; });
        EXPECT_EQ(stores->Protected().GetInt("Gems"), 0);
        // One read of the one value, so it is raised once; its code was made with the key that was
        // moved aside.
        EXPECT_EQ(raised, 1);
        std::smatch match;
        // Takes the new place of the old key file out of the message, as the run of characters
        // without a blank before " and", and checks that the file is really there and was not just
        // said to be moved.
        ASSERT_TRUE(std::regex_search(line.text, match, std::regex("moved it to (\\S+) and")));
        EXPECT_TRUE(std::filesystem::exists(match[1].str()));
    }
}
}
}
