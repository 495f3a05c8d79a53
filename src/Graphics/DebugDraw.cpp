#include "Graphics/DebugDraw.h"

bool debugDrawEnabled = false;
