#pragma once
// The lines of captured standard output in which level objects said a problem, without the
// graphics setters' own lines (a test has no pictures loaded).
#include <sstream>
#include <string>

inline std::string LevelProblems(const std::string& output) {
    std::istringstream lines(output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Level object ", 0) == 0) {
            kept += line + "\n";
        }
    }
    return kept;
}
