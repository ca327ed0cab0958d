#pragma once

#include "framework/node.h"

namespace fw {

// A full-screen node covering the design area; the director runs one at a time.
class Scene : public Node {
  public:
    static Scene* create();

  protected:
    Scene();
};

// A full-screen container for a screen or a popup.
class Layer : public Node {
  public:
    static Layer* create();

  protected:
    Layer();
};

}  // namespace fw
