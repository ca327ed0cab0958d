#pragma once
// The full screens and the popups that one part of the game opens in another,
// found by name. The table and the screens never include each other: each
// registers its own builders here at launch, and asks for the others' by name.

#include <string_view>

namespace fw {
class Scene;
}
class CVexoLayer;

namespace scene_names {
inline constexpr std::string_view kStart = "CSceneStart";
inline constexpr std::string_view kMenu = "CSceneMenu";
inline constexpr std::string_view kGame = "CSceneGame";
inline constexpr std::string_view kAd = "CSceneAD";
inline constexpr std::string_view kPopMenu = "CLayerPopMenu";
}  // namespace scene_names

namespace SceneRegistry {

using SceneBuilder = fw::Scene* (*)();
using LayerBuilder = CVexoLayer* (*)();

// Starts what building the named scene will need (its pictures decoded ahead), so that the build
// itself does not hold a frame.
using ScenePreparer = void (*)();

// A later registration under the same name replaces the earlier one.
void AddScene(std::string_view name, SceneBuilder build);
void AddLayer(std::string_view name, LayerBuilder build);
void AddPreparer(std::string_view name, ScenePreparer prepare);

// What the registered builder makes (it may be null when its build failed).
// Null, and a line on stderr, for a name nothing was registered under.
fw::Scene* BuildScene(std::string_view name);
CVexoLayer* BuildLayer(std::string_view name);
// Runs the named scene's preparer; nothing for a scene that needs none.
void PrepareScene(std::string_view name);

}  // namespace SceneRegistry
