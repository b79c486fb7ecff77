/*
 * Lists everything below a folder through a depth-first walk that knows each folder by its file
 * identity, so a folder reached again through a link is entered only once. TreeWalk holds the
 * folders walked so far, the folders above the root and the listing it builds. Run walks the root
 * first, then, with ForCopy, drains the queue of linked folders put off during the walk. Each
 * entry goes by its kind to files, dead links, left-out entries or the subfolders walked after the
 * folder's own entries. FindFiles and FindSubdirectories filter a Once listing with a wildcard on
 * each path's last name.
 */
#include "file_search.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/file_system.h"
#include "platform/path.h"

namespace {

using platform::FileIdentity;

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// The folders that hold `folder`, from its parent up to the root of the file
// system, as they are once links are resolved.
std::set<FileIdentity> FoldersAbove(const std::string& folder) {
  std::set<FileIdentity> above;
  // Resolving first means the parents collected are the real ones, not those of the link path the
  // caller gave.
  std::string walked = platform::ResolvedPath(folder);
  for (size_t nameStart = platform::NameStart(walked); nameStart > 0 && walked != "/";
       nameStart = platform::NameStart(walked)) {
    // With NameStart as the index where the last name begins, "/x/b" gives 3 and becomes "/x",
    // then "/x" gives 1 and becomes "/". The "/" is still inserted below, and then the loop ends.
    walked = nameStart == 1 ? "/" : walked.substr(0, nameStart - 1);
    FileIdentity identity;
    if (platform::GetIdentity(walked, identity)) above.insert(identity);
  }
  return above;
}

class TreeWalk {
 public:
  TreeWalk(const std::string& folder, const FileIdentity& identity, LinkedFolders linked)
      : root_(platform::WithoutTrailingSeparator(folder)),
        rootIdentity_(identity),
        linked_(linked),
        above_(FoldersAbove(folder)) {
    // The root counts as walked from the start, so under Once or ForCopy a link back to it is a
    // repeat rather than a second walk.
    walked_.emplace(identity, root_);
    listing_.folderIdentities.emplace(root_, identity);
  }

  TreeListing Run(const std::string& prefix) {
    Walk(prefix);
    // Each Walk may queue more linked folders. Enters decides only when a folder is dequeued, so a
    // folder that is both linked and present at its own place is walked at its own place first.
    while (!linkedFolders_.empty()) {
      auto [path, identity] = linkedFolders_.front();
      linkedFolders_.pop_front();
      if (Enters(path, identity)) Walk(path + "/");
    }
    return std::move(listing_);
  }

 private:
  void Walk(const std::string& prefix) {
    bool readable = true;
    const std::vector<platform::DirectoryEntry> entries =
        platform::FindEntries(prefix, "*.*", &readable);
    if (!readable) {
      // The trailing "/" of the prefix is cut, so the unreadable folder is reported by its own
      // path.
      LeaveOut(prefix.substr(0, prefix.size() - 1), LeftOutReason::UnreadableFolder);
      return;
    }
    std::vector<std::string> subfolders;
    for (const platform::DirectoryEntry& entry : entries) {
      if (IsDotEntry(entry.name)) continue;
      const std::string path = prefix + entry.name;
      switch (entry.kind) {
        case platform::EntryKind::File:
          listing_.files.push_back(path);
          break;
        case platform::EntryKind::Directory:
          if (TakesFolder(path, entry)) subfolders.push_back(path);
          break;
        case platform::EntryKind::Special:
          LeaveOut(path, LeftOutReason::Special);
          break;
        case platform::EntryKind::Unresolved:
          if (entry.isLink) {
            listing_.deadLinks.push_back(path);
          } else {
            LeaveOut(path, LeftOutReason::Unreadable);
          }
          break;
      }
    }
    // Subfolders wait until every entry of this folder is listed, which keeps a folder's files
    // ahead of those of its subfolders.
    for (const std::string& subfolder : subfolders) Walk(subfolder + "/");
  }

  // True when the folder is to be walked now.
  bool TakesFolder(const std::string& path, const platform::DirectoryEntry& entry) {
    const bool notFollowed = linked_ == LinkedFolders::NotFollowed;
    // Entering a folder above the root would make the walk contain itself. A link to the root is
    // caught here only under NotFollowed, since the other modes meet the root in walked_.
    if (above_.count(entry.identity) != 0 ||
        (notFollowed && entry.isLink && entry.identity == rootIdentity_)) {
      LeaveOut(path, LeftOutReason::HoldingFolder);
      return false;
    }
    if (entry.isLink && notFollowed) {
      // A folder inside is walked at its own place; one outside is not the
      // search's to rewrite.
      if (!platform::LiesWithin(path, root_)) LeaveOut(path, LeftOutReason::OutsideFolder);
      return false;
    }
    if (entry.isLink && linked_ == LinkedFolders::ForCopy) {
      linkedFolders_.emplace_back(path, entry.identity);
      return false;
    }
    return Enters(path, entry.identity);
  }

  // True when the folder was not walked before; it counts as walked from now.
  bool Enters(const std::string& path, const FileIdentity& identity) {
    // emplace keeps the first path seen for an identity, so on a repeat first->second is where the
    // folder was walked.
    auto [first, isNew] = walked_.emplace(identity, path);
    if (isNew) {
      listing_.folders.push_back(path);
      listing_.folderIdentities.emplace(path, identity);
    } else if (linked_ == LinkedFolders::ForCopy) {
      listing_.repeatedFolders.push_back({path, first->second});
    } else {
      LeaveOut(path, LeftOutReason::RepeatedFolder);
    }
    return isNew;
  }

  void LeaveOut(const std::string& path, LeftOutReason reason) {
    listing_.leftOut.push_back({path, reason});
  }

  const std::string root_;
  const FileIdentity rootIdentity_;
  const LinkedFolders linked_;
  const std::set<FileIdentity> above_;
  std::map<FileIdentity, std::string> walked_;  // each folder walked, at its first place
  std::deque<std::pair<std::string, FileIdentity>> linkedFolders_;  // ForCopy: not yet walked
  TreeListing listing_;
};

int AppendMatching(const std::string& pattern, const std::vector<std::string>& paths,
                   std::vector<std::string>& found) {
  int count = 0;
  for (const std::string& path : paths) {
    // The wildcard is matched against the name after the last separator, not against the whole
    // path.
    if (platform::MatchesWildcard(platform::AfterLastSeparator(path), pattern)) {
      found.push_back(path);
      ++count;
    }
  }
  return count;
}

}  // namespace

TreeListing ListTree(const std::string& folder, LinkedFolders linked) {
  FileIdentity root;
  // A path that is no folder, or whose identity cannot be read, gives an empty listing with no
  // left-out entries.
  if (!platform::IsDirectory(folder) || !platform::GetIdentity(folder, root)) return {};
  // The trailing separator lets Walk build every path by appending a name.
  return TreeWalk(folder, root, linked).Run(platform::WithTrailingSeparator(folder));
}

int FindFiles(const std::string& pattern, const std::string& folder,
              std::vector<std::string>& files) {
  return AppendMatching(pattern, ListTree(folder, LinkedFolders::Once).files, files);
}

int FindSubdirectories(const std::string& pattern, const std::string& folder,
                       std::vector<std::string>& folders) {
  return AppendMatching(pattern, ListTree(folder, LinkedFolders::Once).folders, folders);
}
