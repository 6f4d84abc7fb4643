// SPDX-License-Identifier: MIT
#include "app/LaunchOptions.h"

#include <iostream>

#include <CLI/CLI.hpp>

namespace game {

// Binds each option to a field of `out` and lets one parse call fill them in, so an option left
// off keeps the default from the struct. The result tells the caller how to go on: empty to start
// the game, 0 after help, 2 after a bad command line. `out` may be partly filled when parsing
// fails, so read it only when the result is empty.
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& out) {
    CLI::App cli{"Swipe Blade: slide the hero, strike every enemy, beat the clock."};
    cli.add_flag("--headless", out.headless, "Run without a window, sound device or GL context");
    // The check covers typed values only: 0 passes and -1 is refused, so the default of -1 can
    // only mean the option was left off.
    cli.add_option("--frames", out.frames, "Run this many frames, then quit as the application quits")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", out.dataDir, "Folder of the save record and preferences");
    cli.add_option("--assets", out.assetsDir, "Folder of the game's assets (default: next to the binary)");
    cli.add_option("--seed", out.seed, "Seed of the game's random generator");
    cli.add_option("--log-level", out.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
    cli.add_option("--report", out.reportFile, "At quit, write a JSON report of the game's state to this file");
    cli.add_option("--window", out.windowSize, "Window size in pixels, WxH (default 540x960)");
    cli.add_option("--screenshot", out.screenshotFile, "Before quitting, write the last drawn image as PNG");
    cli.add_option("--scene", out.scene, "Open a named scene instead of the normal start (sandbox)");
    cli.add_option("--input", out.inputFile, "Play an input script (one event a line)");
    cli.add_option("--language", out.language, "Language of the texts: chinese or english")
        ->check(CLI::IsMember({"chinese", "english"}));
    cli.add_flag("--check-assets", out.checkAssets, "Check every table, text and level, then exit");
    // Both ends count: 1 and 240 pass, while 0 and 241 end in exit code 2. A level of 0 therefore
    // always means no level was asked for.
    cli.add_option("--level", out.level, "Start global level N (1-240) at once, the tutorial taken as done")
        ->check(CLI::Range(1, 240));
    cli.add_flag("--autoplay", out.autoplay, "Let the bot play through the real input");
    cli.add_flag("--career", out.career,
                 "Play a fresh save from the tutorial through the home screen, level after level (see README)");
    cli.add_option("--write-par", out.writePar,
                   "With --career: write the loadout on reaching each level to this file (the par table)");
    cli.add_option("--set", out.settings, "Override a setting, key=value (repeatable)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help arrives as an exception derived from ParseError, so its handler has to come first;
        // after the general one, --help would print as an error and return 2.
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "game: " << e.what() << '\n';
        return 2;
    }
    return std::nullopt;
}

}  // namespace game
