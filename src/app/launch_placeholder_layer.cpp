/*
 * Makes the placeholder's scene, which has no layer if init fails.
 */
#include "app/launch_placeholder_layer.h"

#include "app/build_scene.h"

fw::Scene* CLaunchPlaceholderLayer::buildScene() {
    return BuildLayerScene<CLaunchPlaceholderLayer>();
}
