#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// What a component needs its scene or template to have set before it wakes. A component lists
// its references in DeclareRequiredReferences (one Need per field); once a scene or a template
// has been built, and before anything of it wakes, every component of it is asked, and each
// reference found missing is logged once per runtime as
//   Missing scene reference: <Component> on '<object path>' has no <field>
// so that a builder that forgets a field says so when its scene is built, not at the first use.
class RequiredReferences {
public:
    static constexpr std::string_view kReportPrefix = "Missing scene reference: ";

    template <class T>
    RequiredReferences& Need(std::string_view field, const Ref<T>& reference) {
        return Need(field, static_cast<bool>(reference));
    }
    template <class T>
    RequiredReferences& Need(std::string_view field, const T* pointer) {
        return Need(field, pointer != nullptr);
    }
    template <class T>
    RequiredReferences& Need(std::string_view field, const std::shared_ptr<T>& shared) {
        return Need(field, shared != nullptr);
    }
    // A list: at least one entry, and every entry set.
    template <class T>
    RequiredReferences& Need(std::string_view field, const std::vector<T>& list) {
        bool whole = !list.empty();
        for (const T& entry : list) whole = whole && IsSet(entry);
        return Need(field, whole);
    }
    template <class T, std::size_t N>
    RequiredReferences& Need(std::string_view field, const std::array<T, N>& list) {
        bool whole = N > 0;
        for (const T& entry : list) whole = whole && IsSet(entry);
        return Need(field, whole);
    }
    // A panel anchor: set, and holding its items (children); an empty one is said as
    // "<field> items".
    RequiredReferences& NeedItems(std::string_view field, const Ref<GameObject>& anchor);
    // A reference that only the component can tell is there (a component on a child, a value).
    RequiredReferences& Need(std::string_view field, bool present);
    // An object template by name: set, and registered with the runtime's templates.
    RequiredReferences& NeedTemplate(std::string_view field, const std::string& templateName);

    const std::vector<std::string>& Missing() const { return missing_; }

    // Asks every component at or below the roots (inactive ones too) and logs what is missing,
    // each component, object and field once per runtime. Paths start at the given roots.
    static void Check(const std::vector<GameObject*>& roots);

private:
    // A value (a number, a position) is always set.
    template <class T>
    static bool IsSet(const T&) {
        return true;
    }
    template <class T>
    static bool IsSet(const Ref<T>& reference) {
        return static_cast<bool>(reference);
    }
    template <class T>
    static bool IsSet(const T* pointer) {
        return pointer != nullptr;
    }
    template <class T>
    static bool IsSet(const std::shared_ptr<T>& shared) {
        return shared != nullptr;
    }
    template <class T>
    static bool IsSet(const std::vector<T>& list) {
        return !list.empty();
    }
    static bool IsSet(const std::string& templateName) { return !templateName.empty(); }

    std::vector<std::string> missing_;
};

}
