/*
 * Builds small scenes in a headless run, has the runner draw them, and compares single pixels with
 * colours worked out by hand. In each test, nodes are added to the scene first, then a capture or
 * screenshot draws it, and only then are pixels read, so a change made after a capture shows only
 * in the next one. Design coordinates put y = 0 at the bottom, while images and texture rectangles
 * count rows from the top. Background pixels are expected to be black, which keeps the blending
 * sums simple.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

namespace {

using namespace fw;
using RenderTest = fwtest::HeadlessTest;

Texture* whiteTexture(int w, int h) {
    // The size is part of the key, so textures of different sizes never share a name in the cache.
    return Director::getInstance()->getTextureCache()->addImage(
        fwtest::solidPng(w, h, {255, 255, 255, 255}), "white" + std::to_string(w) + "x" + std::to_string(h));
}

// Alpha is not compared, so the fourth component of the wanted colour has no effect on the result.
void expectColour(Color4B got, Color4B want, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// The container's bottom edge is at 1100 - 648 / 2 = 776, so a child at y 110 inside it has its
// centre at 776 + 110 = 886.
TEST_F(RenderTest, ContainerChildLandsAtScreenY886) {
    Node* container = Node::create();
    container->setContentSize({1080, 648});
    container->setAnchorPoint({0.5f, 0.5f});
    container->setPosition(540, 1100);
    scene()->addChild(container);
    Sprite* dot = Sprite::createWithTexture(whiteTexture(20, 20));
    dot->setPosition(540, 110);
    container->addChild(dot);
    EXPECT_NEAR(dot->convertToWorldSpace({10, 10}).y, 886, 1e-3);

    std::string path = runner().writableDir() + "/coords.png";
    ASSERT_TRUE(runner().screenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // The 20 × 20 square spans design y 876..896, i.e. image rows 1024..1043.
    expectColour(runner().readDesignPixel(540, 886), {255, 255, 255, 255});
    expectColour(runner().readDesignPixel(540, 894), {255, 255, 255, 255});
    // Three pixels beyond each edge, so a shift or a size error of a few pixels fails here.
    expectColour(runner().readDesignPixel(540, 899), {0, 0, 0, 255});
    expectColour(runner().readDesignPixel(540, 873), {0, 0, 0, 255});
    // Same spot counted from the top: row 1920 - 886 = 1034, inside 1024..1043.
    expectColour(runner().readPixel(540, 1920 - 886), {255, 255, 255, 255});
}

TEST_F(RenderTest, TextureRectangleIsTakenFromTheTopLeftCorner) {
    // Left half red, right half blue; top half brighter.
    auto png = fwtest::makePng(40, 40, [](int x, int y) -> Color4B {
        uint8_t v = y < 20 ? 255 : 100;
        return x < 20 ? Color4B{v, 0, 0, 255} : Color4B{0, 0, v, 255};
    });
    Texture* tex = Director::getInstance()->getTextureCache()->addImage(png, "quad");
    // Were y counted from the bottom, this rectangle would pick the dark blue (100) instead of
    // 255.
    Sprite* s = Sprite::createWithTexture(tex, Rect(20, 0, 20, 20));  // the bright blue corner
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    s->setScale(5);
    scene()->addChild(s);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    runner().capture();
    expectColour(runner().readDesignPixel(150, 150), {0, 0, 255, 255});
}

TEST_F(RenderTest, OpacityAndTintCascadeToChildren) {
    Node* parent = Node::create();
    // Half opacity gives red 255 * 128 / 255 = 128 and blue 128 * 128 / 255 = 64; green is removed
    // by the parent's tint.
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    scene()->addChild(parent);
    Sprite* child = Sprite::createWithTexture(whiteTexture(100, 100));
    child->setPosition(300, 300);
    child->setColor({255, 255, 128});
    parent->addChild(child);
    // Outside the tinted parent, so it must show its own colour undimmed.
    Sprite* plain = Sprite::createWithTexture(whiteTexture(100, 100));
    plain->setPosition(700, 300);
    plain->setColor({150, 150, 150});
    scene()->addChild(plain);
    runner().capture();
    // White × (255, 0, 255) × (255, 255, 128) at half opacity over black.
    expectColour(runner().readDesignPixel(300, 300), {128, 0, 64, 255}, 3);
    expectColour(runner().readDesignPixel(700, 300), {150, 150, 150, 255});
}

TEST_F(RenderTest, RotationAndOrbitAreDrawn) {
    Sprite* bar = Sprite::createWithTexture(whiteTexture(200, 20));
    bar->setPosition(540, 960);
    // Upright, the bar covers x 530..550 and y 860..1060: (540, 1050) is lit, and (620, 960),
    // which the unturned bar would cover, is black.
    bar->setRotation(90);
    scene()->addChild(bar);
    Sprite* card = Sprite::createWithTexture(whiteTexture(196, 288));
    card->setPosition(200, 1500);
    // The width shrinks by cos 60° = 0.5, leaving 49 on either side of the centre: 45 is inside
    // and 55 outside.
    card->setOrbitAngle(60);  // drawn 98 wide
    scene()->addChild(card);
    runner().capture();
    expectColour(runner().readDesignPixel(540, 1050), {255, 255, 255, 255});
    expectColour(runner().readDesignPixel(620, 960), {0, 0, 0, 255});
    expectColour(runner().readDesignPixel(200 + 45, 1500), {255, 255, 255, 255});
    expectColour(runner().readDesignPixel(200 + 55, 1500), {0, 0, 0, 255});
}

TEST_F(RenderTest, DrawNodeFillsAPolygonWithFloatColour) {
    DrawNode* blind = DrawNode::create();
    // White at 0.6 over black gives 0.6 * 255 = 153.
    blind->drawPolygon({{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}}, {1, 1, 1, 0.6f}, 0, {1, 1, 1, 0.6f});
    scene()->addChild(blind);
    runner().capture();
    expectColour(runner().readDesignPixel(540, 960), {153, 153, 153, 255});
}

TEST_F(RenderTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    Node* hidden = Node::create();
    // Only the parent is hidden; the sprite's own flag is left alone, so a black pixel shows that
    // hiding reaches children.
    hidden->setVisible(false);
    scene()->addChild(hidden);
    Sprite* s = Sprite::createWithTexture(whiteTexture(100, 100));
    s->setPosition(300, 300);
    hidden->addChild(s);
    runner().capture();
    expectColour(runner().readDesignPixel(300, 300), {0, 0, 0, 255});
}

TEST_F(RenderTest, FadeDrawsThroughBlack) {
    Scene* next = Scene::create();
    Sprite* s = Sprite::createWithTexture(whiteTexture(1080, 1920));
    s->setAnchorPoint({0, 0});
    next->addChild(s);
    Director::getInstance()->replaceSceneWithFade(next, 0.3f);
    // 0.3 s is 18 frames at 60 a second, so 9 is halfway; the wide tolerance allows for a frame
    // not quite at full black.
    frames(9);  // the middle of the fade: all black
    runner().capture();
    expectColour(runner().readDesignPixel(540, 960), {0, 0, 0, 255}, 20);
    // 23 frames in all, past the fade's 18, so the new scene must show at full brightness.
    frames(14);
    runner().capture();
    expectColour(runner().readDesignPixel(540, 960), {255, 255, 255, 255});
}

TEST_F(RenderTest, RepeatedCapturesFollowMovesAndOpacityChanges) {
    // Drawing reuses transformed copies between frames; a change of place or opacity must show.
    Sprite* s = Sprite::createWithTexture(whiteTexture(100, 100));
    s->setPosition(300, 300);
    s->setRotation(5);
    scene()->addChild(s);
    runner().capture();
    expectColour(runner().readDesignPixel(300, 300), {255, 255, 255, 255});
    s->setPosition(700, 300);
    runner().capture();
    // The old place must be black again, not only the new one lit.
    expectColour(runner().readDesignPixel(300, 300), {0, 0, 0, 255});
    expectColour(runner().readDesignPixel(700, 300), {255, 255, 255, 255});
    // The sprite stays put here, so only the opacity can change the pixel: white at 102 / 255 over
    // black gives 102.
    s->setOpacity(102);
    runner().capture();
    expectColour(runner().readDesignPixel(700, 300), {102, 102, 102, 255}, 3);
}

}  // namespace
