#pragma once
// Pointing at menus: the mouse goes to the window pixel under which a scene's camera shows a
// world point, and its left button is pressed and released there, as a player's would be.
#include <SDL.h>

#include <cmath>

#include "Engine/Camera.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/System.h"
#include "Engine/WindowManagement.h"
#include "Platform/Mouse.h"

namespace MenuTestSupport {

// For the menus' cameras, which are never turned: right is +x and up is +y.
inline void PointAt(const Camera& camera, float x, float y) {
    const int width = WindowSystem::GetWindowWidth();
    const int height = WindowSystem::GetWindowHeight();
    const float nx = (x - camera.GetCenter().x) / (camera.GetWidth() / 2.0f);
    const float ny = (y - camera.GetCenter().y) / (camera.GetHeight() / 2.0f);
    const int pixelX = width / 2 + static_cast<int>(std::lround(nx * width / 2.0f));
    const int pixelY = height / 2 - static_cast<int>(std::lround(ny * height / 2.0f));
    Platform::SetMouseOverride(pixelX, pixelY);
    // A real mouse that moves says so, and the move clears the last click or release: a
    // release that nobody took must not wait for the button the pointer comes to next.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = pixelX;
    motion.motion.y = pixelY;
    SDL_PushEvent(&motion);
}

inline void Press() {
    Platform::PressMouseButton(Platform::MouseButton::kLeft);
}

inline void Release() {
    Platform::ReleaseMouseButton(Platform::MouseButton::kLeft);
}

// What a frame is to a menu when there is no window: the systems' update (the input
// system polls the mouse), the logic update, and the deferred changes at both ends, so
// objects built or scenes loaded just before take part at once.
inline void MenuFrame() {
    ResolveDeferredChanges();
    SystemManagement::UpdateSystemsEvent systems;
    SendEventNOW(&systems, "Test", "Menu frame");
    EventSystem::LogicUpdateEvent logic;
    SendEventNOW(&logic, "Test", "Menu frame");
    ResolveDeferredChanges();
}

}  // namespace MenuTestSupport
