/*
 * Ignores the step's own time and passes on the unscaled frame time.
 */
#include "platform/services/ServicePump.h"

#include "platform/scene/Time.h"
#include "platform/services/Services.h"

void ServicePump::Step(float) { Services::Update(Time::unscaledDeltaTime); }
