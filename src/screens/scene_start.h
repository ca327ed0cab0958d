#pragma once
// The first screen: the intro picture with the privacy button, shown while the
// profile is loaded (or made from an earlier edition's data) and the host's
// services are started one after another. Then a touch anywhere, or two
// seconds, hands over to the main menu.

#include <cstdint>
#include <memory>

#include "draw/select_menu.h"
#include "framework/scene.h"
#include "shell/vexo_layer.h"

class CSceneStart : public CVexoLayer {
  public:
    // The profile is being loaded and the host's services started.
    static constexpr std::int32_t kStateLoading = 11;

    // Entries of the touch table.
    static constexpr int kMenuPrivacy = 0;
    static constexpr int kMenuScreen = 1;

    // Delays between the loading steps, in seconds.
    static constexpr float kDelayAfterLoad = 0.1f;
    static constexpr float kDelayAfterAchieve = 0.3f;
    static constexpr float kDelayAfterLogin = 0.2f;
    static constexpr float kDelayAfterPermission = 0.1f;
    static constexpr float kWaitBeforeMenu = 2.0f;

    static fw::Scene* buildScene();

    bool init() override;

    void Init_Var();
    void Init_sprite_start();

    void proc_load_data();
    void proc_load_achieve();
    void proc_google_login();
    void proc_request_permission();
    void onStart();

    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;

    S_SELECT_MENU_TABLE menuTable;

  protected:
    ~CSceneStart() override;

  private:
    // The host's answer to the earlier-edition question is stored by the
    // bridge beyond this screen's life; it reaches the screen only through
    // this handle, which the screen clears when it goes.
    std::shared_ptr<CSceneStart*> self_;
};
