/*
 * Scenes and layers take the director's window size once, in their constructors, and create()
 * passes them to the ReleasePool.
 */
#include "framework/scene.h"

#include "framework/director.h"

namespace fw {

Scene* Scene::create() {
    return ReleasePool::adopt(new Scene());
}
Scene::Scene() {
    setContentSize(Director::getInstance()->getWinSize());
}

Layer* Layer::create() {
    return ReleasePool::adopt(new Layer());
}
Layer::Layer() {
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace fw
