/*
 * Treats an accessory kind as a row in a table of small functions, so callers can read or change a
 * look without a switch of their own. Worn and Wear both go through KindOf, which yields no row
 * for a kind out of range, and the change itself is left to the body. Previews take another path:
 * SpawnOverPanel has the scene's HorseAccessoryHolder build the model and then gives it a render
 * queue for drawing over a panel.
 */
#include "horses/bodies/AccessoryLook.h"

#include "core/effects/ChangeRenderQueue.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/HorseData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuillmoorGames::Stallwend {

namespace {

// Per accessory kind, in AccessoryType order: the look field and how the body puts a value on.
struct LookKind {
    int (*worn)(const HorseData& record);
    void (*wear)(HorseBody& body, int value);
};

// Rows are picked by the kind's number, so a new or moved AccessoryType needs the same change
// here. A row left out would hold null functions, and KindOf would still hand it out.
const LookKind kKinds[NumAccessoryTypes] = {
    {[](const HorseData& d) { return static_cast<int>(d.headAccessory); },
     [](HorseBody& b, int v) { b.ChangeHeadAccessory(static_cast<HeadAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.bodyAccessory); },
     [](HorseBody& b, int v) { b.ChangeBodyAccessory(static_cast<BodyAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.legAccessory); },
     [](HorseBody& b, int v) { b.ChangeLegAccessories(static_cast<LegAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.tailAccessory); },
     [](HorseBody& b, int v) { b.ChangeTailAccessories(static_cast<TailAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.maneAccessory); },
     [](HorseBody& b, int v) { b.ChangeManeAccessories(static_cast<ManeAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.eyeMaterial); },
     [](HorseBody& b, int v) { b.ChangeEyeMaterial(static_cast<EyeMaterial>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.particleAccessory); },
     [](HorseBody& b, int v) { b.ChangeParticleAccessory(static_cast<ParticleAccessory>(v)); }},
    {[](const HorseData& d) { return static_cast<int>(d.trailAccessory); },
     [](HorseBody& b, int v) { b.ChangeTrailAccessory(static_cast<TrailAccessory>(v)); }},
};

const LookKind* KindOf(AccessoryType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < NumAccessoryTypes ? &kKinds[index] : nullptr;
}

}

int AccessoryLook::Worn(const HorseData& record, AccessoryType type) {
    const LookKind* kind = KindOf(type);
    return kind ? kind->worn(record) : 0;
}

void AccessoryLook::Wear(HorseBody& body, AccessoryType type, int value) {
    if (const LookKind* kind = KindOf(type)) kind->wear(body, value);
}

std::string_view AccessoryLook::Name(const Accessory& accessory) {
    const auto names = HorseAccessoryHolder::AccessoryNames(accessory.Type);
    const auto value = static_cast<std::size_t>(accessory.EnumValue);
    // Tails have six names, so value 5 gives "White Tail Bows" while 6 and -1 give an empty view.
    return accessory.EnumValue >= 0 && value < names.size() ? names[value] : std::string_view{};
}

namespace {
void DrawOverPanel(engine::Transform& copy) {
    copy.gameObject().AddComponent<ChangeRenderQueue>().renderQueueValue = AccessoryLook::DRAWN_OVER_PANEL_QUEUE;
}
}

engine::Transform* AccessoryLook::SpawnOverPanel(const Accessory& accessory, engine::Transform& spot) {
    auto* holder = HorseAccessoryHolder::Instance();
    engine::Transform* copy = holder ? holder->SpawnAccessory(accessory.Type, accessory.EnumValue, spot, true) : nullptr;
    if (!copy) return nullptr;
    DrawOverPanel(*copy);
    // The second wrap is child 1 only if the spot had no children before the spawn: the first wrap
    // is then child 0.
    if (accessory.Type == AccessoryType::LEG && spot.childCount() > 1) DrawOverPanel(*spot.GetChild(1));
    return copy;
}

}
