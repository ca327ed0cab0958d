#pragma once

#include <gtest/gtest.h>

#include <string>

#include "draw/draw.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"

namespace buildertest {

// A launched headless scene with the game's own assets; the builders are
// called on the process-wide AppManager, as every screen calls them.
class BuilderTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        layer_ = fw::Node::create();
        scene()->addChild(layer_);
    }

    AppManager* app() { return AppManager::GetInstance(); }
    CDraw* draw() { return CDraw::GetInstance(); }
    fw::Node* layer() { return layer_; }

    // Frames of the director's 1/60 s.
    static int framesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    fw::Node* layer_ = nullptr;
};

// The toasts on a parent: its sprites at the toast's z-order.
inline std::vector<fw::Sprite*> toastsOn(fw::Node* parent) {
    std::vector<fw::Sprite*> out;
    for (const auto& child : parent->getChildren())
        if (child->getLocalZOrder() == 10000)
            if (auto* s = dynamic_cast<fw::Sprite*>(child.get())) out.push_back(s);
    return out;
}

inline bool near(fw::Color4B a, fw::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace buildertest
