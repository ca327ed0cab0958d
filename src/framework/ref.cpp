#include "framework/ref.h"

namespace fw {

std::vector<Ref*>& ReleasePool::pending() {
    static std::vector<Ref*> objects;
    return objects;
}

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors make new objects; keep going until empty.
    while (!pending().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending());
        for (Ref* r : batch) r->release();
    }
}

}  // namespace fw
