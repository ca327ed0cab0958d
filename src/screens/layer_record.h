#pragma once
// The statistics popup of the main menu: one panel listing the level, money,
// income records, game counts, play time, win rates, bankruptcies and the
// count of every special event, read from the profile. One button: close.

#include <cstdint>
#include <string>

#include "draw/select_menu.h"
#include "shell/vexo_layer.h"

namespace fw {
class Sprite;
}

class CLayerRecord : public CVexoLayer {
  public:
    static constexpr float kInputDelay = 0.5f;
    static constexpr float kCloseDelay = 0.3f;

    // The row labels in screen order.
    static constexpr int kRowLabelCount = 37;
    static const char* const kRowLabels[kRowLabelCount];

    bool init() override;
    void init_sprite_record();
    void procNormal();
    void Move_Next() override;

    bool onTouchBegan(const fw::Touch& touch, fw::Event& event) override;
    void onTouchEnded(const fw::Touch& touch, fw::Event& event) override;
    void onBackKey(fw::Event& event) override;

    // "%d승/%d패(%d.%d%%)": the win rate in tenths of a percent, truncated.
    static std::string WinLossText(std::int32_t wins, std::int32_t losses);

    fw::Sprite* panel;
    S_SELECT_MENU_TABLE menuTable;

  protected:
    ~CLayerRecord() override = default;

  private:
    void addRow(int label, const std::string& value, int y, int fontSize, bool header);
};
