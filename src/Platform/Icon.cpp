#include "Platform/Icon.h"

namespace Platform {

bool SetWindowClassIcon(SDL_Window* /*window*/, const std::string& /*resourceName*/) {
    return false;
}

}  // namespace Platform
