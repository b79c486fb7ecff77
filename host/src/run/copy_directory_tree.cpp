#include "copy_directory_tree.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "file_search.h"
#include "platform/file_permissions.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_encoding.h"
#include "report_line.h"

namespace {

const char* const kCaption = "Copy directory";

// The progress bar steps once for each started group of this many folders.
constexpr size_t kFoldersPerStep = 10;

UserMessage Refusal(const std::string& text) { return {text + "\nOperation aborted.", kCaption}; }

// A path whose state cannot be read is taken as present: never overwrite what
// cannot be seen.
bool Occupied(const std::string& path) {
  return platform::ProbeEntry(path) != platform::EntryState::Missing;
}

// Every folder lists "." and ".."; anything more is the user's.
bool HoldsEntries(const std::string& folder) {
  if (!platform::IsDirectory(folder)) return false;
  bool readable = true;
  return platform::FindEntries(folder, "*.*", &readable).size() > 2 || !readable;
}

bool SameFolder(const std::string& source, const std::string& destination) {
  return source == destination || platform::SameFile(source, destination);
}

// Copying into the source itself, into a folder that holds it or into one of
// its own folders would copy the tree onto itself or the copy into itself.
std::optional<UserMessage> OverlapRefusal(const std::string& source,
                                          const std::string& destination) {
  const std::string named = "The destination folder '" + destination + "'";
  if (SameFolder(source, destination)) return Refusal(named + " is the source folder itself.");
  if (platform::LiesWithin(source, destination)) {
    return Refusal(named + " holds the source folder '" + source + "'.");
  }
  if (platform::LiesWithin(destination, source)) {
    return Refusal(named + " lies inside the source folder '" + source + "'.");
  }
  return std::nullopt;
}

// The destination of a listed path: its part below the source, below the
// destination.
std::string MapPath(const std::string& path, const std::string& source,
                    const std::string& destination) {
  return destination + path.substr(source.size());
}

// The names of `path` below `source`, from the top down.
std::vector<std::string> NamesBelow(const std::string& path, const std::string& source) {
  std::vector<std::string> names;
  for (size_t start = source.size() + 1; start < path.size() + 1;) {
    size_t end = std::min(path.find('/', start), path.size());
    names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The text of a link at `place` that leads to `firstPlace`, both below
// `source`: up from the link's folder to the folder the two share, then down.
std::string RelativeLinkText(const std::string& place, const std::string& firstPlace,
                             const std::string& source) {
  std::vector<std::string> from = NamesBelow(place, source);
  from.pop_back();
  const std::vector<std::string> to = NamesBelow(firstPlace, source);
  size_t shared = 0;
  while (shared < from.size() && shared < to.size() && from[shared] == to[shared]) ++shared;
  std::string text;
  for (size_t up = shared; up < from.size(); ++up) text += "../";
  for (size_t down = shared; down < to.size(); ++down) text += to[down] + "/";
  return text.empty() ? "." : text.substr(0, text.size() - 1);
}

std::vector<std::string> MappedPaths(const TreeListing& tree) {
  std::vector<std::string> paths = tree.folders;
  paths.insert(paths.end(), tree.files.begin(), tree.files.end());
  paths.insert(paths.end(), tree.deadLinks.begin(), tree.deadLinks.end());
  for (const RepeatedFolder& repeated : tree.repeatedFolders) paths.push_back(repeated.path);
  return paths;
}

UserMessage LongPathRefusal(const std::string& target) {
  return Refusal("The path '" + target +
                 "' is too long for the file system.\nChoose a shorter destination folder.");
}

// The destination itself first: when it is too long, it is the path to name.
std::optional<UserMessage> LongPathsRefusal(const TreeListing& tree, const std::string& source,
                                            const std::string& destination) {
  if (platform::PathTooLong(destination)) return LongPathRefusal(destination);
  for (const std::string& path : MappedPaths(tree)) {
    const std::string target = MapPath(path, source, destination);
    if (platform::PathTooLong(target)) return LongPathRefusal(target);
  }
  return std::nullopt;
}

bool UsedBefore(const TreeListing& tree, const std::string& source,
                const std::string& destination) {
  return Occupied(MapPath(tree.folders.front(), source, destination)) ||
         (!tree.files.empty() && Occupied(MapPath(tree.files.front(), source, destination))) ||
         HoldsEntries(destination);
}

UserMessage OverwriteQuestion(const std::string& destination) {
  return {"The new destination folder:\n'" + destination +
              "'\nhas already been used. If you choose to continue anyway the existing files "
              "will be overwritten.\n\nDo you want to continue?",
          kCaption};
}

void ReportLeftOut(const std::vector<LeftOutEntry>& leftOut, std::string& copyReport) {
  for (const LeftOutEntry& entry : leftOut) {
    switch (entry.reason) {
      case LeftOutReason::Special:
      case LeftOutReason::Unreadable:
        copyReport += ReportLine(entry.path, LeftOutDescription(entry.reason) + ": not copied.");
        break;
      case LeftOutReason::UnreadableFolder:
        copyReport += ReportLine(
            entry.path, LeftOutDescription(entry.reason) + ": copied without its contents.");
        break;
      case LeftOutReason::HoldingFolder:
        copyReport +=
            ReportLine(entry.path, "link to a folder that holds the source folder: not copied.");
        break;
      case LeftOutReason::RepeatedFolder:
      case LeftOutReason::OutsideFolder:
        break;  // not met in a walk for a copy
    }
  }
}

// A link where a folder of the copy goes, in a destination used before, is
// replaced: the copy's files would land wherever it leads. (The destination
// itself is the user's choice, link or not.)
std::optional<UserMessage> CreateFolders(const std::vector<std::string>& folders,
                                         const std::string& source, const std::string& destination,
                                         RunProgress& progress, std::string& copyReport) {
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i % kFoldersPerStep == 0) progress.Step();
    std::string target = MapPath(folders[i], source, destination);
    if (target != destination && platform::IsSymbolicLink(target) &&
        platform::RemoveEntry(target)) {
      copyReport += ReportLine(target, "link replaced by a folder; its target was left as it was.");
    }
    if (platform::ProbeEntry(target) != platform::EntryState::Missing) continue;
    if (!platform::CreateFolders(target)) {
      return Refusal("Error while creating directory '" + target + "'.");
    }
  }
  return std::nullopt;
}

// A file that cannot be read is left out and reported; one that cannot be
// written ends the copy. The copy is the run's own: a read-only file of a
// checkout becomes one its owner may write, so that the run can convert it.
std::optional<UserMessage> CopyFiles(const std::vector<std::string>& files,
                                     const std::string& source, const std::string& destination,
                                     RunProgress& progress, std::string& copyReport) {
  for (const std::string& file : files) {
    progress.Step();
    const std::string target = MapPath(file, source, destination);
    int error = platform::CopyFile(file, target, false);
    if (error == 0) {
      platform::AddOwnerWritePermission(target);
      continue;
    }
    if (!platform::CanReadFile(file)) {
      copyReport +=
          ReportLine(file, LeftOutDescription(LeftOutReason::Unreadable) + ": not copied.");
      continue;
    }
    return Refusal("Error while copying the file '" + file + "'.");
  }
  return std::nullopt;
}

// A relative link that leads nowhere from the source may well lead to one of
// the user's files from the copy's place: such a link is taken out again.
void CopyDeadLinks(const std::vector<std::string>& links, const std::string& source,
                   const std::string& destination, RunProgress& progress, std::string& copyReport) {
  for (const std::string& link : links) {
    progress.Step();
    const std::string target = MapPath(link, source, destination);
    const std::string what = "link that leads to no file or folder";
    platform::FileIdentity reached;
    if (platform::CopyLink(link, target) != 0) {
      copyReport += ReportLine(link, what + ": not copied.");
    } else if (platform::GetIdentity(target, reached)) {
      platform::RemoveEntry(target);
      copyReport += ReportLine(link, what + ", but would from the copy: not copied.");
    } else {
      copyReport += ReportLine(link, what + ": copied as a link.");
    }
  }
}

// Each later place of a folder becomes a link to its first copy, so that the
// copy stays as large as what the source reaches, and every path of the
// source still leads somewhere in it.
void LinkRepeatedFolders(const std::vector<RepeatedFolder>& repeated, const std::string& source,
                         const std::string& destination, RunProgress& progress,
                         std::string& copyReport) {
  for (const RepeatedFolder& folder : repeated) {
    progress.Step();
    const std::string text = RelativeLinkText(folder.path, folder.firstPath, source);
    bool linked = platform::MakeLink(text, MapPath(folder.path, source, destination)) == 0;
    copyReport += ReportLine(
        folder.path, "same folder as " + platform::EscapeControlCharacters(folder.firstPath) +
                         (linked ? ": copied as a link to its copy." : ": not copied."));
  }
}

}  // namespace

