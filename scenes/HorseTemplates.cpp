/*
 * Describes horses to the engine as named templates: accessories, their panel pictures, the horn,
 * and a main-view and a race-view model for each breed in a range. RegisterHorseTemplates reads
 * the animator and agent files once and stores closures that build a model when its template is
 * used. AddHorseSceneComponents later gives a scene's holders, pool and loader the matching names,
 * so the two sides meet only through strings. Lists are ordered by enum value, which makes a value
 * also its index.
 */
#include "scenes/HorseTemplates.h"

#include "scenes/GameScenes.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/AnimatorSync.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UISprite.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/bodies/HorseAnimatorLink.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseLoader.h"
#include "horses/bodies/HorseMaterialHolder.h"
#include "horses/bodies/HorsePool.h"
#include "horses/bodies/HorseSpawner.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace stallwend::scenes {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::render::Material;
using QuillmoorGames::Stallwend::HorseBody;
using QuillmoorGames::Stallwend::HorseBreed;
using QuillmoorGames::Stallwend::HorseSpawner;

constexpr const char* kRim = HorseBody::kRimLightingIntensity;
constexpr float kFullRim = 1.0f;

// One row per kind of accessory; the stems here are repeated in AddHorseSceneComponents, and a
// stem changed in one place only would leave names there that no template answers to.
struct AccessoryKind {
    const char* templateStem; // "HeadAccessory" -> "HeadAccessory_3"
    const char* pictureStem;  // panel pictures of the kinds without a solid object, or none
    AccessoryType type;
};
constexpr AccessoryKind kKinds[] = {
    {"HeadAccessory", nullptr, AccessoryType::HEAD},
    {"BodyAccessory", nullptr, AccessoryType::BODY},
    {"LegAccessory", nullptr, AccessoryType::LEG},
    {"TailAccessory", nullptr, AccessoryType::TAIL},
    {"ManeAccessory", nullptr, AccessoryType::MANE},
    {"EyeAccessory", "EyePanelSprite", AccessoryType::EYE},
    {"ParticleAccessory", "ParticlePanelSprite", AccessoryType::PARTICLE},
    {"TrailAccessory", "TrailPanelSprite", AccessoryType::TRAIL},
};

std::string Named(const char* stem, int value) { return std::string(stem) + "_" + std::to_string(value); }

// Entry 0 (NONE) included: a list holds a template for every value of its kind.
std::vector<std::string> Names(const char* stem, AccessoryType type) {
    std::vector<std::string> names;
    // The upper bound is inclusive because NONE comes on top of the wearable values: with 3
    // wearable values the list holds stem_0 to stem_3, and entry 3 belongs to value 3.
    for (int v = 0; v <= NumWearableValues(type); ++v) names.push_back(Named(stem, v));
    return names;
}

// The index is not checked, so the value must lie within the kind's name list, and a negative one
// would turn into a huge index.
const char* DisplayName(AccessoryType type, int value) {
    return HorseAccessoryHolder::AccessoryNames(type)[static_cast<std::size_t>(value)];
}

void RegisterAccessories(engine::Templates& templates) {
    for (const AccessoryKind& kind : kKinds) {
        for (int v = 0; v <= NumWearableValues(kind.type); ++v) {
            // Held as a string and captured by copy, so each closure owns its text after this loop
            // has ended.
            const std::string display = DisplayName(kind.type, v);
            // Glows and trails have no solid object, so their templates carry a looping particle
            // system where the other kinds carry a mesh.
            const bool effect = kind.type == AccessoryType::PARTICLE || kind.type == AccessoryType::TRAIL;
            templates.Register(Named(kind.templateStem, v), [display, effect](GameObject& root) {
                if (effect) {
                    auto& system = root.AddComponent<engine::render::ParticleSystem>();
                    system.loop = true;
                } else {
                    root.AddComponent<engine::render::MeshRenderer>().SetMaterial(Material(display));
                }
            });
            // The picture takes the same value number as the object, so EyePanelSprite_2 goes with
            // EyeAccessory_2 and both show the same display name.
            if (kind.pictureStem)
                templates.Register(Named(kind.pictureStem, v), [display](GameObject& root) {
                    root.AddComponent<engine::ui::UISprite>().spriteName = display;
                });
        }
    }
    templates.Register(HorseBody::kHornTemplate, [](GameObject& root) {
        root.AddComponent<engine::render::MeshRenderer>().SetMaterial(Material("Horn"));
    });
}

// The initial values double as the fallbacks of LoadAgent, for a whole file that cannot be used as
// well as for a single key.
struct AgentSettings {
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;
    float stoppingDistance = 0;
    float baseOffset = 0;
    bool autoBraking = true;
};

