#pragma once

#include <memory>

#include "backend.h"

namespace ui {

/// Loads the window module that lies beside this library and starts its
/// backend on the display; null when the module cannot be loaded or the
/// toolkit cannot reach a display.
std::unique_ptr<Backend> LoadWindowBackend(int argc, char** argv);

}  // namespace ui
