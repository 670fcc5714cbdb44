#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// One running game: its objects, scenes, clocks, random source, stores, services and its
// process-wide single instances. Several can live in one process; the one whose frame,
// load or callback is running is Current().
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime whose entry point is running; throws std::logic_error when none is.
    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // Makes a runtime current for the scope's lifetime (entry points and tests).
    class Scope {
    public:
        explicit Scope(Runtime& runtime);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Runtime* previous_;
    };

    ObjectTable& Objects() { return objects_; }
    LogRecord& Logs() { return logs_; }

    // Process-wide single instance of T, made on first use (T() or T(Runtime&)).
    template <class T>
    T& Single() {
        auto it = singles_.find(typeid(T));
        if (it != singles_.end()) return *static_cast<T*>(it->second.get());
        Scope scope(*this);
        std::shared_ptr<void> made;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T* raw = static_cast<T*>(made.get());
        singles_.emplace(typeid(T), std::move(made));
        singleOrder_.push_back(typeid(T));
        return *raw;
    }
    template <class T>
    T* FindSingle() {
        auto it = singles_.find(typeid(T));
        return it == singles_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void DropSingle() {
        singles_.erase(typeid(T));
        std::erase(singleOrder_, std::type_index(typeid(T)));
    }
    // A full reset: every process-wide instance is dropped, newest first.
    void DropSingles();

private:
    ObjectTable objects_;
    LogRecord logs_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> singles_;
    std::vector<std::type_index> singleOrder_;
};

}
