/*
 * Starts a window backend only when the environment names an X11 or Wayland display, and otherwise
 * leaves the current backend as it is. Window queries and keep-responsive calls go to whichever
 * backend is current. A process-wide table maps icon ids to image data.
 */
#include "ui/toolkit.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "backend.h"
#include "window_module.h"

namespace ui {
namespace {

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset, so DISPLAY= names no display.
  return (x11 && *x11) || (wayland && *wayland);
}

std::map<int, const char* const*>& Icons() {
  static std::map<int, const char* const*> icons;
  return icons;
}

}  // namespace

// The toolkit is loaded only here: a run without a display never loads it.
bool StartUserInterface(int argc, char** argv) {
  if (HasWindows()) return true;
  if (!DisplayNamed()) return false;
  std::unique_ptr<Backend> windows = LoadWindowBackend(argc, argv);
  if (!windows) return false;
  InstallBackend(std::move(windows));
  return true;
}

bool HasWindows() { return CurrentBackend().HasWindows(); }

void KeepResponsive() { CurrentBackend().KeepResponsive(); }

void RegisterIcon(int iconId, const char* const* xpm) { Icons()[iconId] = xpm; }

const char* const* FindIcon(int iconId) {
  auto found = Icons().find(iconId);
  // An id never registered gives null; a second registration of an id replaces the first.
  return found == Icons().end() ? nullptr : found->second;
}

}  // namespace ui
