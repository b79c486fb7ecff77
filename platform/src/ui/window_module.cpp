#include "window_module.h"

#include <dlfcn.h>

#include <iostream>
#include <string>

#include "platform/library.h"
#include "platform/path.h"

namespace ui {
namespace {

const char* const kModuleName = "libvarnock-window.so";
const char* const kEntryPoint = "VarnockStartWindowBackend";  // see window/window_backend.h
using StartFunction = Backend* (*)(int argc, char** argv);

// The module is installed beside this library, wherever that was loaded from.
std::string ModulePath() {
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname) return "";
  return platform::BeforeLastSeparator(info.dli_fname) + "/" + kModuleName;
}

}  // namespace

// A display was named, so the user wants windows: where the module is
// missing or broken, the user learns why none opens.
std::unique_ptr<Backend> LoadWindowBackend(int argc, char** argv) {
  std::string failure;
  void* module = platform::LoadLibrary(ModulePath(), &failure);
  if (!module) {
    std::cerr << "cannot load the window module: " << failure << std::endl;
    return nullptr;
  }
  auto start = reinterpret_cast<StartFunction>(platform::FindSymbol(module, kEntryPoint));
  return std::unique_ptr<Backend>(start ? start(argc, argv) : nullptr);
}

}  // namespace ui
