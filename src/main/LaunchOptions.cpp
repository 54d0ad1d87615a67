/*
 * Declares the command-line options, each bound to a field of the caller's struct, parses them,
 * then applies the rules that link one option to another. Fields whose option is not given keep
 * their defaults.
 */
#include "main/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include "game/MapDatas.h"
#include "main/Screens.h"

int ParseLaunchOptions(int argc, char** argv, LaunchOptions& out) {
  CLI::App app{"Vantrel: an arena game of territory capture"};
  app.add_flag("--headless", out.headless, "Run without a window and print a summary");
  app.add_option("--seconds", out.seconds, "Seconds of game to simulate (headless)")->check(CLI::PositiveNumber);
  app.add_option("--seed", out.seed, "Seed of the random generator");
  app.add_option("--data-dir", out.dataDir, "Folder for preferences and saved files");
  app.add_flag("--json", out.json, "Print the headless summary as JSON");
  app.add_flag("--autopilot", out.autopilot, "Let a bot driver steer the human (headless)");
  app.add_option("--screenshot", out.screenshot, "Write the frame at --at seconds to this PNG (headless)");
  app.add_option("--at", out.at, "Seconds into the run of the screenshot")->check(CLI::NonNegativeNumber);
  app.add_flag("--render-stats", out.renderStats, "Draw every frame off-screen and report draw calls, uploads and build time (headless)");
  app.add_flag("--home", out.home, "Stay on the home screen: bots roam and no match starts (headless)");
  // The comma splits one argument into several ids: --wear a,b stores two entries.
  app.add_option("--wear", out.wear, "Skin ids the human owns and wears for this run: a car, zone, trail or emoji of the catalogue (headless)")
      ->delimiter(',');
  app.add_option("--screen", out.screen, "Open this screen once the game is up, for a screenshot (headless)")
      ->check(CLI::IsMember(Screens::Names()));
  app.add_option("--replay", out.replay, "Play this replay file (in the window, or headless with --headless)");
  app.add_flag("--startup-times", out.startupTimes,
               "Open the window, leave after the first home frame and print the start-up times (JSON)");
  app.add_flag("--skip-tutorial", out.skipTutorial,
               "Play as a player who has finished the first-launch tutorial; nothing is stored (headless runs "
               "always do, but for --screen tutorial)");
  // The check runs only on a value that was given, so the empty default passes without being in
  // the list.
  app.add_option("--env", out.env, "Environment of the match (default: the one won last)")
      ->check(CLI::IsMember({"snow", "desert", "meadow"}));
  // Loaded before parsing because the range check and the help text need the count. With 5 maps, 0
  // to 5 are accepted and 6 ends the run with an error.
  const int mapCount = int(MapFiles::LoadAuthored().size());
  app.add_option("--map", out.map, "Play the N-th map of the map list (1 = the first; 0 = the round arena)")
      ->check(CLI::Range(0, mapCount));
  try {
    // A request for help arrives as an exception too; exit prints the text and returns 0 for it,
    // and a nonzero code for real errors.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  // These two rules need the final values, so they follow the parse. An opened screen implies
  // home, which keeps StartMatchWhenUp from starting a match behind it.
  if (!out.screen.empty()) out.home = true;
  // A windowed run keeps whatever the flag said.
  if (out.headless && out.screen != "tutorial") out.skipTutorial = true;
  // Cannot be confused with the 0 that help returns, which means leave.
  return -1;
}
