// The builders every screen shares, reached through AppManager so that any
// screen can call them. They live beside the drawing toolkit because they are
// drawing: the profile hands them here through its stage and never includes
// the framework. The same stage times the profile's delayed sounds on nodes.

#include <iterator>
#include <utility>

#include "draw/button_labels.h"
#include "draw/draw.h"
#include "draw/pop_button_row.h"
#include "draw/profile_stage.h"
#include "draw/select_menu.h"
#include "draw/toast_style.h"
#include "framework/actions_compose.h"
#include "framework/actions_ease.h"
#include "framework/actions_instant.h"
#include "framework/actions_interval.h"
#include "framework/director.h"
#include "framework/label.h"
#include "framework/scene.h"
#include "framework/sprite.h"
#include "profile/app_manager_stage.h"
#include "profile/vexo_util.h"

namespace {

constexpr const char* kFont = "font/font.ttf";
constexpr const char* kMenuDir = "qvImage/menu/";
constexpr const char* kGameDir = "qvImage/game/";
constexpr fw::Color4B kWhite{255, 255, 255, 255};

// ---- Popup backgrounds ----
constexpr int kPopContainerTag = 5001;
// These tags are how make_open_ani_pop finds the halves that makePopBackground created, so both
// must use the same values.
constexpr int kPopLeftTag = 5002;
constexpr int kPopRightTag = 5003;
constexpr float kScreenCentreX = 540;
constexpr int kDefaultZOrder = -999;

// One image holds both halves as cells stacked vertically, the left one at y 0 and the right one
// at y equal to height. For the medium popup these are two 1080 by 648 cells starting at 0 and
// 648.
struct PopBackground {
    const char* image;
    int centreY;   // the container's centre on the screen
    float height;  // of the container and of each of the two cells
};
constexpr float kPopWidth = 1080;
constexpr PopBackground kMediumPop{"m_pop_back.png", 1100, 648};
constexpr PopBackground kSmallPop{"s_pop_back.png", 960, 320};

constexpr float kOpenSlideTime = 0.2f;
constexpr float kOpenSlideRate = 2.8f;
// Counted from the start of the slide, not its end: the halves arrive after 0.2 seconds and the
// callback follows about 0.1 seconds later.
constexpr float kOpenDoneDelay = 0.3f;

// ---- Buttons ----
constexpr int kButtonFontSize = 70;
constexpr float kButtonBoxWidth = 336;
constexpr float kButtonBoxHeight = 80;
// Where a row's touch box lies on the screen, relative to yBase.
struct ButtonRowBox {
    int bottom;
    int top;
};
constexpr ButtonRowBox kMediumRowBox{pop_button_row::kMediumBottom, pop_button_row::kMediumTop};
constexpr ButtonRowBox kSmallRowBox{pop_button_row::kSmallBottom, pop_button_row::kSmallTop};

// ---- Card sheet ----
constexpr const char* kCardSheet = "game_card.png";
constexpr float kCardWidth = 196;
constexpr float kCardHeight = 288;
constexpr int kCardsPerRow = 8;
constexpr int kLastMonthPic = 47;
// The column right after the eight month columns: 8 × 196 = 1568. It must follow any change of the
// card width or the number of cards per row.
constexpr float kBonusColumnX = 1568;

// ---- Toast ----
constexpr const char* kToastImage = "toast.png";
constexpr fw::Rect kToastRect{0, 0, 1080, 100};
constexpr fw::Vec2 kToastPosition{540, 340};
constexpr int kToastZOrder = 10000;
// The text position is relative to the toast and not to the screen; 540 is half of its 1080 width.
constexpr int kToastTextX = 540;
constexpr int kToastTextY = 48;
constexpr float kToastFadeTime = 0.2f;

constexpr int kNetErrorNoNetwork = 100;
constexpr int kNetErrorVideoLoad = 10;
constexpr float kNetErrorHold = 1.6f;
constexpr float kNetErrorDelay = 0.5f;

// ---- Money line ----
constexpr int kStopWordOffsetY = 80;
constexpr int kStopWordFontSize = 50;
constexpr fw::Color4B kGainColour{255, 240, 0, 255};
constexpr fw::Color4B kExpenseColour{240, 80, 80, 255};

// Builds the container and parks both halves outside it; they stay there until make_open_ani_pop
// slides them in. The container is returned so that the caller can pass it on to that method.
fw::Sprite* makePopBackground(fw::Node* parent, const PopBackground& pop) {
    CDraw* draw = CDraw::GetInstance();
    fw::Sprite* container = draw->makeDefaultSprite(parent, static_cast<int>(kScreenCentreX), pop.centreY,
                                                    true, kPopContainerTag);
    container->setContentSize({kPopWidth, pop.height});
    fw::Texture* texture = draw->GetTexture(kMenuDir, pop.image);
    // The halves are placed in the container's own coordinates, so this is its vertical middle:
    // 324 for the medium popup and 160 for the small one.
    const float halfY = pop.height / 2;
    // Each half waits one screen width away from the centre, on its own side.
    fw::Sprite* left = draw->createSpriteWithTexture(container, texture, {0, 0, kPopWidth, pop.height},
                                                     ALIGN_CENTER, kPopLeftTag, kDefaultZOrder);
    // 540 - 1080 = -540, so this half covers x from -1080 to 0 and just touches the container's
    // left edge.
    if (left) left->setPosition(kScreenCentreX - kPopWidth, halfY);
    fw::Sprite* right =
        draw->createSpriteWithTexture(container, texture, {0, pop.height, kPopWidth, pop.height},
                                      ALIGN_CENTER, kPopRightTag, kDefaultZOrder);
    // 540 + 1080 = 1620, so this half covers x from 1080 to 2160, just past the right edge.
    if (right) right->setPosition(kScreenCentreX + kPopWidth, halfY);
    return container;
}

// Places one or two buttons and appends a touch record for each to the menu. A negative
// secondLabel gives a single button in the middle, while a negative firstLabel gives no row at
// all, even if the second is valid. The caller's menu grows by as many records as there are
// buttons, in left to right order, so a record's place in the table depends on what was appended
// before.
void makeButtonRow(AppManagerStage* stage, fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                   int secondLabel, int yBase, const ButtonRowBox& box) {
    if (firstLabel < 0 || !parent || !menu) return;
    struct Button {
        int label;
        int x;
    };
    namespace R = pop_button_row;
    const Button one[] = {{firstLabel, R::kMiddleX}};
    const Button two[] = {{firstLabel, R::kLeftX}, {secondLabel, R::kRightX}};
    const bool single = secondLabel < 0;
    // Both arrays are always filled, but with a single button the loop never reads the negative
    // label in the second one.
    const Button* begin = single ? one : two;
    const Button* end = single ? std::end(one) : std::end(two);
    for (const Button* b = begin; b != end; ++b) {
        // A label without its touch record would be a button that cannot be
        // pressed; a record past the table would overwrite its owner.
        if (!menu->HasRoom()) return;
        fw::Label* label = stage->make_default_button(parent, b->label, b->x, yBase + R::kLabelY);
        // The touch box is worked out from the button's centre and yBase, not from the label's
        // size, so long and short texts are pressed over the same area. Moving a row by changing
        // yBase moves label and box together.
        menu->Append({label, b->x - R::kHalfWidth, b->x + R::kHalfWidth, yBase + box.bottom, yBase + box.top,
                      0, R::kScale, R::kPressedScale});
    }
}

// Holds no data of its own; it draws through the shared CDraw instance, which lets one static
// object serve every screen.
class DrawnStage final : public AppManagerStage {
  public:
    fw::Sprite* make_sprite_m_pop_default(fw::Node* parent) override;
    fw::Sprite* make_sprite_s_pop_default(fw::Node* parent) override;
    void make_open_ani_pop(fw::Node* container, std::function<void()> fn) override;
    fw::Label* make_default_button(fw::Node* parent, int labelIndex, int x, int y) override;
    fw::Label* make_default_button(fw::Node* parent, const std::string& text, const fw::Color4B& colour,
                                   int x, int y) override;
    void make_popup_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel, int secondLabel,
                           int yBase) override;
    void make_popup_s_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel, int secondLabel,
                             int yBase) override;
    fw::Sprite* make_sprite_card(int pic, float x, float y, float scale) override;
    void showImgToast(fw::Node* parent, const std::string& text, float holdTime, float startDelay) override;
    void showImgToast(const std::string& text, float holdTime, float startDelay) override;
    void showImgToastNetError(int code) override;
    fw::Label* make_sprite_get_money(fw::Node* parent, std::int64_t amount, bool gain, int x, int y,
                                     int fontSize, bool withStopWord) override;
    void runAfterDelay(fw::Node* node, float delay, std::function<void()> fn, bool useSpeed,
                       float rate) override;
};

}  // namespace

