// VideoRewardCompletedResult: how one rewarded-video offer ended, as its caller is told.
#pragma once

enum class VideoRewardCompletedResult {
  Susscess = 1,        // the reward was earned
  Shutdown = 2,        // closed before the reward
  LoadFail = 3,        // no video could be loaded (or none came in time)
  Nointernetion = 10,  // the device is offline
};
