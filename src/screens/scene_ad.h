#pragma once
// The black screen between rounds: it asks the host for its full-screen
// advertisement and, once the host reports it over (or failed), moves on to
// the next round or to the main menu, as the table asked before leaving.

#include <cstdint>

#include "framework/scene.h"
#include "shell/host_answer_gate.h"
#include "shell/vexo_layer.h"

class CSceneAD : public CVexoLayer {
  public:
    // Waiting for the host; the screen has left once the next one replaced it.
    static constexpr std::int32_t kStateWaiting = 1;
    static constexpr std::int32_t kStateLeft = 10;

    // Where the table asked to go after the advertisement.
    static constexpr std::int32_t kTargetNextRound = 5004;
    static constexpr std::int32_t kTargetMenu = 5005;

    static constexpr float kShowDelay = 0.15f;
    static constexpr float kLeaveDelay = 0.1f;
    // A host that never answers must not leave the player on a black screen:
    // after this long the silence counts as a failed advertisement.
    static constexpr float kAnswerTimeout = 10.0f;

    static fw::Scene* buildScene();

    bool init() override;

    void Init_Var();
    void Show_Ads();
    void onShowAds();
    void Move_Next() override;

    // The scene that follows: the menu, or a new game table.
    static fw::Scene* buildNextScene(std::int32_t target);

  protected:
    ~CSceneAD() override = default;

  private:
    // Shown or failed alike: leave shortly after.
    void onAdOver();
    static fw::Scene* buildTableScene();

    HostAnswerGate adAnswer_;
};
