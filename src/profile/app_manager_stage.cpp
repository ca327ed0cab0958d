// AppManager's builders, handed to the installed stage.

#include "profile/app_manager_stage.h"

#include <utility>

#include "profile/app_manager.h"

namespace {
// Not owned: nothing here deletes the stage, so whoever installs it must keep it alive until
// another stage or null replaces it. There is no lock around it either, so installing must not
// overlap with use on another thread.
AppManagerStage* g_stage = nullptr;
}  // namespace

AppManagerStage* AppManagerStage::Current() {
    return g_stage;
}

// Takes effect at the next call, since the builders below look the stage up each time instead of
// keeping it. Passing null uninstalls it.
void AppManagerStage::Install(AppManagerStage* stage) {
    g_stage = stage;
}

// Callers must be ready for a null sprite, which is what they get while no stage is installed.
fw::Sprite* AppManager::make_sprite_m_pop_default(fw::Node* parent) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_sprite_m_pop_default(parent) : nullptr;
}

fw::Sprite* AppManager::make_sprite_s_pop_default(fw::Node* parent) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_sprite_s_pop_default(parent) : nullptr;
}

// fn is moved on to the stage. Without one it is destroyed uncalled, so nothing essential may
// depend on it running.
void AppManager::make_open_ani_pop(fw::Node* container, std::function<void()> fn) {
    if (AppManagerStage* stage = AppManagerStage::Current())
        stage->make_open_ani_pop(container, std::move(fn));
}

fw::Label* AppManager::make_default_button(fw::Node* parent, int labelIndex, int x, int y) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_default_button(parent, labelIndex, x, y) : nullptr;
}

// Differs from the overload above in taking finished text and a colour in place of a label index.
fw::Label* AppManager::make_default_button(fw::Node* parent, const std::string& text,
                                           const fw::Color4B& colour, int x, int y) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_default_button(parent, text, colour, x, y) : nullptr;
}

// The unnamed argument stops here: yBase is sixth in this call but fifth in the stage's. Callers
// still have to pass a value in between, and it has no effect.
void AppManager::make_popup_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                   int secondLabel, int /*unused*/, int yBase) {
    if (AppManagerStage* stage = AppManagerStage::Current())
        stage->make_popup_button(parent, menu, firstLabel, secondLabel, yBase);
}

void AppManager::make_popup_s_button(fw::Node* parent, S_SELECT_MENU_TABLE* menu, int firstLabel,
                                     int secondLabel, int /*unused*/, int yBase) {
    if (AppManagerStage* stage = AppManagerStage::Current())
        stage->make_popup_s_button(parent, menu, firstLabel, secondLabel, yBase);
}

fw::Sprite* AppManager::make_sprite_card(int pic, float x, float y, float scale) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_sprite_card(pic, x, y, scale) : nullptr;
}

void AppManager::showImgToast(fw::Node* parent, const std::string& text, float holdTime, float startDelay) {
    if (AppManagerStage* stage = AppManagerStage::Current())
        stage->showImgToast(parent, text, holdTime, startDelay);
}

// Without a parent argument, where the toast is attached is left to the stage.
void AppManager::showImgToast(const std::string& text, float holdTime, float startDelay) {
    if (AppManagerStage* stage = AppManagerStage::Current()) stage->showImgToast(text, holdTime, startDelay);
}

void AppManager::showImgToastNetError(int code) {
    if (AppManagerStage* stage = AppManagerStage::Current()) stage->showImgToastNetError(code);
}

// amount and gain are passed on independently: the sign of amount is neither checked against gain
// nor changed here.
fw::Label* AppManager::make_sprite_get_money(fw::Node* parent, std::int64_t amount, bool gain, int x, int y,
                                             int fontSize, bool withStopWord) {
    AppManagerStage* stage = AppManagerStage::Current();
    return stage ? stage->make_sprite_get_money(parent, amount, gain, x, y, fontSize, withStopWord) : nullptr;
}