// Never fails outright: an unreadable or malformed file is logged and gives the defaults. A key
// that is absent or of the wrong type falls back silently, so a file holding only a speed of 5
// changes the speed and leaves the acceleration at 8.
AgentSettings LoadAgent(const std::filesystem::path& path) {
    AgentSettings settings;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("horse templates: cannot read " + path.string() + "; the agents keep their defaults");
        return settings;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches together with valid JSON that is not an object.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("horse templates: " + path.string() +
                           " is not a JSON object; the agents keep their defaults");
        return settings;
    }
    // Whole numbers and fractions both pass; a number written as a string does not, and keeps the
    // fallback.
    const auto number = [&json](const char* key, float fallback) {
        const auto it = json.find(key);
        return it != json.end() && it->is_number() ? it->get<float>() : fallback;
    };
    settings.speed = number("speed", settings.speed);
    settings.acceleration = number("acceleration", settings.acceleration);
    settings.angularSpeed = number("angularSpeed", settings.angularSpeed);
    settings.stoppingDistance = number("stoppingDistance", settings.stoppingDistance);
    settings.baseOffset = number("baseOffset", settings.baseOffset);
    if (const auto it = json.find("autoBraking"); it != json.end() && it->is_boolean())
        settings.autoBraking = it->get<bool>();
    return settings;
}

// Returns the new joint so that calls can nest: the inner call makes the parent before the outer
// one hangs its child there. The position is relative to that parent.
Transform& Joint(const char* name, Transform& parent, Vector3 localPosition) {
    Transform& joint = GameObject::Create(name, &parent).transform();
    joint.SetLocalPosition(localPosition);
    return joint;
}

// Everything a model closure needs, copied into it. The controller is shared, so the models of one
// view use a single loaded controller, which stays alive as long as a closure holds it.
struct ModelParts {
    std::shared_ptr<const engine::anim::AnimatorController> controller;
    AgentSettings agent;
    bool isMainView = true;
    HorseBreed breed = HorseBreed::Horse_Clydesdale;
};

