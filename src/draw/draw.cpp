#include "draw/draw.h"

#include "draw/profile_stage.h"

CDraw* CDraw::GetInstance() {
    // Stateless apart from the framework's caches, so living until exit is harmless.
    static CDraw instance;
    // Whoever draws also gives the profile its builders and sounds, so that
    // no screen can be made before they are there.
    static const bool staged = (InstallProfileStage(), true);
    static_cast<void>(staged);
    return &instance;
}
