#include "draw/draw.h"

CDraw* CDraw::GetInstance() {
    // Stateless apart from the framework's caches, so living until exit is harmless.
    static CDraw instance;
    return &instance;
}
