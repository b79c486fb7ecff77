#pragma once

#include <memory>

#include "backend.h"

namespace ui {

/// Loads the window module that lies beside this library and starts its
/// backend on the display; null when the toolkit cannot reach a display, or
/// when the module cannot be loaded, which is said on standard error.
std::unique_ptr<Backend> LoadWindowBackend(int argc, char** argv);

}  // namespace ui
