/*
 * Remembers the application constructed last; destroying an older one leaves that pointer alone.
 */
#include "framework/application.h"

namespace fw {

namespace {
Application* g_instance = nullptr;
}

Application::Application() {
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

}  // namespace fw
