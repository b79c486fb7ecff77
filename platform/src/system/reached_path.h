#pragma once

// How the calls of this layer reach the entry that a path names, so that
// folders pinned by PinnedFolders are kept to.
#include <string>

namespace platform::internal {

/// For a path below the root of live PinnedFolders: opens the folder that
/// holds its entry, reached as PinnedFolders describe, into `folder` (-1,
/// errno set, when it cannot be reached), and gives the entry's name in
/// `name`. False, with nothing opened, for any other path.
bool ReachPinned(const std::string& path, int& folder, std::string& name);

/// For a folder below the root of live PinnedFolders: opens it, reached as
/// PinnedFolders describe and itself the folder listed there, into `folder`
/// (-1, errno set, when it cannot be). False, with nothing opened, for any
/// other path.
bool OpenPinnedFolder(const std::string& path, int& folder);

/// The folder and the name in it through which a path's entry is reached:
/// below pinned folders, an open folder and one name; elsewhere the working
/// folder and the whole path, for the system to resolve.
class ReachedPath {
 public:
  explicit ReachedPath(const std::string& path);
  ~ReachedPath();
  ReachedPath(const ReachedPath&) = delete;
  ReachedPath& operator=(const ReachedPath&) = delete;

  /// False (errno set, ESTALE for a folder that is not the one listed) when
  /// the folder could not be reached.
  bool Reached() const { return folder_ >= 0 || !pinned_; }
  /// A folder descriptor for the calls that take one (openat and the like).
  int Folder() const { return folder_; }
  const char* Name() const { return name_.c_str(); }
  const std::string& NameText() const { return name_; }
  /// True below pinned folders, where no link at the name is followed to
  /// data.
  bool Pinned() const { return pinned_; }
  /// O_NOFOLLOW below pinned folders, else 0: for opening the data.
  int DataOpenFlags() const;
  /// AT_SYMLINK_NOFOLLOW below pinned folders, else 0: for the status of
  /// the data.
  int DataStatusFlags() const;

 private:
  int folder_;
  bool pinned_ = false;
  std::string name_;
};

}  // namespace platform::internal
