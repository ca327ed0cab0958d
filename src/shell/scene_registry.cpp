/*
 * Keeps builders in one map for each function pointer type, which the templates choose from the
 * type they are given. Scenes, popups and preparers therefore never collide, even under the same
 * name.
 */
#include "shell/scene_registry.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

template <class Builder>
std::map<std::string, Builder, std::less<>>& Builders() {
    // Created on first use, so registration does not depend on the order in which static objects
    // are set up.
    static std::map<std::string, Builder, std::less<>> builders;
    return builders;
}

template <class Builder>
void Add(std::string_view name, Builder build) {
    Builders<Builder>()[std::string(name)] = build;
}

template <class Builder>
auto Build(std::string_view name) -> decltype(Builder{}()) {
    const auto& builders = Builders<Builder>();
    // std::less<> lets find compare a string_view directly, without building a std::string for the
    // lookup.
    auto it = builders.find(name);
    if (it == builders.end() || !it->second) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "petalfold: nothing is registered to build %.*s\n",
                     static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    return it->second();
}

}  // namespace

namespace SceneRegistry {

void AddScene(std::string_view name, SceneBuilder build) {
    Add(name, build);
}

void AddLayer(std::string_view name, LayerBuilder build) {
    Add(name, build);
}

void AddPreparer(std::string_view name, ScenePreparer prepare) {
    Add(name, prepare);
}

void PrepareScene(std::string_view name) {
    const auto& preparers = Builders<ScenePreparer>();
    if (auto it = preparers.find(name); it != preparers.end() && it->second) it->second();
}

fw::Scene* BuildScene(std::string_view name) {
    return Build<SceneBuilder>(name);
}

CVexoLayer* BuildLayer(std::string_view name) {
    return Build<LayerBuilder>(name);
}

}  // namespace SceneRegistry
