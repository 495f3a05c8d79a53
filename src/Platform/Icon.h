#pragma once
#include <string>

struct SDL_Window;

namespace Platform {

// Sets an icon resource compiled into the executable as the window class's large icon.
// Executables carry no icon resources on Linux, so there is never one to set: the BMP
// icon the window sets through SDL is what the desktop shows. Returns whether an icon
// was set.
bool SetWindowClassIcon(SDL_Window* window, const std::string& resourceName);

}  // namespace Platform
