#pragma once

#include <SDL_ttf.h>

#include <string>

namespace fw {

// Opened TrueType fonts by file and size, kept for the life of the process (or until clear()).
class FontCache {
  public:
    // The font at the resolved path and point size; null when the file is missing or not a font.
    static TTF_Font* get(const std::string& fullPath, int pointSize);
    // A font file of the system whose name matches `name` (spaces, dashes and case ignored); else any
    // Nanum font; else any TrueType font. Empty when none exists.
    static std::string findSystemFont(const std::string& name);
    static void clear();
};

}  // namespace fw