fw::Sprite* DrawnStage::make_sprite_m_pop_default(fw::Node* parent) {
    return makePopBackground(parent, kMediumPop);
}

fw::Sprite* DrawnStage::make_sprite_s_pop_default(fw::Node* parent) {
    return makePopBackground(parent, kSmallPop);
}

// Slides both halves to the centre, where they lie over each other, and then runs fn. Each half
// keeps its own y, so the same code serves both popup sizes. With a null container nothing happens
// and fn is not run either.
void DrawnStage::make_open_ani_pop(fw::Node* container, std::function<void()> fn) {
    if (!container) return;
    for (int tag : {kPopLeftTag, kPopRightTag}) {
        fw::Node* half = container->getChildByTag(tag);
        // A half that could not be created is skipped; the other still slides and fn still runs.
        if (!half) continue;
        fw::Vec2 to{kScreenCentreX, half->getPositionY()};
        half->runAction(fw::EaseOut::create(fw::MoveTo::create(kOpenSlideTime, to), kOpenSlideRate));
    }
    if (fn) CDraw::GetInstance()->delay_and_callfunc(container, kOpenDoneDelay, std::move(fn));
}

// An index outside the label table gives null and draws nothing. The stored text is passed on as
// it is: this overload does not fill in a "%d", so a caller with a number to show formats the text
// and uses the other overload.
fw::Label* DrawnStage::make_default_button(fw::Node* parent, int labelIndex, int x, int y) {
    const S_BUTTON_LABEL* entry = GetButtonLabel(labelIndex);
    if (!entry) return nullptr;
    return make_default_button(parent, entry->text, entry->colour, x, y);
}

