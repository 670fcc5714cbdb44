/*
 * Requests a 100 microsecond scheduling slice for the calling thread by reading its attributes and
 * writing them back with a new runtime; without the Linux calls it does nothing.
 */
#include "engine/net/ShortSlices.h"

#include <cstdint>

#if defined(__linux__)
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::net {

namespace {
// The shortest scheduling slice Linux grants a normal thread.
constexpr std::uint64_t kSliceNanoseconds = 100'000;
}

void AskForShortSlices() {
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    struct SchedAttr {  // the kernel's sched_attr, first version
        std::uint32_t size;
        std::uint32_t policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime;
        std::uint64_t deadline;
        std::uint64_t period;
    } attr{};
    // Reading first keeps the thread's nice value, which the call below sets again along with the
    // slice.
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != SCHED_OTHER) return;
    attr.size = sizeof attr;
    attr.flags = 0;
    attr.runtime = kSliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

}