// Puts one whole model on an empty root. The mesh and joints come before the extras, and the
// joints are wired into HorseBody as they are made, so a joint made here but not assigned would be
// unknown to the body.
void BuildModel(GameObject& root, const ModelParts& parts, const HorseModelExtras& extras) {
    auto& view = root.AddComponent<engine::net::NetworkView>();
    // Each sync component is handed to the view as it is added; one that is added without Observe
    // would not be among those the view watches.
    view.Observe(root.AddComponent<engine::net::PositionSync>());
    view.Observe(root.AddComponent<engine::net::AnimatorSync>());
    auto& animator = root.AddComponent<engine::anim::Animator>();
    // The controller is null when its file did not load; the model is still built, with an
    // animator that has been given none.
    if (parts.controller) animator.SetController(parts.controller);
    root.AddComponent<HorseAnimatorLink>();
    // Only main-view models get a navigation agent, so code that handles race-view models must not
    // count on finding one.
    if (parts.isMainView) {
        auto& agent = root.AddComponent<engine::nav::NavMeshAgent>();
        agent.speed = parts.agent.speed;
        agent.acceleration = parts.agent.acceleration;
        agent.angularSpeed = parts.agent.angularSpeed;
        agent.stoppingDistance = parts.agent.stoppingDistance;
        agent.baseOffset = parts.agent.baseOffset;
        agent.autoBraking = parts.agent.autoBraking;
    }

    // The mesh: coat, eyes, hair, as the body expects its slots.
    auto& mesh = GameObject::Create("horse_geo", &root.transform()).AddComponent<engine::render::SkinnedMeshRenderer>();
    mesh.localBounds = engine::Bounds(Vector3(0, 1.2f, 0), Vector3(0.8f, 2.2f, 2.4f));
    // The order is the slot order: coat at 0, eyes at 1, hair at 2. Swapping entries would put a
    // material on the wrong part of the mesh.
    mesh.SetMaterials({Material("Coat_BAY"), Material("Eye_Eye1"), Material("Hair_BROWN_WHITE")});
    const bool winged = HasHornAndWings(parts.breed);
    // The wings start with the same hair material as slot 2 of the mesh. A breed without them has
    // no such child at all, rather than a hidden one.
    if (winged) {
        auto& wings = GameObject::Create(HorseBody::kWingsChild, &root.transform())
                          .AddComponent<engine::render::SkinnedMeshRenderer>();
        wings.SetMaterial(Material("Hair_BROWN_WHITE"));
    }

    // Offsets add up along the chain: the spine stands 1.4 above the root, and neck and head bring
    // the head to height 1.4 + 0.4 + 0.4 = 2.2 and 0.9 + 0.3 = 1.2 forward.
    Transform& spine = Joint("Spine", Joint("Armature", root.transform(), Vector3::zero), Vector3(0, 1.4f, 0));
    Transform& head = Joint("Head", Joint("Neck", spine, Vector3(0, 0.4f, 0.9f)), Vector3(0, 0.4f, 0.3f));
    auto& body = root.AddComponent<HorseBody>();
    body.bodyRenderer = Ref<engine::render::Renderer>(mesh);
    body.bodyJoint = Ref<Transform>(Joint("Joint_Body", spine, Vector3(0, 0.3f, 0)));
    body.headJoint = Ref<Transform>(Joint("Joint_Head", head, Vector3(0, 0, 0.2f)));
    // Left unset for a breed without a horn, so the reference has to be tested before use.
    if (winged) body.hornJoint = Ref<Transform>(Joint("Joint_Horn", head, Vector3(0, 0.25f, 0.25f)));
    // Positions and names pair up by index, in the order front left, front right, hind left, hind
    // right. Being relative to the spine, -0.9 puts these joints at height 0.5 above the root.
    const Vector3 legs[] = {{-0.25f, -0.9f, 0.7f}, {0.25f, -0.9f, 0.7f}, {-0.25f, -0.9f, -0.7f}, {0.25f, -0.9f, -0.7f}};
    const char* legNames[] = {"Joint_Leg_FL", "Joint_Leg_FR", "Joint_Leg_HL", "Joint_Leg_HR"};
    for (int i = 0; i < 4; ++i) body.legJoint.emplace_back(Joint(legNames[i], spine, legs[i]));
    // Tail and mane joints are told apart by their place in the list, so new ones belong at the
    // end.
    body.tailJoints.emplace_back(Joint("Joint_Tail_1", spine, Vector3(0, 0.1f, -1.0f)));
    body.tailJoints.emplace_back(Joint("Joint_Tail_2", spine, Vector3(0, -0.2f, -1.1f)));
    body.maneJoints.emplace_back(Joint("Joint_Mane_1", head, Vector3(0, 0.2f, -0.3f)));
    body.maneJoints.emplace_back(Joint("Joint_Mane_2", head, Vector3(0, 0.1f, -0.6f)));
    body.maneJoints.emplace_back(Joint("Joint_Mane_3", head, Vector3(0, 0, -0.9f)));
    body.particleJoint = Ref<Transform>(Joint("Joint_Particle", spine, Vector3::zero));
    body.trailJoint = Ref<Transform>(Joint("Joint_Trail", spine, Vector3(0, -0.2f, -1.2f)));

    // Runs last, so the extras find the components, mesh and joints already in place. The test is
    // needed because calling an empty std::function throws.
    if (extras) extras(root, parts.breed, parts.isMainView);
}

// Makes one material for each value from 0 to count - 1, named by the function given, so the index
// is the enum value. Both ends of the rim range are included: a range of 5 to 7 gives three
// rim-lit entries, and the rest carry no rim setting at all instead of a zero.
std::vector<Material> Materials(const char* stem, int count, std::string_view (*name)(int), int rimFrom, int rimTo) {
    std::vector<Material> list;
    for (int v = 0; v < count; ++v) {
        std::map<std::string, float, std::less<>> floats;
        if (v >= rimFrom && v <= rimTo) floats.emplace(kRim, kFullRim);
        list.emplace_back(std::string(stem) + "_" + std::string(name(v)), std::move(floats));
    }
    return list;
}

}

bool HasHornAndWings(HorseBreed breed) { return breed != HorseBreed::Horse_Clydesdale; }