CopyOutcome CopyDirectoryTree(std::string source, std::string destination, RunProgress& progress,
                              const CopyQuestion& mayOverwrite, std::string& copyReport) {
  source = platform::WithoutTrailingSeparator(source);
  destination = platform::WithoutTrailingSeparator(destination);
  // An empty destination would put every folder of the tree at the root of
  // the file system.
  if (destination.empty()) return {false, Refusal("No destination folder was given.")};
  if (auto refusal = OverlapRefusal(source, destination)) return {false, refusal};

  TreeListing tree = ListTree(source, LinkedFolders::ForCopy);
  tree.folders.push_back(source);
  progress.SetRange(static_cast<int>(tree.folders.size() / kFoldersPerStep + tree.files.size() +
                                     tree.deadLinks.size() + tree.repeatedFolders.size()));

  if (auto refusal = LongPathsRefusal(tree, source, destination)) return {false, refusal};
  if (UsedBefore(tree, source, destination) && !mayOverwrite(OverwriteQuestion(destination))) {
    return {};
  }
  ReportLeftOut(tree.leftOut, copyReport);
  platform::TakeReplacedNames();  // only the copy's own belong to its report
  std::optional<UserMessage> failure =
      CreateFolders(tree.folders, source, destination, progress, copyReport);
  if (!failure) failure = CopyFiles(tree.files, source, destination, progress, copyReport);
  copyReport += ReplacedNameLines();
  if (failure) return {false, failure};
  CopyDeadLinks(tree.deadLinks, source, destination, progress, copyReport);
  LinkRepeatedFolders(tree.repeatedFolders, source, destination, progress, copyReport);
  return {true, std::nullopt};
}