fw::Label* DrawnStage::make_default_button(fw::Node* parent, const std::string& text,
                                           const fw::Color4B& colour, int x, int y) {
    fw::Label* label =
        CDraw::GetInstance()->DrawText(parent, text, x, y, kFont, kButtonFontSize, colour, ALIGN_CENTER);
    if (!label) return nullptr;
    // A fixed box with centred text gives each button the same size, whatever its text.
    label->setDimensions({kButtonBoxWidth, kButtonBoxHeight});
    label->setAlignment(fw::TextHAlignment::Center, fw::TextVAlignment::Center);
    return label;
}

// Differs from the small popup's version only in the touch box; the label sits at the same offset
// from yBase in both.
void DrawnStage::make_popup_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                   int secondLabel, int yBase) {
    makeButtonRow(this, parent, menu, firstLabel, secondLabel, yBase, kMediumRowBox);
}

void DrawnStage::make_popup_s_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                     int secondLabel, int yBase) {
    makeButtonRow(this, parent, menu, firstLabel, secondLabel, yBase, kSmallRowBox);
}

// Cuts one card out of the sheet. Pics up to 47 fill rows of eight: pic 10 is column 2, row 1, at
// (392, 288), and pic 47 is column 7, row 5, at (1372, 1440). Higher pics run down the bonus
// column, so pic 49 is at (1568, 288).
fw::Sprite* DrawnStage::make_sprite_card(int pic, float x, float y, float scale) {
    CDraw* draw = CDraw::GetInstance();
    // In floats: a wild pic must give a cell off the sheet (drawn as nothing),
    // not an integer overflow.
    fw::Vec2 cell = pic > kLastMonthPic
                        ? fw::Vec2{kBonusColumnX, static_cast<float>(pic - (kLastMonthPic + 1)) * kCardHeight}
                        : fw::Vec2{static_cast<float>(pic % kCardsPerRow) * kCardWidth,
                                   static_cast<float>(pic / kCardsPerRow) * kCardHeight};
    // The sprite is created without a parent, so the caller has to add it to a node for it to
    // appear.
    return draw->createSpriteWithTexture(nullptr, draw->GetTexture(kGameDir, kCardSheet),
                                         {cell.x, cell.y, kCardWidth, kCardHeight}, {x, y}, ALIGN_CENTER,
                                         true, scale);
}

