#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/file_system.h"

namespace platform {

/// Holds a tree's folders to what a listing found, so that a tree that
/// changes while the program works in it cannot lead it elsewhere. While the
/// object lives, every read, write, copy and status query of this layer on a
/// path below `root` reaches its entry from the root one folder at a time:
/// never through a link, and only through the folder that the listing found
/// at each place. A folder that is now a link, a file or another folder
/// (moved there since) makes the call fail with errno ESTALE, touching
/// nothing; a folder the listing did not see (made since) is entered when it
/// is a real folder. Below the root, a link at the entry's own name is never
/// followed to read or copy data (status queries keep their own rules). The
/// root itself is held open as it was when pinned. One at a time.
class PLATFORM_EXPORT PinnedFolders {
 public:
  /// `listed` gives the identity of each folder below `root` that the
  /// listing walked, by its path (the root's text, a "/" when it does not
  /// end in one, and the names below it); the root's own entry, under the
  /// root's text, when present, must match the root as it is now.
  PinnedFolders(const std::string& root, const std::map<std::string, FileIdentity>& listed);
  ~PinnedFolders();
  PinnedFolders(const PinnedFolders&) = delete;
  PinnedFolders& operator=(const PinnedFolders&) = delete;

  class Tree;

 private:
  std::unique_ptr<Tree> tree_;
};

/// False when `path` lies below the root of live PinnedFolders and a folder
/// on the way there is no longer the one listed (see PinnedFolders); true
/// otherwise, also when the entry itself or a folder on the way is missing.
PLATFORM_EXPORT bool ReachesAsListed(const std::string& path);

}  // namespace platform
