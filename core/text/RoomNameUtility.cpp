/*
 * Builds and takes apart room names of the form type, blank, six-digit number, blank, display
 * name. The readers work by fixed positions, so a change to the format in CreateFullRoomName must
 * be matched in GetDisplayRoomName and GetRoomType. Solo rooms use a plain random string without
 * these parts.
 */
#include "core/text/RoomNameUtility.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

#include <cstdio>
#include <random>

namespace QuillmoorGames::Stallwend {

namespace {

constexpr std::string_view kSoloCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Solo room names come from a generator of their own, made once per process (runtime), so
// that drawing one does not move the game's seeded random source.
struct SoloNameGenerator {
    // The XOR gives a seed that differs from the runtime's own, yet the same runtime seed still
    // repeats the same solo names.
    explicit SoloNameGenerator(engine::Runtime& rt) : generator(rt.seed() ^ 0x9E3779B97F4A7C15ull) {}
    std::mt19937_64 generator;
};

}

std::string RoomNameUtility::CreateFullRoomName(std::string_view displayName, RoomType type) {
    return GetRoomTypeString(type) + " " + CreateRandomRoomID() + " " + std::string(displayName);
}

std::string RoomNameUtility::GetRoomTypeString(RoomType type) {
    switch (type) {
    case RoomType::MAIN: return "MAIN";
    case RoomType::RACE: return "RACE";
    case RoomType::START: return "START";
    case RoomType::INVALID: return "INVALID";
    }
    return "INVALID";
}

std::string RoomNameUtility::CreateRandomRoomID() {
    // Draws 0 to 999999; padding turns 4217 into "004217", which keeps the number's width fixed
    // for the readers.
    const int number = engine::Random::Current().Range(0, 1000000);
    char text[8];
    std::snprintf(text, sizeof text, "%06d", number);
    return text;
}

// Four letters, a blank, six digits and a blank make 12 characters: "MAIN 004217 Sunny" gives
// "Sunny". Names shorter than 14 characters come back whole.
std::string RoomNameUtility::GetDisplayRoomName(std::string_view roomName) {
    if (roomName.size() < 14) return std::string(roomName);
    return std::string(roomName.substr(12));
}

// Looks at the first four characters alone; a shorter or empty name is allowed and gives INVALID.
RoomType RoomNameUtility::GetRoomType(std::string_view roomName) {
    const std::string_view head = roomName.substr(0, 4);
    if (head == "MAIN") return RoomType::MAIN;
    if (head == "RACE") return RoomType::RACE;
    return RoomType::INVALID;
}

std::string RoomNameUtility::GetRandomDisplayName() {
    const int index = engine::Random::Current().Range(0, static_cast<int>(RandomRoomNameList.size()));
    return RandomRoomNameList[static_cast<std::size_t>(index)];
}

std::string RoomNameUtility::GetRandomRoomName(RoomType type) { return CreateFullRoomName(GetRandomDisplayName(), type); }

std::string RoomNameUtility::GetRandomRoomString() {
    auto& generator = engine::Runtime::Current().Single<SoloNameGenerator>().generator;
    // This distribution includes its upper bound, hence the size minus one.
    std::uniform_int_distribution<std::size_t> pick(0, kSoloCharacters.size() - 1);
    std::string name;
    for (int i = 0; i < SOLO_ROOM_NAME_LENGTH; ++i) name += kSoloCharacters[pick(generator)];
    return name;
}

}
