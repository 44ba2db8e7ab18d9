// The one place an assertion stops the program.
#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace fd {

void AssertFailed(const char* condition, const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, condition, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fd
