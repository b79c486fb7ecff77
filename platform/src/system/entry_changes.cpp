#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/path.h"
#include "reached_path.h"

namespace platform {
namespace {

// Makes the one folder `path`, whose parent is there; a name taken already
// passes, for the next name on the way, or the caller, to judge.
bool MakeFolder(const std::string& path) {
  const internal::ReachedPath at(path);
  return at.Reached() && (::mkdirat(at.Folder(), at.Name(), 0777) == 0 || errno == EEXIST);
}

}  // namespace

// Each folder is made from the one above it, reached as every other call of
// this layer reaches a path: below pinned folders, only through those listed.
bool CreateFolders(const std::string& path) {
  const std::string folder = WithoutTrailingSeparator(path);
  if (folder.empty()) {
    errno = ENOENT;
    return false;
  }
  for (size_t end = folder.find('/', 1); end != std::string::npos;
       end = folder.find('/', end + 1)) {
    if (!MakeFolder(folder.substr(0, end))) return false;
  }
  if (!MakeFolder(folder)) return false;
  if (IsDirectory(folder)) return true;
  errno = ENOTDIR;
  return false;
}

bool RemoveEntry(const std::string& path) {
  const internal::ReachedPath at(path);
  if (!at.Reached()) return false;
  if (::unlinkat(at.Folder(), at.Name(), 0) == 0) return true;
  if (errno == EISDIR) {
    if (::unlinkat(at.Folder(), at.Name(), AT_REMOVEDIR) == 0) return true;
  }
  return errno == ENOENT || errno == ENOTDIR;
}

}  // namespace platform
