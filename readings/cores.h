#pragma once

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace humidity::readings {

// The processor cores this process may run on: one confined to fewer than
// the machine has (taskset, a container's CPU set) gains nothing from a
// thread for each of the machine's, and loses to their switching.
inline unsigned usableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace humidity::readings
