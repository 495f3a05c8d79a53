/*
 * Writes one line to standard output: the object's name in quotes, its scene's name when it has
 * one, then the problem.
 */
#include "Gameplay/SayProblem.h"

#include <iostream>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"

void SayProblem(const GameObject& object, const std::string& problem) {
    const SceneManagement::Scene* scene = object.GetScene();
    std::cout << "Level object \"" << object.GetName() << "\"";
    if (scene) {
        std::cout << " in scene \"" << scene->GetName() << "\"";
    }
    std::cout << ": " << problem << std::endl;
}
