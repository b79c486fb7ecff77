#include "platform/pinned_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/path.h"
#include "reached_path.h"

namespace platform {
namespace {

// Folders are opened only to reach what lies in them: without the right to
// read them, as the system's own walk of a path needs none.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

FileIdentity IdentityOfOpened(int descriptor, bool& isFolder) {
  struct stat status;
  isFolder = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

void CloseKeepingError(int descriptor) {
  const int error = errno;
  ::close(descriptor);
  errno = error;
}

// The names of `relative` as the system would take them, ".." taking back
// the name before it; false when it leads above its start or to the start
// itself. Taking ".." by the text is what the system does here, as no name
// on the way is a link.
bool NamesBelow(const std::string& relative, std::vector<std::string>& names) {
  for (size_t start = 0; start <= relative.size();) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string name = relative.substr(start, end - start);
    if (name == "..") {
      if (names.empty()) return false;
      names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  return !names.empty();
}

}  // namespace

class PinnedFolders::Tree {
 public:
  Tree(const std::string& root, const std::map<std::string, FileIdentity>& listed)
      : prefix_(WithTrailingSeparator(root)), root_(::open(root.c_str(), kFolderFlags)) {
    bool isFolder = false;
    const FileIdentity identity = root_ >= 0 ? IdentityOfOpened(root_, isFolder) : FileIdentity{};
    const auto rootListed = listed.find(WithoutTrailingSeparator(root));
    rootAsListed_ = isFolder && (rootListed == listed.end() || rootListed->second == identity);
    for (const auto& [path, folderIdentity] : listed) {
      if (path.compare(0, prefix_.size(), prefix_) == 0) {
        listed_.emplace(path.substr(prefix_.size()), folderIdentity);
      }
    }
  }
  ~Tree() {
    if (root_ >= 0) ::close(root_);
  }

  // See ReachPinned().
  bool Reach(const std::string& path, int& folder, std::string& name) const {
    std::vector<std::string> names;
    if (!Covers(path, names)) return false;
    name = names.back();
    names.pop_back();
    folder = OpenFolder(names);
    return true;
  }

  // See OpenPinnedFolder().
  bool ReachFolder(const std::string& path, int& folder) const {
    std::vector<std::string> names;
    if (!Covers(path, names)) return false;
    folder = OpenFolder(names);
    return true;
  }

 private:
  // True when `path` lies below the root, with the names that lead there.
  bool Covers(const std::string& path, std::vector<std::string>& names) const {
    return path.compare(0, prefix_.size(), prefix_) == 0 &&
           NamesBelow(path.substr(prefix_.size()), names);
  }

  // The folder at `names` below the root, each one entered as listed; -1
  // (errno set) when one cannot be.
  int OpenFolder(const std::vector<std::string>& names) const {
    if (!rootAsListed_) {
      errno = ESTALE;
      return -1;
    }
    int folder = ::fcntl(root_, F_DUPFD_CLOEXEC, 0);
    std::string relative;
    for (size_t i = 0; folder >= 0 && i < names.size(); ++i) {
      relative += (i == 0 ? "" : "/") + names[i];
      folder = Enter(folder, names[i], relative);
    }
    return folder;
  }

  // The folder `name` in `folder`, which it closes; -1 (errno ESTALE when
  // the folder there is a link, no folder or not the one listed) when it
  // cannot be entered.
  int Enter(int folder, const std::string& name, const std::string& relative) const {
    const int inner = ::openat(folder, name.c_str(), kFolderFlags | O_NOFOLLOW);
    CloseKeepingError(folder);
    if (inner < 0) {
      if (errno == ELOOP || errno == ENOTDIR) errno = ESTALE;
      return -1;
    }
    bool isFolder = false;
    const FileIdentity identity = IdentityOfOpened(inner, isFolder);
    const auto listed = listed_.find(relative);
    if (isFolder && (listed == listed_.end() || listed->second == identity)) return inner;
    CloseKeepingError(inner);
    errno = ESTALE;
    return -1;
  }

  const std::string prefix_;
  const int root_;
  bool rootAsListed_ = false;
  std::map<std::string, FileIdentity> listed_;  // by the path below the root
};

namespace {

std::mutex pinnedLock;
const PinnedFolders::Tree* pinned = nullptr;

}  // namespace

PinnedFolders::PinnedFolders(const std::string& root,
                             const std::map<std::string, FileIdentity>& listed)
    : tree_(std::make_unique<Tree>(root, listed)) {
  std::lock_guard<std::mutex> hold(pinnedLock);
  pinned = tree_.get();
}

PinnedFolders::~PinnedFolders() {
  std::lock_guard<std::mutex> hold(pinnedLock);
  if (pinned == tree_.get()) pinned = nullptr;
}

bool ReachesAsListed(const std::string& path) {
  internal::ReachedPath at(path);
  return at.Reached() || errno != ESTALE;
}

namespace internal {

bool ReachPinned(const std::string& path, int& folder, std::string& name) {
  std::lock_guard<std::mutex> hold(pinnedLock);
  return pinned != nullptr && pinned->Reach(path, folder, name);
}

bool OpenPinnedFolder(const std::string& path, int& folder) {
  std::lock_guard<std::mutex> hold(pinnedLock);
  return pinned != nullptr && pinned->ReachFolder(path, folder);
}

}  // namespace internal
}  // namespace platform
