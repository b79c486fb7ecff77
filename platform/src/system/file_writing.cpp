#include "file_writing.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/program.h"

namespace platform {
namespace internal {
namespace {

// The file being written, for the signal handler: its folder and a fixed
// buffer for its name, as the handler may neither allocate nor lock.
std::atomic<int> unfinishedFolder{AT_FDCWD};
char unfinishedName[PATH_MAX];
std::atomic<bool> hasUnfinished{false};

// How many EndingSignalsHeld live, and the ending signal that arrived, 0 for
// none. The handler may run on any thread of the process (the window
// toolkit starts some): it notes the signal before it looks for a holder,
// and a holder looks for a signal after it counts itself, so that one of the
// two always sees the other.
std::atomic<int> holders{0};
std::atomic<int> arrivedSignal{0};

std::mutex replacedNamesLock;
std::vector<std::string> replacedNames;

void RemoveUnfinishedAndEnd(int signal) {
  if (hasUnfinished) ::unlinkat(unfinishedFolder, unfinishedName, 0);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

extern "C" void OnEndingSignal(int signal) {
  arrivedSignal = signal;
  if (holders > 0) return;  // the last holder ends the process as it goes
  RemoveUnfinishedAndEnd(signal);
}

// The signals whose default action ends the process and that come from
// outside it. Those that report a fault of the process itself (a bad memory
// access, an abort) are left alone: a handler that returned would meet the
// fault again.
std::vector<int> EndingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                              SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

bool WriteAllAt(int descriptor, const std::string& content, size_t from, size_t to) {
  while (from < to) {
    ssize_t count =
        ::pwrite(descriptor, content.data() + from, to - from, static_cast<off_t>(from));
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    from += static_cast<size_t>(count);
  }
  return true;
}

// Drops a partly written growth again; errno keeps the write's error.
void CutBack(int descriptor, size_t size) {
  int error = errno;
  static_cast<void>(::ftruncate(descriptor, static_cast<off_t>(size)) == 0);
  errno = error;
}

enum class Outcome { Written, Failed, NotPossible };

// A path by which the calls without a folder argument reach the entry.
std::string PathOf(const ReachedPath& at) {
  if (at.Folder() == AT_FDCWD) return at.NameText();
  return "/proc/self/fd/" + std::to_string(at.Folder()) + "/" + at.NameText();
}

// Extended attributes (access lists among them) of the file at `from`, onto
// the open file `to`; false when one cannot be carried over.
bool CarryOverExtendedAttributes(const ReachedPath& from, int to) {
  const std::string path = PathOf(from);
  ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::string names(static_cast<size_t>(size), '\0');
  size = ::llistxattr(path.c_str(), names.data(), names.size());
  if (size < 0) return false;
  names.resize(static_cast<size_t>(size));
  for (size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
    const char* name = names.c_str() + start;
    ssize_t length = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (length < 0) return false;
    std::string value(static_cast<size_t>(length), '\0');
    length = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (length < 0 || ::fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0) != 0) {
      return false;
    }
  }
  return true;
}

// Owner, group, permission bits and extended attributes of the existing
// file onto the new one, as a plain write would have kept them.
bool CarryOverAttributes(const ReachedPath& target, const struct stat& existing, int descriptor) {
  struct stat created;
  if (::fstat(descriptor, &created) != 0) return false;
  if ((created.st_uid != existing.st_uid || created.st_gid != existing.st_gid) &&
      ::fchown(descriptor, existing.st_uid, existing.st_gid) != 0) {
    return false;
  }
  return ::fchmod(descriptor, existing.st_mode & 07777) == 0 &&
         CarryOverExtendedAttributes(target, descriptor);
}

// A new file, as a plain create would make it: the permissions the umask
// leaves of 0666.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The new version written beside the target and renamed onto it, so that a
// failed write never leaves half a file. NotPossible, with nothing changed,
// when the folder takes no new file or the existing file's attributes cannot
// be carried over.
Outcome WriteBeside(const ReachedPath& target, const struct stat* existing,
                    const NewContent& content, bool flush) {
  TemporaryFile temporary(target);
  int descriptor = temporary.Descriptor();
  if (descriptor < 0) return Outcome::NotPossible;
  if (existing ? !CarryOverAttributes(target, *existing, descriptor)
               : ::fchmod(descriptor, NewFileMode()) != 0) {
    return Outcome::NotPossible;
  }
  return content.WriteTo(descriptor) && temporary.Commit(flush) ? Outcome::Written
                                                                : Outcome::Failed;
}

// The file that was looked at, `existing`, written over; a file found at its
// name in its place, or a file of the program's own that gained a name
// meanwhile, is left alone.
bool WriteItself(const ReachedPath& target, const struct stat& existing, bool keepNames,
                 const NewContent& content) {
  std::string storage;
  const std::string* whole = content.Whole(storage);
  if (!whole) return false;
  int descriptor =
      ::openat(target.Folder(), target.Name(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (descriptor < 0) return false;
  struct stat opened;
  bool same = ::fstat(descriptor, &opened) == 0 && opened.st_dev == existing.st_dev &&
              opened.st_ino == existing.st_ino && (keepNames || !IsSharedOrSpecial(opened));
  if (!same) errno = EBUSY;
  bool written = same && OverwriteInPlace(descriptor, *whole);
  return ::close(descriptor) == 0 && written;
}

// ".varnock-" and six letters or digits at random, so that the name is hard
// to foresee and seldom taken.
std::string TemporaryName() {
  static const char kCharacters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                               static_cast<unsigned long long>(::getpid());
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(mixed >>= 5);
  }
  std::string name = ".varnock-";
  for (unsigned char byte : bytes) name += kCharacters[byte % (sizeof kCharacters - 1)];
  return name;
}

}  // namespace

bool WriteAll(int descriptor, const char* data, size_t size) {
  size_t written = 0;
  while (written < size) {
    ssize_t count = ::write(descriptor, data + written, size - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(count);
  }
  return true;
}

void RecordReplacedName(const std::string& path) {
  std::lock_guard<std::mutex> hold(replacedNamesLock);
  replacedNames.push_back(path);
}

bool IsSharedOrSpecial(const struct stat& status) {
  return !S_ISDIR(status.st_mode) && (!S_ISREG(status.st_mode) || status.st_nlink > 1);
}

bool OverwriteInPlace(int descriptor, const std::string& content) {
  EndingSignalsHeld held;
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return false;
  const size_t oldSize = static_cast<size_t>(status.st_size);
  const size_t newSize = content.size();
  // Where the file system cannot reserve, writing the growth first still
  // finds a full disk before the old bytes are touched.
  if (newSize > 0 &&
      ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return false;
  }
  if (newSize > oldSize && !WriteAllAt(descriptor, content, oldSize, newSize)) {
    CutBack(descriptor, oldSize);
    return false;
  }
  return WriteAllAt(descriptor, content, 0, std::min(oldSize, newSize)) &&
         ::ftruncate(descriptor, static_cast<off_t>(newSize)) == 0 && ::fsync(descriptor) == 0;
}

void MarkUnfinished(int folder, const std::string& name) {
  hasUnfinished = false;
  if (name.size() >= sizeof unfinishedName) return;
  std::memcpy(unfinishedName, name.c_str(), name.size() + 1);
  unfinishedFolder = folder;
  hasUnfinished = true;
}

void UnmarkUnfinished() { hasUnfinished = false; }

// A signal that arrived without a holder in sight is ending the process on
// another thread: nothing more is begun.
EndingSignalsHeld::EndingSignalsHeld() {
  if (++holders == 1) {
    if (int signal = arrivedSignal; signal != 0) RemoveUnfinishedAndEnd(signal);
  }
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--holders > 0) return;
  const int error = errno;
  if (int signal = arrivedSignal; signal != 0) RemoveUnfinishedAndEnd(signal);
  errno = error;
}

// A name that another file took meanwhile is passed over for the next.
TemporaryFile::TemporaryFile(const ReachedPath& target) : target_(target) {
  const std::string folder = target.NameText().substr(0, NameStart(target.NameText()));
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts && descriptor_ < 0; ++attempt) {
    EndingSignalsHeld held;
    name_ = folder + TemporaryName();
    descriptor_ = ::openat(target.Folder(), name_.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor_ >= 0) {
      MarkUnfinished(target.Folder(), name_);
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (descriptor_ < 0) name_.clear();
}

TemporaryFile::~TemporaryFile() { Discard(); }

bool TemporaryFile::Commit(bool flush) {
  if (descriptor_ < 0) return false;
  bool ok = !flush || ::fsync(descriptor_) == 0;
  EndingSignalsHeld held;
  int descriptor = descriptor_;
  descriptor_ = -1;
  ok = ::close(descriptor) == 0 && ok;
  ok = ok && ::renameat(target_.Folder(), name_.c_str(), target_.Folder(), target_.Name()) == 0;
  if (!ok) {
    int error = errno;
    ::unlinkat(target_.Folder(), name_.c_str(), 0);
    errno = error;
  }
  UnmarkUnfinished();
  name_.clear();
  return ok;
}

void TemporaryFile::Discard() {
  if (name_.empty()) return;
  EndingSignalsHeld held;
  int error = errno;
  ::close(descriptor_);
  ::unlinkat(target_.Folder(), name_.c_str(), 0);
  UnmarkUnfinished();
  name_.clear();
  errno = error;
}

bool NewContent::WriteTo(int descriptor) const {
  if (whole_) return WriteAll(descriptor, whole_->data(), whole_->size());
  return (*pieces_)([descriptor](const std::string& piece) {
    return WriteAll(descriptor, piece.data(), piece.size());
  });
}

const std::string* NewContent::Whole(std::string& storage) const {
  if (whole_) return whole_;
  bool complete = (*pieces_)([&storage](const std::string& piece) {
    storage += piece;
    return true;
  });
  return complete ? &storage : nullptr;
}

// A link is replaced by a file of its own, never written through: in a
// stranger's project it may lead to any file the user may write. So is, for
// a file of the program's own, a second name of another file (which would
// get the program's bytes) and a pipe, socket or device (which a write would
// reach or wait on).
bool ReplaceContent(const std::string& path, const NewContent& content, bool flush,
                    bool keepNames) {
  ReachedPath target(path);
  if (!target.Reached()) return false;
  struct stat existing;
  if (::fstatat(target.Folder(), target.Name(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT && WriteBeside(target, nullptr, content, flush) == Outcome::Written;
  }
  if (S_ISLNK(existing.st_mode) || (!keepNames && IsSharedOrSpecial(existing))) {
    if (WriteBeside(target, nullptr, content, flush) != Outcome::Written) return false;
    RecordReplacedName(path);
    return true;
  }
  // A file the user may not write stays as it is, as a plain write would
  // leave it; the rename would replace it all the same.
  if (!S_ISREG(existing.st_mode) || ::faccessat(target.Folder(), target.Name(), W_OK, 0) != 0) {
    return false;
  }
  // Renaming a new file onto a name of a file with other names would part
  // the names.
  if (existing.st_nlink == 1) {
    Outcome outcome = WriteBeside(target, &existing, content, flush);
    if (outcome != Outcome::NotPossible) return outcome == Outcome::Written;
  }
  return WriteItself(target, existing, keepNames, content);
}

}  // namespace internal

std::vector<std::string> TakeReplacedNames() {
  std::lock_guard<std::mutex> hold(internal::replacedNamesLock);
  return std::exchange(internal::replacedNames, {});
}

void PrepareFileWrites() {
  std::signal(SIGXFSZ, SIG_IGN);
  for (int signal : internal::EndingSignals()) {
    struct sigaction current;
    // A signal that is ignored, or that someone else handles, stays so.
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction removal = {};
    removal.sa_handler = internal::OnEndingSignal;
    removal.sa_flags = SA_RESTART;  // a held signal returns to the call it interrupted
    sigemptyset(&removal.sa_mask);
    ::sigaction(signal, &removal, nullptr);
  }
}

}  // namespace platform
