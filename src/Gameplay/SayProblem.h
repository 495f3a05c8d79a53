#pragma once
// Level objects whose partners are missing (a button's target, a follower's leader, a goal
// without a collider) say so on standard output, naming the object and its scene, so a
// level designer can see why a piece of the puzzle does nothing. Each component says a
// problem once; the rest of the level keeps working.
#include <string>

class GameObject;

void SayProblem(const GameObject& object, const std::string& problem);

// A component's memory of having spoken: mechanisms look for their partners every frame,
// and a broken one must not fill the console with the same line.
class ProblemOnce {
public:
    void Say(const GameObject& object, const std::string& problem) {
        if (!said) {
            said = true;
            SayProblem(object, problem);
        }
    }
    bool Said() const { return said; }

private:
    bool said = false;
};
