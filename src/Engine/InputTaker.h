#pragma once
// The seam through which a system above the engine takes the frame's input for itself.
//
// The engine cannot know the editor, yet while the editor's GUI holds the keyboard and
// mouse, the window events must reach the GUI and not the game. So the input system keeps
// one taker, registered by the composition root, and hands it the events whenever an
// InputTargetEvent has said that the taker holds the input.

namespace InputHandling {

class InputTaker {
public:
    virtual ~InputTaker() = default;
    // Takes this frame's pending window events in place of the game's own polling.
    virtual void ProcessInput() = 0;
};

}  // namespace InputHandling
