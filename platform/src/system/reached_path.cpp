/*
 * Reaches a path through ReachPinned below pinned folders; otherwise it hands the whole path to
 * the system, resolved from the working folder.
 */
#include "reached_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform::internal {

ReachedPath::ReachedPath(const std::string& path) : folder_(AT_FDCWD) {
  if (ReachPinned(path, folder_, name_)) {
    pinned_ = true;
  } else {
    name_ = path;
  }
}

ReachedPath::~ReachedPath() {
  // Only a folder that ReachPinned opened is closed here; AT_FDCWD and -1 are not.
  if (!pinned_ || folder_ < 0) return;
  const int error = errno;
  ::close(folder_);
  errno = error;
}

int ReachedPath::DataOpenFlags() const { return pinned_ ? O_NOFOLLOW : 0; }

int ReachedPath::DataStatusFlags() const { return pinned_ ? AT_SYMLINK_NOFOLLOW : 0; }

}  // namespace platform::internal
