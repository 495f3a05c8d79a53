#pragma once
// Level objects whose partners are missing (a button's target, a follower's leader, a goal
// without a collider) say so on standard output, naming the object and its scene, so a
// level designer can see why a piece of the puzzle does nothing. Each component says a
// problem once; the rest of the level keeps working.
#include <string>

class GameObject;

void SayProblem(const GameObject& object, const std::string& problem);
