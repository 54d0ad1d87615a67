// SdlGles2: what the app drivers share to get an OpenGL ES 2 context from SDL. Internal to
// platform/app.
#pragma once

#include <string>

// Initialises SDL's video (reference counted; pair with QuitSdlVideo) and asks for an ES 2.0
// context with a 24-bit depth buffer on the windows made next. False with `error` set.
bool InitSdlVideoForGles2(std::string& error);
void QuitSdlVideo();