// Registers the accessories first, then the models. Files are read here once, not each time a
// model is built, so a later change to them does not reach templates already registered.
void RegisterHorseTemplates(engine::Runtime& runtime, const HorseModelExtras& extras) {
    engine::Runtime::Scope scope(runtime);
    engine::Templates& templates = runtime.GetTemplates();
    RegisterAccessories(templates);

    const std::filesystem::path content = ContentDir();
    // A missing controller is logged and passed on as null, so registration goes on and the models
    // remain available without it.
    const auto load = [&content](const char* file) -> std::shared_ptr<const engine::anim::AnimatorController> {
        auto controller = engine::anim::AnimatorController::Load((content / "anim" / file).string());
        if (!controller) engine::Log::Error(std::string("horse templates: no animator controller ") + file);
        return controller;
    };
    const auto mainController = load("MainHorse.json");
    const auto raceController = load("RaceHorse.json");
    const AgentSettings agent = LoadAgent(content / "nav" / "HorseAgent.json");

    // Walks the enum by number, both ends included, so a breed placed outside these two values
    // gets no template. The same bounds stand in AddHorseSceneComponents and must change together
    // with these.
    for (int b = static_cast<int>(HorseBreed::Horse_Pegasus_Mustang);
         b <= static_cast<int>(HorseBreed::Horse_Pegasus_Foal); ++b) {
        const auto breed = static_cast<HorseBreed>(b);
        for (const bool isMainView : {true, false}) {
            ModelParts parts{isMainView ? mainController : raceController, agent, isMainView, breed};
            // Captured by copy because parts ends with this pass of the loop and the function
            // argument extras ends with the call.
            templates.Register(HorseSpawner::TemplateName(breed, isMainView),
                               [parts, extras](GameObject& root) { BuildModel(root, parts, extras); });
        }
    }
}

// Fills the holders with materials and template names, creating no horse. The names only lead
// somewhere once RegisterHorseTemplates has run on the runtime.
HorseSpawner& AddHorseSceneComponents(engine::GameObject& scripts) {
    using QuillmoorGames::Stallwend::MemberName;
    auto& materials = scripts.AddComponent<HorseMaterialHolder>();
    // The glowing coats (EMISSIVE to NIGHT_FIRE) and hairs (FANTASY to GALAXY) carry a rim light.
    materials.bodyMaterials = Materials(
        "Coat", 30, [](int v) { return MemberName(static_cast<BodyMaterial>(v)); },
        static_cast<int>(BodyMaterial::EMISSIVE), static_cast<int>(BodyMaterial::NIGHT_FIRE));
    materials.maneTailMaterials = Materials(
        "Hair", 20, [](int v) { return MemberName(static_cast<TailAndManeMaterial>(v)); },
        static_cast<int>(TailAndManeMaterial::FANTASY), static_cast<int>(TailAndManeMaterial::GALAXY));
    // Horn names are spelled out here rather than taken from an enum, so their order is fixed by
    // this list alone, with None at index 0.
    static constexpr const char* kHorns[] = {"None", "Blue", "Blue_Purple", "Green", "Pink", "White", "Emissive"};
    for (const char* horn : kHorns) materials.hornMaterials.emplace_back(std::string("Horn_") + horn);
    // Eye names count from 1 while the values count from 0: value 0 gives Eye_Eye1, the material a
    // new model starts with, and value 3 gives Eye_Eye4.
    for (int v = 0; v <= NumWearableValues(AccessoryType::EYE); ++v)
        materials.eyeMaterials.emplace_back("Eye_Eye" + std::to_string(v + 1));

    auto& accessories = scripts.AddComponent<HorseAccessoryHolder>();
    accessories.headAccessories = Names("HeadAccessory", AccessoryType::HEAD);
    accessories.bodyAccessories = Names("BodyAccessory", AccessoryType::BODY);
    accessories.legAccessories = Names("LegAccessory", AccessoryType::LEG);
    accessories.tailAccessories = Names("TailAccessory", AccessoryType::TAIL);
    accessories.maneAccessories = Names("ManeAccessory", AccessoryType::MANE);
    accessories.eyeAccessories = Names("EyeAccessory", AccessoryType::EYE);
    accessories.particleAccessories = Names("ParticleAccessory", AccessoryType::PARTICLE);
    accessories.trailAccessories = Names("TrailAccessory", AccessoryType::TRAIL);
    accessories.eyePanelSprites = Names("EyePanelSprite", AccessoryType::EYE);
    accessories.particlePanelSprites = Names("ParticlePanelSprite", AccessoryType::PARTICLE);
    accessories.trailPanelSprites = Names("TrailPanelSprite", AccessoryType::TRAIL);

    auto& spawner = scripts.AddComponent<HorseSpawner>();

    // Lists the main view and then the race view of each breed, through the same TemplateName that
    // registration uses. Pool and loader get the same list, so neither names a model the other
    // lacks.
    std::vector<std::string> models;
    for (int b = static_cast<int>(HorseBreed::Horse_Pegasus_Mustang);
         b <= static_cast<int>(HorseBreed::Horse_Pegasus_Foal); ++b)
        for (const bool isMainView : {true, false})
            models.push_back(HorseSpawner::TemplateName(static_cast<HorseBreed>(b), isMainView));
    scripts.AddComponent<HorsePool>().horseTemplates = models;
    scripts.AddComponent<HorseLoader>().horsesToLoad = models;
    return spawner;
}

}
