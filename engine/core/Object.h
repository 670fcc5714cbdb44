#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class ObjectTable;
class Transform;
struct Quaternion;
struct Vector3;

// Base of everything that lives in a runtime and can be destroyed: game objects and
// components. It holds a slot in its runtime's object table, which is what makes Ref<T>
// read empty the moment the object is marked destroyed.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True once Destroy has marked the object (it may not have been freed yet).
    bool IsDestroyed() const;

    // Marks the object (a game object with everything below it) at once: it can no longer
    // be found, its Refs read empty and it gets no more callbacks; at the end of the frame
    // it gets OnDisable and OnDestroy and is freed. With a delay (scaled seconds) the mark
    // comes when the delay has run out. Destroying a Transform is refused.
    static void Destroy(Object* target, double delay = 0.0);
    static void Destroy(Object& target, double delay = 0.0) { Destroy(&target, delay); }
    // Moves a root object (or the object of a component) into the runtime's kept scene, so
    // that loading a scene leaves it alone.
    static void DontDestroyOnLoad(Object& target);
    // A new instance of the template registered under that name, named "<name>(Clone)",
    // with Awake and OnEnable run inside the call; nullptr (and a log line) for an unknown name.
    static GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Components on active objects of the active and kept scenes, in creation order.
    template <class T> static T* FindObjectOfType();
    template <class T> static std::vector<T*> FindObjectsOfType();

protected:
    Object();
    void MarkDestroyed();

private:
    template <class T> friend class Ref;
    friend class Lifecycle;
    ObjectTable* table_;
    std::uint32_t index_;
};

// Slots with a generation number per slot: a Ref holds (index, generation) and one
// comparison tells whether its object is still alive.
class ObjectTable {
public:
    std::uint32_t Add(Object* object);
    void Remove(std::uint32_t index);
    void Mark(std::uint32_t index) { slots_[index].marked = true; }
    std::uint32_t Generation(std::uint32_t index) const { return slots_[index].generation; }
    // The object while it is alive and unmarked, for the given generation; else nullptr.
    Object* Resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return (s.generation == generation && !s.marked) ? s.object : nullptr;
    }
    bool IsMarked(std::uint32_t index) const { return slots_[index].marked; }
    std::size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
        bool marked = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Inline: every pass over components asks it of each one.
inline bool Object::IsDestroyed() const { return table_->IsMarked(index_); }

}
