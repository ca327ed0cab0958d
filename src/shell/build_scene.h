#pragma once
// How every screen and popup is made: allocated zero-filled, the CVexoLayer
// fields set by its constructor, then its build step. A layer whose build
// step fails is destroyed at once.
//
// Subclasses keep the zero fill by not writing a default constructor of their
// own (default member initialisers are fine): `new T()` then zero-initialises
// every field before any constructor runs.

#include <type_traits>

#include "framework/ref.h"
#include "framework/scene.h"
#include "shell/scene_navigation.h"
#include "shell/vexo_layer.h"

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

// A new scene holding one freshly built layer named "mainlayer"; null when
// the layer's build step failed, for a caller that then keeps its own screen.
template <class T>
fw::Scene* BuildLayerSceneOrNull() {
    T* layer = BuildLayer<T>();
    if (!layer) return nullptr;
    fw::Scene* scene = fw::Scene::create();
    scene->addChild(layer, 0, kMainLayerName);
    return scene;
}

// The same, but an empty scene when the layer's build step failed.
template <class T>
fw::Scene* BuildLayerScene() {
    if (fw::Scene* scene = BuildLayerSceneOrNull<T>()) return scene;
    return fw::Scene::create();
}
