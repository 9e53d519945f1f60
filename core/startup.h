// Start-up and shutdown of the application object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vane {

struct AppContext;
struct Settings;

enum StartResult : int {
    kStartOk = 0,
    kStartNoConfig = -1,   // qel.cfg could not be opened, created or written
    kStartNoMemory = -2,
};

// Whether a courseware path from outside (the command line or a second
// start) fits a course reference; a longer one is refused, never cut.
bool OutsidePathFits(std::u16string_view path);
// The warning for a path from outside that cannot be opened: its file name,
// a line feed and "\n操作失败！".
std::u16string OutsidePathFailure(const Settings* settings, std::u16string_view path);

// The data folder: "\My Documents\" when it exists, else "\Storage\My Documents\".
std::u16string ChooseDataFolder(AppContext& ctx);

// Sets up the program behind a created main window. commandLinePath is the
// device path of a courseware named on the command line, empty for none.
// Returns false when set-up failed (everything it opened is closed again).
bool SetUpMainWindow(AppContext& ctx, std::u16string_view commandLinePath);
// Undoes SetUpMainWindow; harmless when it was never set up.
void TearDownMainWindow(AppContext& ctx);

// Opens and initialises everything the screens need, in the designed order.
int StartApp(AppContext& ctx, std::u16string_view dataFolder, std::u16string_view commandLinePath);
// Closes and frees everything in the designed order; each step guards its own resource.
void StopApp(AppContext& ctx);

// Starts watching for suspend; the keypad edition has no suspend watch.
void StartPowerWatch(AppContext& ctx);

// The main window is going away: stop the power watch, restore the
// orientation, tear down and quit.
void OnMainWindowDestroyed(AppContext& ctx);

}  // namespace vane
