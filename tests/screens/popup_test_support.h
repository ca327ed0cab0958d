#pragma once
// Popups run headless over a parent that records what they report, or over
// the real menu; screenshots land in $PF_SCREENSHOT_DIR when it is set.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/label.h"
#include "screens/scene_menu_test_support.h"
#include "shell/build_scene.h"
#include "shell/vexo_layer.h"

namespace popuptest {

// Stands for any opener (the menu, the game table): it records each closing
// value and goes back to input, as the openers do.
class ParentLayer : public CVexoLayer {
  public:
    void onClosePopupValue(int value) override {
        closed.push_back(value);
        state = kStateInput;
    }
    std::vector<int> closed;

  protected:
    ~ParentLayer() override = default;
};

inline constexpr int kOpenState = 15;

// The label under node whose text is text; null when none.
inline fw::Label* findLabel(fw::Node* node, const std::string& text) {
    std::vector<fw::Label*> labels;
    menutest::CollectLabels(node, labels);
    for (fw::Label* l : labels)
        if (l->getString() == text) return l;
    return nullptr;
}

class PopupTest : public menutest::MenuTest {
  protected:
    // A parent screen running on its own scene.
    ParentLayer* enterParent() {
        fw::Director* d = fw::Director::getInstance();
        fw::Scene* scene = BuildLayerScene<ParentLayer>();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        runner_->stepFrames(1);
        parent_ = dynamic_cast<ParentLayer*>(FindMainLayer());
        if (parent_) parent_->state = CVexoLayer::kStateInput;
        return parent_;
    }

    // Opens a popup of type T on the opener as the table does: the kind is
    // stored, the popup built and added at z-order 1000.
    template <class T>
    T* open(CVexoLayer* opener, int kind = 0, int value = 0) {
        app->popMenuKind = kind;
        app->popMenuValue = value;
        T* popup = BuildLayer<T>();
        if (!popup || !opener) return nullptr;
        popup->setTag(2001);
        opener->openPopup(popup, kOpenState, 1000);
        return popup;
    }

    // Whether node is still somewhere under the running scene.
    static bool isChildOf(fw::Node* node, fw::Node* parent) {
        for (const auto& c : parent->getChildren())
            if (c.get() == node) return true;
        return false;
    }

    // Writes a screenshot when PF_SCREENSHOT_DIR is set; always checks that one can be made.
    void shot(const std::string& name) {
        const char* dir = std::getenv("PF_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::string(dir) : runner_->writableDir()) + "/" + name;
        ASSERT_TRUE(runner_->screenshot(path)) << path;
    }

    ParentLayer* parent_ = nullptr;
};

}  // namespace popuptest
