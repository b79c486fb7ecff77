#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <system_error>
#include <utility>

#include "file_writing.h"
#include "platform/ascii_case.h"
#include "platform/path.h"
#include "reached_path.h"

namespace platform {
namespace {

// Glob matching with "*" and "?", letters compared without regard to case.
bool GlobMatches(const std::string& name, const std::string& pattern) {
  size_t n = 0, p = 0;
  size_t starPattern = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starPattern != std::string::npos) {
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Names in the order a case-insensitive file system lists them.
bool ListedBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
  const std::string upperA = AsciiUpper(a.name), upperB = AsciiUpper(b.name);
  if (upperA != upperB) return upperA < upperB;
  return a.name < b.name;
}

struct DirCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

using internal::ReachedPath;

// The status of the entry itself (`flags` 0 follows a link there).
bool StatusOf(const ReachedPath& at, struct stat& status, int flags = AT_SYMLINK_NOFOLLOW) {
  return at.Reached() && ::fstatat(at.Folder(), at.Name(), &status, flags) == 0;
}

bool StatusOf(const std::string& path, struct stat& status, int flags = AT_SYMLINK_NOFOLLOW) {
  return StatusOf(ReachedPath(path), status, flags);
}

// The folder that holds the entry at `at`, as a status.
bool FolderStatusOf(const ReachedPath& at, struct stat& status) {
  const std::string& name = at.NameText();
  const size_t nameStart = NameStart(name);
  const std::string folder = nameStart == 0 ? "." : name.substr(0, nameStart);
  return at.Reached() && ::fstatat(at.Folder(), folder.c_str(), &status, 0) == 0;
}

// `a` and `b` are one name: the same name in the same folder, however the
// paths spell it.
bool SameName(const ReachedPath& a, const ReachedPath& b) {
  struct stat folderA, folderB;
  return AfterLastSeparator(a.NameText()) == AfterLastSeparator(b.NameText()) &&
         FolderStatusOf(a, folderA) && FolderStatusOf(b, folderB) &&
         folderA.st_dev == folderB.st_dev && folderA.st_ino == folderB.st_ino;
}

// The entry at `to` itself (not what a link there leads to) is the file
// `opened`, under the name `from` or, with `anyName`, under any of its names.
bool IsOpenedFile(const struct stat& opened, const ReachedPath& from, const ReachedPath& to,
                  bool anyName) {
  struct stat target;
  return StatusOf(to, target) && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino &&
         (anyName || SameName(from, to));
}

// Copies the bytes from `offset` up to `end` (or to the end of the file, for
// a negative `end`), both descriptors at `offset`.
int CopyRange(int from, int to, off_t offset, off_t end) {
  char buffer[1 << 16];
  while (end < 0 || offset < end) {
    size_t wanted = sizeof buffer;
    if (end >= 0) wanted = std::min<off_t>(end - offset, static_cast<off_t>(wanted));
    ssize_t count = ::read(from, buffer, wanted);
    if (count == 0) return 0;
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (!internal::WriteAll(to, buffer, static_cast<size_t>(count))) return errno;
    offset += count;
  }
  return 0;
}

// Copies every byte of `from` to `to`, both at their start. The holes of a
// sparse file stay holes: a file that an archive made sparse, however large
// it claims to be, takes no more room in the copy than in the source.
int CopyContents(int from, int to) {
  for (off_t offset = 0;;) {
    const off_t data = ::lseek(from, offset, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // nothing but a hole up to the end
    // A file system that cannot tell holes gets every byte copied.
    if (data < 0)
      return ::lseek(from, offset, SEEK_SET) < 0 ? errno : CopyRange(from, to, offset, -1);
    const off_t hole = ::lseek(from, data, SEEK_HOLE);
    if (hole < 0 || ::lseek(from, data, SEEK_SET) < 0 || ::lseek(to, data, SEEK_SET) < 0) {
      return errno;
    }
    int error = CopyRange(from, to, data, hole);
    if (error != 0) return error;
    offset = hole;
  }
  // A hole at the end is the file's size, not a byte written.
  const off_t size = ::lseek(from, 0, SEEK_END);
  if (size < 0) return errno;
  return ::ftruncate(to, size) == 0 ? 0 : errno;
}

FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
}

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Directory;
  return EntryKind::Special;
}

DirectoryEntry Describe(int folder, std::string name) {
  DirectoryEntry entry;
  entry.name = std::move(name);
  struct stat status;
  if (::fstatat(folder, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return entry;
  entry.isDirectory = S_ISDIR(status.st_mode);
  entry.isLink = S_ISLNK(status.st_mode);
  if (entry.isLink && ::fstatat(folder, entry.name.c_str(), &status, 0) != 0) return entry;
  entry.kind = KindOf(status.st_mode);
  entry.identity = IdentityOf(status);
  return entry;
}

// The folder at `folder` opened for listing: below pinned folders, the one
// listed there.
int OpenForListing(const std::string& folder) {
  int pinned;
  if (!internal::OpenPinnedFolder(folder, pinned)) {
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (pinned < 0) return -1;
  const int readable = ::openat(pinned, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(pinned);
  return readable;
}

// The entries of `folder` that match `pattern`, dot entries included; false
// when the folder cannot be read.
bool ListMatching(const std::string& folder, const std::string& pattern,
                  std::vector<DirectoryEntry>& entries) {
  const int descriptor = OpenForListing(folder);
  if (descriptor < 0) return false;
  std::unique_ptr<DIR, DirCloser> directory(::fdopendir(descriptor));
  if (!directory) {
    ::close(descriptor);
    return false;
  }
  while (const dirent* entry = ::readdir(directory.get())) {
    std::string name = entry->d_name;
    if (MatchesWildcard(name, pattern)) entries.push_back(Describe(descriptor, name));
  }
  std::sort(entries.begin(), entries.end(), ListedBefore);
  return true;
}

// A copy that must not replace anything: made directly, and removed again
// when it fails half-way (callers copy only when the target is missing, so a
// half-written copy would later pass for a good one).
int CopyToNewFile(int from, const struct stat& status, const ReachedPath& target) {
  FdCloser to{-1};
  {
    internal::EndingSignalsHeld held;
    to.fd = ::openat(target.Folder(), target.Name(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to.fd < 0) return errno;
    internal::MarkUnfinished(target.Folder(), target.NameText());
  }
  int error = CopyContents(from, to.fd);
  if (error == 0 && ::fchmod(to.fd, status.st_mode & 07777) != 0) error = errno;
  internal::EndingSignalsHeld held;
  int fd = to.fd;
  to.fd = -1;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlinkat(target.Folder(), target.Name(), 0);
  internal::UnmarkUnfinished();
  return error;
}

// Where no temporary file can go beside the target, the target is written
// over, the space for the copy made sure of first; only a regular file with
// no other name, so that the copy reaches no other file.
int CopyOverInPlace(int from, const struct stat& status, const ReachedPath& target) {
  std::string content;
  FdCloser to{::openat(target.Folder(), target.Name(),
                       O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY)};
  if (to.fd < 0) return errno;
  struct stat existing;
  if (::fstat(to.fd, &existing) != 0) return errno;
  if (!S_ISREG(existing.st_mode)) return EINVAL;
  if (internal::IsSharedOrSpecial(existing)) return EMLINK;
  for (char buffer[1 << 16];;) {
    ssize_t count = ::read(from, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    content.append(buffer, static_cast<size_t>(count));
  }
  if (!internal::OverwriteInPlace(to.fd, content)) return errno;
  return ::fchmod(to.fd, status.st_mode & 07777) == 0 ? 0 : errno;
}

// A link, a second name of a file, or a pipe, socket or device at the name
// is replaced, never written through.
int CopyOverTarget(int from, const struct stat& status, const ReachedPath& target,
                   const std::string& path) {
  struct stat existing;
  // With no old version to keep whole, the copy is made directly; only a
  // target that appeared meanwhile takes the way through a temporary file.
  if (!StatusOf(target, existing) && errno == ENOENT) {
    int error = CopyToNewFile(from, status, target);
    if (error != EEXIST) return error;
  }
  internal::TemporaryFile temporary(target);
  if (temporary.Descriptor() < 0) {
    int error = errno;
    const bool ownFile = StatusOf(target, existing) && S_ISREG(existing.st_mode) &&
                         !internal::IsSharedOrSpecial(existing);
    return ownFile ? CopyOverInPlace(from, status, target) : error;
  }
  int error = CopyContents(from, temporary.Descriptor());
  if (error != 0) return error;
  if (::fchmod(temporary.Descriptor(), status.st_mode & 07777) != 0) return errno;
  const bool replaced = StatusOf(target, existing) &&
                        (S_ISLNK(existing.st_mode) || internal::IsSharedOrSpecial(existing));
  if (!temporary.Commit()) return errno;
  if (replaced) internal::RecordReplacedName(path);
  return 0;
}

// The folder above `path`, an absolute path without "." or ".." in it.
std::string ParentOf(const std::string& path) {
  const size_t nameStart = NameStart(path);
  return nameStart <= 1 ? "/" : path.substr(0, nameStart - 1);
}

}  // namespace

EntryState ProbeEntry(const std::string& path) {
  struct stat status;
  if (StatusOf(path, status)) return EntryState::Present;
  return (errno == ENOENT || errno == ENOTDIR) ? EntryState::Missing : EntryState::Unreadable;
}

bool EntryExists(const std::string& path) { return ProbeEntry(path) == EntryState::Present; }

bool IsDirectory(const std::string& path) {
  struct stat status;
  return StatusOf(path, status, 0) && S_ISDIR(status.st_mode);
}

std::string ResolvedPath(const std::string& path) {
  std::string existing = path;
  std::vector<std::string> missing;
  char resolved[PATH_MAX];
  while (::realpath(existing.empty() ? "." : existing.c_str(), resolved) == nullptr) {
    if (existing.empty()) return path;
    const size_t nameStart = NameStart(existing);
    missing.push_back(existing.substr(nameStart));
    existing = WithoutTrailingSeparator(existing.substr(0, nameStart));
  }
  std::string result = resolved;
  for (auto name = missing.rbegin(); name != missing.rend(); ++name) {
    if (*name == "..") {
      result = ParentOf(result);
    } else if (!name->empty() && *name != ".") {
      result = WithTrailingSeparator(result) + *name;
    }
  }
  return result;
}

bool IsSymbolicLink(const std::string& path) {
  struct stat status;
  return StatusOf(path, status) && S_ISLNK(status.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return StatusOf(path, status) && S_ISREG(status.st_mode);
}

bool IsSharedOrSpecialEntry(const std::string& path) {
  struct stat status;
  return StatusOf(path, status) && (S_ISLNK(status.st_mode) || internal::IsSharedOrSpecial(status));
}

bool LiesWithin(const std::string& path, const std::string& folder) {
  struct stat wanted;
  if (::stat(folder.c_str(), &wanted) != 0) return false;
  for (std::string walked = ResolvedPath(path);;) {
    struct stat status;
    if (::stat(walked.c_str(), &status) == 0 && status.st_dev == wanted.st_dev &&
        status.st_ino == wanted.st_ino) {
      return true;
    }
    if (walked == "/") return false;
    walked = ParentOf(walked);
  }
}

std::vector<DirectoryEntry> FindEntries(const std::string& folder, const std::string& pattern,
                                        bool* readable) {
  std::vector<DirectoryEntry> entries;
  bool listed = ListMatching(folder, pattern, entries);
  if (readable) *readable = listed;
  return entries;
}

bool GetIdentity(const std::string& path, FileIdentity& identity) {
  struct stat status;
  if (!StatusOf(path, status, 0)) return false;
  identity = IdentityOf(status);
  return true;
}

bool SameFile(const std::string& first, const std::string& second) {
  FileIdentity firstIdentity, secondIdentity;
  return GetIdentity(first, firstIdentity) && GetIdentity(second, secondIdentity) &&
         firstIdentity == secondIdentity;
}

unsigned long long NameCount(const std::string& path) {
  struct stat status;
  return StatusOf(path, status, 0) ? status.st_nlink : 0;
}

bool CanReadFile(const std::string& path) {
  const ReachedPath at(path);
  struct stat status;
  if (!StatusOf(at, status, at.DataStatusFlags()) || !S_ISREG(status.st_mode)) return false;
  FdCloser file{::openat(at.Folder(), at.Name(),
                         O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | at.DataOpenFlags())};
  return file.fd >= 0;
}

bool PathTooLong(const std::string& path) {
  if (path.size() >= PATH_MAX) return true;
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end - start > NAME_MAX) return true;
    start = end + 1;
  }
  return false;
}

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  return pattern == "*.*" || GlobMatches(name, pattern);
}

int CopyFile(const std::string& source, const std::string& target, bool failIfExists) {
  const ReachedPath from(source);
  struct stat status;
  if (!StatusOf(from, status, from.DataStatusFlags())) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return EINVAL;
  FdCloser opened{::openat(from.Folder(), from.Name(),
                           O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | from.DataOpenFlags())};
  if (opened.fd < 0) return errno;
  // The entry may have changed since it was looked at.
  if (::fstat(opened.fd, &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return EINVAL;
  const ReachedPath to(target);
  if (!to.Reached()) return errno;
  // Opening the source itself for writing would truncate it. Another name of
  // it is replaced as any second name is.
  if (IsOpenedFile(status, from, to, failIfExists)) return failIfExists ? EEXIST : EINVAL;
  return failIfExists ? CopyToNewFile(opened.fd, status, to)
                      : CopyOverTarget(opened.fd, status, to, target);
}

std::string ErrorText(int code) { return std::system_category().message(code); }

int MakeLink(const std::string& text, const std::string& path) {
  const ReachedPath at(path);
  if (!at.Reached()) return errno;
  struct stat status;
  if (StatusOf(at, status) && !S_ISDIR(status.st_mode) &&
      ::unlinkat(at.Folder(), at.Name(), 0) != 0) {
    return errno;
  }
  return ::symlinkat(text.c_str(), at.Folder(), at.Name()) == 0 ? 0 : errno;
}

bool ReadLink(const std::string& path, std::string& text) {
  const ReachedPath at(path);
  if (!at.Reached()) return false;
  std::string read(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(at.Folder(), at.Name(), read.data(), read.size());
  if (length < 0) return false;
  read.resize(static_cast<size_t>(length));
  text = std::move(read);
  return true;
}

int CopyLink(const std::string& source, const std::string& target) {
  std::string text;
  if (!ReadLink(source, text)) return errno;
  return MakeLink(text, target);
}

}  // namespace platform
