#pragma once

#include <array>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {

class OversightModel;

// The hub's models that later subsystems build (the food stock, farms, stables, quests,
// timed events and race qualification). Each registers its factory once per runtime
// (rt.Single<HubModels>()); the hub builds them in its fixed creation order, and other code
// reaches them as OversightModel::Model<T>(), by their type or by an interface they serve.
class HubModels {
public:
    // In creation order; the food stock comes between the currency and the energy bank.
    enum class Slot { FoodBank = 0, FarmModel = 1, StablesModel = 2, QuestsModel = 3, TimedEventModel = 4, RaceQualifier = 5 };
    static constexpr int kSlots = 6;

    // What a factory made: the objects it owns and the views (the model's type and each
    // interface it serves) by which the hub hands them out.
    class Built {
    public:
        template <class T, class... Interfaces>
        Built& Add(std::shared_ptr<T> model) {
            views[typeid(T)] = model;
            ((views[typeid(Interfaces)] = std::static_pointer_cast<Interfaces>(model)), ...);
            return *this;
        }
        template <class T>
        std::shared_ptr<T> Find() const {
            auto it = views.find(typeid(T));
            return it == views.end() ? nullptr : std::static_pointer_cast<T>(it->second);
        }

    private:
        // Each view shares ownership of the model, and points at the interface it serves.
        std::unordered_map<std::type_index, std::shared_ptr<void>> views;
    };
    // Called with the hub that is being built and the stores its models are handed.
    using Factory = std::function<Built(OversightModel&, engine::prefs::Stores&)>;

    void Register(Slot slot, Factory factory) { factories[static_cast<int>(slot)] = std::move(factory); }
    const Factory& Get(Slot slot) const { return factories[static_cast<int>(slot)]; }

private:
    std::array<Factory, kSlots> factories;
};

}
