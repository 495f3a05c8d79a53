#include "Engine/Engine.h"

int main(int /*argc*/, char* /*argv*/[]) {
    return RunGame();
}
