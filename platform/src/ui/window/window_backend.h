#pragma once

#include "platform/export.h"

namespace ui {
class Backend;
}

/// The window module's one entry point, looked up by this name when the
/// module is loaded: starts the toolkit on the display and gives the window
/// backend (the caller owns it); null when no display can be reached.
extern "C" PLATFORM_EXPORT ui::Backend* VarnockStartWindowBackend(int argc, char** argv);
