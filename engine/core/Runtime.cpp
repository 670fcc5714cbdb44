#include "engine/core/Runtime.h"

#include <stdexcept>

namespace engine {

namespace {
thread_local Runtime* current = nullptr;
}

Runtime::Runtime() = default;

Runtime::~Runtime() {
    Scope scope(*this);
    DropSingles();
}

Runtime& Runtime::Current() {
    if (!current) throw std::logic_error("engine: no runtime is current (use Runtime::Scope around the call)");
    return *current;
}

Runtime* Runtime::CurrentOrNull() { return current; }

Runtime::Scope::Scope(Runtime& runtime) : previous_(current) { current = &runtime; }

Runtime::Scope::~Scope() { current = previous_; }

void Runtime::DropSingles() {
    Scope scope(*this);
    while (!singleOrder_.empty()) {
        auto type = singleOrder_.back();
        singleOrder_.pop_back();
        singles_.erase(type);
    }
}

}
