#pragma once
// A message to the player over everything the game draws, such as a screen that could not
// be loaded and why. The game has no text of its own; the GUI's font is the one there is.
//
// The notice takes no input (a click or a key goes to the game under it, as if it were not
// there) and goes by itself after kSeconds of the frame's time, so it never stands in the
// way of the menu it is shown over.
#include <string>

namespace EditorGui {

class Notice {
public:
    static constexpr float kSeconds = 10.0f;
    static constexpr const char* kWindowName = "##Notice";

    // Shows `text` (lines split at '\n') from the next GUI frame on, in place of any notice
    // showing now.
    void Show(const std::string& text);
    bool Showing() const { return secondsLeft > 0.0f; }
    const std::string& Text() const { return text; }

    // Inside an open GUI frame: draws the notice, then counts `step` seconds off its time.
    void Draw(float step);

private:
    std::string text;
    float secondsLeft = 0.0f;
};

}  // namespace EditorGui
