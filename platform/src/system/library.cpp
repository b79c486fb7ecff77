#include "platform/library.h"

#include <dlfcn.h>

namespace platform {

void* LoadLibrary(const std::string& path, std::string* failure) {
  // dlopen of an empty name hands back the running program itself.
  if (path.empty()) {
    if (failure) *failure = "no file name";
    return nullptr;
  }
  void* library = ::dlopen(path.c_str(), RTLD_NOW);
  if (!library && failure) {
    const char* reason = ::dlerror();
    *failure = reason ? reason : "the loader gave no reason";
  }
  return library;
}

void* FindSymbol(void* library, const char* name) {
  return library ? ::dlsym(library, name) : nullptr;
}

}  // namespace platform
