#include "engine/core/RoutineFrames.h"

#include "engine/core/AddressSanitizer.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {

// The sanitizer build frees every frame at once, so that it still catches a routine used
// after it ended.
#if defined(STALLWEND_ADDRESS_SANITIZER)
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif

// Sizes are rounded up to a grain; larger frames than the biggest list takes are rare and
// go straight to the allocator.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kLists = kLargest / kGrain;

struct FreeFrame {
    FreeFrame* next;
};

// Plain data, so that it outlives the thread's other objects: a frame freed while the
// thread ends (a runtime destroyed late) still finds its list, or is told it is closed.
thread_local std::array<FreeFrame*, kLists> lists{};
thread_local bool closed = false;

// Hands the kept frames back when the thread ends.
struct Drain {
    ~Drain() {
        closed = true;
        for (FreeFrame*& head : lists)
            while (FreeFrame* frame = head) {
                head = frame->next;
                ::operator delete(frame);
            }
    }
};
thread_local Drain drain;

// The list of frames of that size; touching the drain makes the thread empty its lists
// when it ends.
FreeFrame*& ListOf(std::size_t size) {
    (void)&drain;
    return lists[(size + kGrain - 1) / kGrain - 1];
}

}

void* AllocateRoutineFrame(std::size_t size) {
    if (!kReuse || size == 0 || size > kLargest) return ::operator new(size);
    FreeFrame*& list = ListOf(size);
    if (FreeFrame* frame = list) {
        list = frame->next;
        return frame;
    }
    return ::operator new((size + kGrain - 1) / kGrain * kGrain);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!kReuse || size == 0 || size > kLargest || closed) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& list = ListOf(size);
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = list;
    list = freed;
}

}
