// The desktop driver on SDL's offscreen video driver: it opens a GL ES 2 window, steps the
// scene each frame with a capped frame time, and hands SDL's mouse, touch and key events to
// Input in pixels from the lower left corner.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <cstdlib>
#include <string>

#include "platform/app/DesktopApp.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/Clock.h"
#include "platform/scene/Application.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "support/OffscreenGl.h"
#include "support/SdlEvents.h"


TEST(DesktopAppTest, FeedsWindowEventsToInputAndStepsTheScene) {
  // The shared context keeps the GL driver loaded after the app closes its own window.
  std::string error;
  SharedOffscreenGl(error);
  Input::Reset();
  Scene scene;
  Joystick* stick = scene.CreateObject("joystick")->AddComponent<Joystick>();
  DesktopApp app(scene);
  DesktopConfig config;
  config.maxFrameTime = 0.05f;
  if (!app.Open(config)) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";

  RenderSystem& render = scene.System<RenderSystem>();
  EXPECT_EQ(std::string(render.backend().name()), "gles2");
  EXPECT_EQ(render.targetWidth(), 540);
  EXPECT_EQ(render.targetHeight(), 960);
  EXPECT_EQ(Input::screenSize(), Vec2(540, 960));
  const int frames = Time::frameCount;
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(Time::frameCount, frames + 1);
  EXPECT_GT(Time::unscaledDeltaTime, 0.0f);
  EXPECT_LE(Time::unscaledDeltaTime, config.maxFrameTime);

  // A mouse press near the bottom left, dragged right and up by 30 window points.
  const float radius = stick->radiusPixels();
  Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900));
  Push(MouseMotion(130, 870));
  Push(Key(SDL_KEYDOWN, SDLK_a));
  ASSERT_TRUE(app.RunFrame());
  ASSERT_TRUE(stick->isPressed());
  EXPECT_EQ(stick->basePosition(), Vec2(100, 60)) << "y counts from the bottom";
  EXPECT_NEAR(Input::GetAxis("Vertical"), 30 / radius, 1e-4);
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 30 / radius - 1, 1e-4) << "the A key pulls left";

  Push(MouseButton(SDL_MOUSEBUTTONUP, 130, 870));
  Push(Key(SDL_KEYUP, SDLK_a));
  // A touch: SDL gives fingers in 0..1 of the window, from the top.
  Push(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.75f));
  Push(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.8f));
  ASSERT_TRUE(app.RunFrame());
  ASSERT_TRUE(stick->isPressed());
  EXPECT_EQ(stick->basePosition(), Vec2(270, 240));
  EXPECT_NEAR(Input::GetAxis("Vertical"), -48 / radius, 1e-3);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.RunFrame());
  app.Close();
  EXPECT_EQ(std::string(render.backend().name()), "null") << "GPU objects went with the context";
  Input::Reset();
}

TEST(DesktopAppTest, TakesUpTheGameFrameRateAndCountsStalledTime) {
  std::string error;
  SharedOffscreenGl(error);
  Scene scene;
  DesktopApp app(scene);
  if (!app.Open()) GTEST_SKIP() << "No window with an OpenGL ES 2 context could be made here";
  ManualClock clock{10, 0};
  clock.Install();
  Application::targetFrameRate = 30;
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(app.targetFrameRate(), 30) << "the game's setting is the window's cap";
  clock.Advance(75);  // out of focus for 75 s: the next frame's time is capped, the clock is not
  ASSERT_TRUE(app.RunFrame());
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 85);
  Application::Quit();
  EXPECT_FALSE(app.RunFrame()) << "a quit asked by the game ends the loop";
  Application::quitRequested = false;
  Application::targetFrameRate = 60;
  ManualClock::Uninstall();
}
