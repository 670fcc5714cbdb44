#include "scenes/main/MainSceneFeatures.h"

#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "scenes/parts/StoryQuestTemplates.h"

#include "core/labels/DynamicLocalizedUILabel.h"

#include "quests/log/QuestsUI.h"
#include "quests/story/StoryQuestsController.h"
#include "quests/story/StoryQuestsModel.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// By destination index: the big lake's south-west shore (off the patrols' routes), below the farms, the cave entrance and
// its waterfall in the north-west, the jump arena south of the fence line, the cove hut east.
const std::array<std::pair<const char*, Vector3>, StoryQuestsModel::DESTINATION_COUNT> kDestinations{{
    {"BigLake", {-4, 0, -4}},
    {"Farm", {-21, 0, -8}},
    {"CaveEntrance", {-50, 0, 48}},
    {"JumpArena", {0, 0, -52}},
    {"CaveWaterfall", {-52, 0, 24}},
    {"CoveHut", {50, 0, 4}},
}};
// Fiona waits a short ride from the lake, across the meadow from it.
const std::vector<Vector3> kFirstQuestPoints{{-20, 0, 22}, {-24, 0, -6}, {14, 0, -24}};
// Every group has a few points more than its quest's amount, so the draw chooses.
constexpr int kSparePoints = 2;

bool Near(Vector3 a, Vector3 b, float distance) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < distance * distance;
}

bool Inside(Vector3 p, float minX, float maxX, float minZ, float maxZ) {
    return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ;
}

// Points on the meadow north of the fence line, off the pond, the farms, the players' spawn
// points and the destinations, so nothing is placed where it is done at once.
std::vector<Vector3> MeadowPoints() {
    constexpr Vector3 kPlayerSpawns[] = {{-6, 0, 10}, {-6, 0, 16}, {25, 0, 25}, {-30, 0, 30}, {30, 0, -15}, {-40, 0, -10}};
    std::vector<Vector3> points;
    for (float z = -24; z <= 52; z += 8)
        for (float x = -52; x <= 52; x += 8) {
            const Vector3 p(x, 0, z);
            if (Inside(p, -4, 24, -4, 24) || Inside(p, -30, -12, -2, 16)) continue;
            bool clear = true;
            for (const auto& [name, at] : kDestinations) clear = clear && !Near(p, at, 10);
            for (const Vector3& at : kPlayerSpawns) clear = clear && !Near(p, at, 6);
            if (clear) points.push_back(p);
        }
    return points;
}

GameObject& SpawnGroups(const StoryQuestsModel::QuestList& quests) {
    GameObject& groups = GameObject::Create("StoryQuestSpawnGroups");
    const std::vector<Vector3> meadow = MeadowPoints();
    const int n = static_cast<int>(meadow.size());
    // A step through the lattice that visits every point, so a group's points lie apart.
    int stride = 7;
    while (std::gcd(stride, n) != 1) ++stride;
    for (int id = 0; id < static_cast<int>(quests.size()); ++id) {
        const auto& quest = quests[static_cast<std::size_t>(id)];
        GameObject& group = GameObject::Create("StorySpawnGroup_" + std::to_string(id + 1), &groups.transform());
        std::vector<Vector3> points;
        if (id == 0) {
            points = kFirstQuestPoints;
        } else {
            const int count = std::min(quest->ReqAmount + kSparePoints, n);
            for (int k = 0; k < count; ++k) points.push_back(meadow[static_cast<std::size_t>((id * 5 + k * stride) % n)]);
        }
        int p = 0;
        for (const Vector3& at : points)
            GameObject::Create("StorySpawnPoint_" + std::to_string(++p), &group.transform()).transform().SetPosition(at);
    }
    return groups;
}


}

void AddMainStoryQuests(const MainSceneParts&, const MainTreasure& treasure, const MainQuests& quests) {
    quests.ui.storyQuestPanelPrefab = kStoryQuestRowTemplate;

    // The runner shares the treasure banner's object.
    auto& runner = treasure.hunt.AddComponent<StoryQuestsController>();
    runner.findItemPrefabs = {kHealingPotionTemplate, kChestTemplate};
    runner.followDestinationPrefab = kDestinationMarkerTemplate;
    runner.interactButtonOverlayPrefab = kInteractOverlayTemplate;
    runner.healSound = engine::audio::AudioClip::Create("Heal", 1.0f);

    GameObject& groups = SpawnGroups(StoryQuestsModel::BuildStoryQuests());
    for (int i = 0; i < groups.transform().childCount(); ++i) runner.spawnGroupParents.emplace_back(groups.transform().GetChild(i));
    GameObject& places = GameObject::Create("StoryDestinations");
    for (const auto& [name, at] : kDestinations) {
        GameObject& place = GameObject::Create(std::string("Destination_") + name, &places.transform());
        place.transform().SetPosition(at);
        runner.destinations.emplace_back(&place.transform());
    }
}

}
