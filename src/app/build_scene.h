#pragma once
// How every screen and popup is made: allocated zero-filled, the CVexoLayer
// fields set by its constructor, then its build step. A layer whose build
// step fails is destroyed at once.
//
// Subclasses keep the zero fill by not writing a default constructor of their
// own (default member initialisers are fine): `new T()` then zero-initialises
// every field before any constructor runs.

#include <type_traits>

#include "app/scene_navigation.h"
#include "app/vexo_layer.h"
#include "framework/ref.h"
#include "framework/scene.h"

// The built layer, owned by the frame's release pool like any new node; null
// when its build step failed.
template <class T>
T* BuildLayer() {
    static_assert(std::is_base_of_v<CVexoLayer, T>);
    T* layer = new T();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return fw::ReleasePool::adopt(layer);
}

// A new scene holding one freshly built layer named "mainlayer"; without the
// layer when its build step failed.
template <class T>
fw::Scene* BuildLayerScene() {
    fw::Scene* scene = fw::Scene::create();
    if (T* layer = BuildLayer<T>()) scene->addChild(layer, 0, kMainLayerName);
    return scene;
}
