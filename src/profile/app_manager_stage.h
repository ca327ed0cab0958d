#pragma once
// The part of AppManager that draws: the builders every screen shares and the
// calls its sounds time on a node. The profile includes neither the framework
// nor the drawing toolkit; the toolkit installs its stage at launch and
// AppManager's builders hand their work to it. Without a stage a builder
// makes nothing (null) and a timed call is dropped.

#include <cstdint>
#include <functional>
#include <string>

namespace fw {
struct Color4B;
class Label;
class Node;
class Sprite;
}  // namespace fw
struct S_SELECT_MENU_TABLE;

class AppManagerStage {
  public:
    virtual ~AppManagerStage() = default;

    virtual fw::Sprite* make_sprite_m_pop_default(fw::Node* parent) = 0;
    virtual fw::Sprite* make_sprite_s_pop_default(fw::Node* parent) = 0;
    virtual void make_open_ani_pop(fw::Node* container, std::function<void()> fn) = 0;
    virtual fw::Label* make_default_button(fw::Node* parent, int labelIndex, int x, int y) = 0;
    virtual fw::Label* make_default_button(fw::Node* parent, const std::string& text,
                                           const fw::Color4B& colour, int x, int y) = 0;
    virtual void make_popup_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                   int secondLabel, int yBase) = 0;
    virtual void make_popup_s_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                     int secondLabel, int yBase) = 0;
    virtual fw::Sprite* make_sprite_card(int pic, float x, float y, float scale) = 0;
    virtual void showImgToast(fw::Node* parent, const std::string& text, float holdTime,
                              float startDelay) = 0;
    virtual void showImgToast(const std::string& text, float holdTime, float startDelay) = 0;
    virtual void showImgToastNetError(int code) = 0;
    virtual fw::Label* make_sprite_get_money(fw::Node* parent, std::int64_t amount, bool gain, int x, int y,
                                             int fontSize, bool withStopWord) = 0;

    // fn as an action of node after delay (at rate times its pace when
    // useSpeed is set): dropped when the node stops its actions or leaves the
    // scene graph first.
    virtual void runAfterDelay(fw::Node* node, float delay, std::function<void()> fn, bool useSpeed,
                               float rate) = 0;

    // The installed stage, or null.
    static AppManagerStage* Current();
    static void Install(AppManagerStage* stage);
};
