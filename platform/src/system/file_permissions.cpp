/*
 * Adds the owner's write bit to a regular file, reached through the pinned-folder path layer; a
 * link, folder or special file at the path returns false unchanged.
 */
#include "platform/file_permissions.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "reached_path.h"

namespace platform {

bool AddOwnerWritePermission(const std::string& path) {
  const internal::ReachedPath at(path);
  struct stat status;
  if (!at.Reached() || ::fstatat(at.Folder(), at.Name(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(status.st_mode)) {
    return false;
  }
  if ((status.st_mode & S_IWUSR) != 0) return true;
  // Keeps every other permission bit, set-id and sticky included, and adds only the owner's write
  // bit.
  return ::fchmodat(at.Folder(), at.Name(), (status.st_mode & 07777) | S_IWUSR, 0) == 0;
}

}  // namespace platform
