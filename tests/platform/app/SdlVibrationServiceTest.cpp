// Vibration where SDL finds nothing that can vibrate (a desktop, CI): every request is kept
// by the logging fallback, by kind, so the game behaves the same whatever the device.
#include <gtest/gtest.h>

#include "platform/app/SdlVibrationService.h"
#include "platform/storage/LogCapture.h"

namespace {
TEST(SdlVibrationService, WithoutAHapticDeviceRequestsAreLoggedByKind) {
  SdlVibrationService vibration;
  if (vibration.HasDevice()) GTEST_SKIP() << "this machine has a haptic device: it would really vibrate";
  LogCapture log;
  vibration.Vibrate(VibrationKind::Strong);
  vibration.Vibrate(VibrationKind::Medium);
  vibration.Vibrate(VibrationKind::Medium);
  EXPECT_EQ(vibration.fallback().Count(VibrationKind::Strong), 1);
  EXPECT_EQ(vibration.fallback().Count(VibrationKind::Medium), 2);
  EXPECT_EQ(vibration.fallback().Count(VibrationKind::Default), 0);
  EXPECT_EQ(log.Count("VIBRATE"), 3);
}
}  // namespace
