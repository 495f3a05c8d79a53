#pragma once
// One value of every leaf type of the reflection registry but the sprite's texture, for the
// tests of the text conversions and of the editor's fields.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct LeafValues {
    int i = 0;
    short s = 0;
    unsigned u = 0;
    int32_t l = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    char c = 0;
    std::string str;

    // The value of the leaf type named `typeName`.
    void* Slot(const std::string& typeName) {
        const std::map<std::string, void*> slots = {
            {"int", &i},    {"short", &s}, {"unsigned", &u}, {"long", &l},         {"float", &f},
            {"double", &d}, {"bool", &b},  {"char", &c},     {"std::string", &str}};
        return slots.at(typeName);
    }

    auto Tie() const { return std::tie(i, s, u, l, f, d, b, c, str); }
};
