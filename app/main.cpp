// The game binary: picks the backend and runs the frame loop.
#include <cstdio>

#include "engine/core/Runtime.h"

int main() {
    engine::Runtime runtime;
    runtime.Frame(1.0 / 60);
    std::puts("brisvan2 " BRISVAN_VERSION);
    return 0;
}
