#pragma once
// The hub between rounds: the start and ranking buttons, the row of small
// host buttons, and the options panel (attendance strip, game speed, sound,
// background). Entering it counts the day's attendance and settles
// bankruptcies; the first entry of the process also shows the host's notice.

#include <cstdint>

#include "draw/select_menu.h"
#include "framework/scene.h"
#include "shell/vexo_layer.h"

namespace fw {
class Label;
class Sprite;
}  // namespace fw

class CSceneMenu : public CVexoLayer {
  public:
    // States beyond the common ones: a child screen is open.
    static constexpr std::int32_t kStateExitPopup = 11;
    static constexpr std::int32_t kStateRank = 12;
    static constexpr std::int32_t kStateRecord = 13;
    static constexpr std::int32_t kStateRatingInfo = 14;

    // Node tags.
    static constexpr int kTagSide = 0;
    static constexpr int kTagBackground = 1;
    static constexpr int kTagStart = 2;
    static constexpr int kTagIncome = 3;
    static constexpr int kTagPanel = 4;
    static constexpr int kTagSpeed = 5;
    static constexpr int kTagSound = 6;
    static constexpr int kTagBgSelect = 7;
    static constexpr int kTagSmallFirst = 8;
    static constexpr int kSmallButtonCount = 5;

    // Option entries of the touch table, also the option types.
    static constexpr int kOptionSpeed = 2;
    static constexpr int kOptionSound = 3;
    static constexpr int kOptionBackground = 4;
    static constexpr int kOptionAiStrength = 11;

    static fw::Scene* buildScene();

    bool init() override;

    void Init_Var();
    void Init_sprite_menu();
    void _set_menu_bg();

    void set_option(int type, int value, bool byTouch);
    int onTouch_Option(int type, int x);

    void proc_menu_ani();
    void proc_cross();
    void onCrossView();
    void procStart();

    void openPopUp(int type, int value);
    void onClosePopupValue(int value) override;
    void onSendIntValue(int value) override;
    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;

    // Child tags of the popups the menu opens.
    static constexpr int kTagRankPopup = 14;
    static constexpr int kTagRecordPopup = 15;
    static constexpr int kTagRatingPopup = 16;
    static constexpr int kTagAiSelect = 17;
    static constexpr int kTagExitPopup = 13;
    static constexpr int kPopupZOrder = 1000;

    S_SELECT_MENU_TABLE menuTable;
    std::int32_t attendDay;
    bool attendNew;

    // Whether the cross-promotion step has run in this process.
    static bool crossShown;

  protected:
    ~CSceneMenu() override = default;

  private:
    // A touch record for node (null: a bare area, no press effect).
    void addEntry(int entry, fw::Node* node);
    fw::Sprite* addMainSprite(fw::Node* parent, const fw::Rect& rect, fw::Vec2 position, int tag);
    void addIncomeText(fw::Node* button);
    void addAttendanceStamps(fw::Node* panel);
    void addSelector(fw::Node* panel, int type, int value);
    void actOnRelease(int entry);

    // The child screens the menu opens; a screen that fails to build gives
    // null and the menu stays in input.
    CVexoLayer* buildRankPopup();
    CVexoLayer* buildRecordPopup();
    CVexoLayer* buildPopMenu(int kind);
    // The game table's scene; null when it cannot be made, and the menu then
    // stays.
    fw::Scene* buildGameTableScene();
};
