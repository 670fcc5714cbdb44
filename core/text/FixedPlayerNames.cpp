/*
 * Builds three-part names by drawing one word from each of three built-in lists and joining them.
 * Both GetRandomName forms end in the same drawing code and differ just in the random source that
 * they use. The lists are public and read at each draw, so a changed list takes effect with the
 * next name.
 */
#include "core/text/FixedPlayerNames.h"

#include "engine/core/Random.h"

namespace QuillmoorGames::Stallwend {

// Some words stand in more than one list, and nothing compares the drawn words, so a name such as
// "Comet Cloud-Cloud" can come up.
FixedPlayerNames::FixedPlayerNames()
    : fixedNames1{"Apache", "Ash",     "Ace",     "Alfie",   "Almond",  "Ambition", "Angel",   "Apollo",  "Archie",
                  "Arrow",  "Aspen",   "Atlas",   "Autumn",  "Bailey",  "Bella",    "Biscuit", "Blaze",   "Bonnie",
                  "Buddy",  "Caramel", "Charlie", "Cinnamon","Clover",  "Cocoa",    "Comet",   "Daisy",   "Dakota",
                  "Dancer", "Duke",    "Echo",    "Ember",   "Fable",   "Flash",    "Ginger",  "Goldie",  "Hazel",
                  "Honey",  "Jasper",  "Juniper", "Luna",    "Maple",   "Misty",    "Nutmeg",  "Oscar",   "Pepper",
                  "Poppy",  "Rosie",   "Willow",  "Ziggy"},
      fixedNames2{"Apple",  "Aqua",   "Beach",  "Black",  "Blue",   "Brave",  "Bright", "Bronze", "Candy",  "Cherry",
                  "Cloud",  "Copper", "Coral",  "Crystal","Dawn",   "Desert", "Dream",  "Dusty",  "Ebony",  "Emerald",
                  "Fire",   "Forest", "Frost",  "Gentle", "Gold",   "Grand",  "Green",  "Happy",  "Ice",    "Ivory",
                  "Jade",   "Lucky",  "Magic",  "Meadow", "Midnight","Moon",  "Noble",  "Ocean",  "Pearl",  "Pink",
                  "Prairie","Proud",  "Red",    "River",  "Royal",  "Ruby",   "Sandy",  "Silver", "Snow",   "Storm",
                  "Sunny",  "Swift",  "Velvet", "White",  "Wild"},
      fixedNames3{"Arrow",   "Blossom", "Breeze",  "Brook",   "Canyon",  "Charm",   "Cloud",   "Comet",   "Crest",
                  "Dancer",  "Dash",    "Dream",   "Drifter", "Dust",    "Echo",    "Ember",   "Feather", "Fire",
                  "Flame",   "Flyer",   "Galaxy",  "Gem",     "Glory",   "Heart",   "Hero",    "Hoof",    "Hope",
                  "Jewel",   "Jumper",  "Legend",  "Light",   "Lily",    "Magic",   "Meadow",  "Mist",    "Moon",
                  "Night",   "Ocean",   "Petal",   "Prince",  "Princess","Queen",   "Quest",   "Racer",   "Rose",
                  "Shadow",  "Sky",     "Song",    "Spark",   "Spirit",  "Storm",   "Stream",  "Rain",    "Ring",
                  "Ripples", "Rising",  "Runner",  "Star",    "Sahara",  "Spider",  "Stone",   "Strider", "Sun",
                  "Thunder", "Wolf",    "Paw"} {}

std::string FixedPlayerNames::GetRandomName() const { return GetRandomName(engine::Random::Current()); }

// The three draws are separate statements so that they take numbers from the source in a fixed
// order: first, second, third. Drawing inside the JoinName call would leave that order to the
// compiler, and a seeded source could then give different names.
std::string FixedPlayerNames::GetRandomName(engine::Random& random) const {
    // The list's size is the upper bound and is itself not drawn, so the result is a valid index
    // as long as the list holds at least one word.
    const auto& first = fixedNames1[static_cast<std::size_t>(random.Range(0, static_cast<int>(fixedNames1.size())))];
    const auto& second = fixedNames2[static_cast<std::size_t>(random.Range(0, static_cast<int>(fixedNames2.size())))];
    const auto& third = fixedNames3[static_cast<std::size_t>(random.Range(0, static_cast<int>(fixedNames3.size())))];
    return JoinName(first, second, third);
}

// Joins the words as they are, with no check for empty ones: an empty second word would give "Ash
// -Thunder".
std::string FixedPlayerNames::JoinName(const std::string& first, const std::string& second, const std::string& third) {
    return first + " " + second + "-" + third;
}

}