void DrawnStage::showImgToast(fw::Node* parent, const std::string& text, float holdTime, float startDelay) {
    // Without a parent the toast would be made only to be freed unseen.
    if (!parent) return;
    CDraw* draw = CDraw::GetInstance();
    fw::Sprite* toast =
        draw->createSpriteWithTexture(parent, draw->GetTexture(kMenuDir, kToastImage), kToastRect,
                                      ALIGN_CENTER, fw::Node::kInvalidTag, kToastZOrder, false);
    // Without the background there is nothing to hold the text, so no label is attempted.
    if (!toast) return;
    toast->setPosition(kToastPosition);
    // Opacity cascades, so the text fades with its background.
    toast->setOpacity(0);
    fw::Label* label = draw->DrawText(toast, text, kToastTextX, kToastTextY, kToastFont, kToastFontSize,
                                      kWhite, ALIGN_CENTER);
    if (label) {
        // The label takes the toast's full 1080 by 100 size, so the text is centred across the
        // whole background.
        label->setDimensions(kToastRect.size);
        label->setAlignment(fw::TextHAlignment::Center, fw::TextVAlignment::Center);
    }
    // The order matters: the fade-in has to finish before the hold time counts, and removal comes
    // last so that the fade-out is seen. The toast lives for startDelay + 0.2 + holdTime + 0.2
    // seconds and then removes itself, so nobody has to keep a pointer to it.
    toast->runAction(fw::Sequence::create({
        fw::DelayTime::create(startDelay),
        fw::Show::create(),
        fw::FadeIn::create(kToastFadeTime),
        fw::DelayTime::create(holdTime),
        fw::FadeOut::create(kToastFadeTime),
        fw::RemoveSelf::create(),
    }));
}

// When no scene is running the parent is null, and the other overload then drops the toast.
void DrawnStage::showImgToast(const std::string& text, float holdTime, float startDelay) {
    showImgToast(fw::Director::getInstance()->getRunningScene(), text, holdTime, startDelay);
}

void DrawnStage::showImgToastNetError(int code) {
    // These texts repeat those of NetErrorToast::TextFor for the same codes, so a change to one
    // belongs in both. Other codes show nothing.
    const char* text = code == kNetErrorNoNetwork   ? "네트워크 연결을 확인해 주세요."
                       : code == kNetErrorVideoLoad ? "영상 로드 실패.다시 시도해 주세요."
                                                    : nullptr;
    // With these times the whole toast takes 0.5 + 0.2 + 1.6 + 0.2 = 2.5 seconds.
    if (text) showImgToast(text, kNetErrorHold, kNetErrorDelay);
}

// The gain flag alone picks the prefix and the colour; the sign of amount is not consulted here.
// The returned label is the money line, while the optional stop word is a separate child of parent
// that the caller gets no pointer to.
fw::Label* DrawnStage::make_sprite_get_money(fw::Node* parent, std::int64_t amount, bool gain, int x, int y,
                                             int fontSize, bool withStopWord) {
    CDraw* draw = CDraw::GetInstance();
    if (withStopWord) {
        draw->DrawText(parent, "스톱 시", x, y + kStopWordOffsetY, kFont, kStopWordFontSize, kWhite,
                       ALIGN_CENTER);
    }
    std::string money = VexoUtil::SetDigitNumText(amount, 1, 2, true, 1);
    std::string text = (gain ? "수입 " : "지출 ") + money;
    return draw->DrawText(parent, text, x, y, kFont, fontSize, gain ? kGainColour : kExpenseColour,
                          ALIGN_CENTER);
}

void DrawnStage::runAfterDelay(fw::Node* node, float delay, std::function<void()> fn, bool useSpeed,
                               float rate) {
    CDraw::GetInstance()->delay_and_callfunc(node, delay, std::move(fn), useSpeed, rate);
}

// The static object outlives the call, which the stage needs because only its address is handed
// over. Calling this again installs the same object.
void InstallProfileStage() {
    static DrawnStage stage;
    AppManagerStage::Install(&stage);
    InstallEngineSoundOutput();
}
