#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

// Publishes the frame's input; the time step plays no part.
void InputSystem::Step(float) { Input::BeginFrame(); }
