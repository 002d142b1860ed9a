#pragma once

// The extended format the formulas compute in: the x87 unit's own where the
// processor has one and GCC compiles, else the same arithmetic in software,
// which the CMake option HUMIDITY_PORTABLE_EXTENDED also chooses on x86. Both
// give the same bits and the same exception flags.
#if defined(HUMIDITY_PORTABLE_EXTENDED) || !(defined(__x86_64__) || defined(__i386__)) || !defined(__GNUC__) ||       \
    defined(__clang__)
#include "numeric/extended/extended_portable.h"

namespace humidity::extended {
using Extended = PortableExtended;
}
#else
#include "numeric/extended/extended_x87.h"

namespace humidity::extended {
using Extended = X87Extended;
}
#endif
