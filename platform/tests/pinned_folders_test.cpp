// A tree whose folders are pinned as listed: a folder put in the place of a
// listed one while the program works is never entered.
#include "platform/pinned_folders.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_permissions.h"
#include "platform/text_file.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using platform::FileIdentity;
using test_support::ReadFile;
using test_support::WriteFile;

// Every entry below `folder`, with its bytes (a link's text).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (fs::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
    const std::string path = entry->path().string();
    entries[path] = fs::is_symlink(entry->symlink_status())        ? fs::read_symlink(path).string()
                    : fs::is_regular_file(entry->symlink_status()) ? ReadFile(path)
                                                                   : "";
  }
  return entries;
}

class PinnedFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(root + "/main.c", "main");
    WriteFile(root + "/zz/x.c", "x");
    WriteFile(root + "/zz/sub/y.c", "y");
    WriteFile(outside + "/x.c", "outside x");
    WriteFile(outside + "/sub/y.c", "outside y");
    WriteFile(temp / "source.c", "source");
  }

  // The identities of the tree's folders, as a listing finds them.
  std::map<std::string, FileIdentity> Listed() const {
    std::map<std::string, FileIdentity> listed;
    for (const std::string& folder : {root, root + "/zz", root + "/zz/sub"}) {
      EXPECT_TRUE(platform::GetIdentity(folder, listed[folder])) << folder;
    }
    return listed;
  }

  using Call = std::function<bool(const std::string& folder)>;

  // Each call of the layer that reaches a file, on files in `folder` and
  // below it (x.c and sub/y.c); true when it did what it was asked.
  std::vector<std::pair<std::string, Call>> Calls() const {
    const std::string source = temp / "source.c";
    return {
        {"read",
         [](const std::string& folder) {
           std::string content;
           return platform::ReadFileBytes(folder + "/x.c", content);
         }},
        {"replace",
         [](const std::string& folder) { return platform::ReplaceFile(folder + "/x.c", "new"); }},
        {"rewrite below",
         [](const std::string& folder) {
           return platform::RewriteFile(folder + "/sub/y.c", "new");
         }},
        {"back up",
         [](const std::string& folder) {
           return platform::CopyFile(folder + "/x.c", folder + "/x.c.bak", false) == 0;
         }},
        {"copy in",
         [source](const std::string& folder) {
           return platform::CopyFile(source, folder + "/copied.c", false) == 0;
         }},
        {"link",
         [](const std::string& folder) { return platform::MakeLink("x.c", folder + "/l") == 0; }},
        {"read a link",
         [](const std::string& folder) {
           std::string text;
           return platform::ReadLink(folder + "/l", text) && text == "x.c";
         }},
        {"remove", [](const std::string& folder) { return platform::RemoveEntry(folder + "/l"); }},
        {"make folders",
         [](const std::string& folder) {
           return platform::CreateFolders(folder + "/made/deeper");
         }},
        {"permit",
         [](const std::string& folder) {
           return platform::AddOwnerWritePermission(folder + "/x.c");
         }},
        {"status",
         [](const std::string& folder) { return platform::IsRegularFile(folder + "/x.c"); }},
        {"list",
         [](const std::string& folder) {
           bool readable = false;
           platform::FindEntries(folder, "*.*", &readable);
           return readable;
         }},
    };
  }

  test_support::TempDir temp;
  const std::string root = temp / "project";
  const std::string outside = temp / "outside";
};

TEST_F(PinnedFoldersTest, AFolderPutInTheListedOnesPlaceIsNeverEntered) {
  const std::vector<std::pair<std::string, std::function<void(const std::string& zz)>>> swaps = {
      {"a link to a folder outside",
       [&](const std::string& zz) { fs::create_directory_symlink("../outside", zz); }},
      {"a folder moved in from outside", [&](const std::string& zz) { fs::rename(outside, zz); }},
      {"a link to a folder inside", [&](const std::string& zz) {
         fs::create_directory(root + "/other");
         fs::create_directory_symlink("other", zz);
       }}};
  for (const auto& [what, swap] : swaps) {
    for (const auto& [callName, call] : Calls()) {
      SCOPED_TRACE(what + ", " + callName);
      fs::remove_all(temp.Path());
      SetUp();
      platform::PinnedFolders pinned(root, Listed());
      fs::rename(root + "/zz", root + "/zz.orig");
      swap(root + "/zz");
      const auto before = Snapshot(temp.Path());

      EXPECT_FALSE(platform::ReachesAsListed(root + "/zz/x.c"));
      errno = 0;
      EXPECT_FALSE(call(root + "/zz"));
      if (callName != "list") {
        EXPECT_EQ(errno, ESTALE);
      }
      EXPECT_EQ(Snapshot(temp.Path()), before);
      // The listed folder, wherever it went, is not what the path names now.
      EXPECT_TRUE(platform::ReachesAsListed(root + "/main.c"));
    }
  }
}

TEST_F(PinnedFoldersTest, WhatIsAsListedOrOutsideTheTreeIsReachedAsAlways) {
  {
    platform::PinnedFolders pinned(root, Listed());
    for (const auto& [callName, call] : Calls()) {
      EXPECT_TRUE(call(root + "/zz")) << callName;
      EXPECT_TRUE(call(root + "/zz/../zz")) << callName;
    }
    // A folder made since is entered; one outside the tree, through a link
    // or "..", is the system's to resolve.
    WriteFile(root + "/new/x.c", "x");
    WriteFile(root + "/new/sub/y.c", "y");
    fs::create_directory_symlink("outside", temp / "linked");
    for (const auto& [callName, call] : Calls()) {
      EXPECT_TRUE(call(root + "/new")) << callName;
      EXPECT_TRUE(call(temp / "linked")) << callName;
      EXPECT_TRUE(call(root + "/../outside")) << callName;
    }
    // Below the pinned root, no link is followed to read or copy data.
    fs::create_symlink("../outside/x.c", root + "/link.c");
    std::string content;
    EXPECT_EQ(platform::ReadRegularFile(root + "/link.c", 100, content),
              platform::ReadFailure::kNotRegularFile);
    EXPECT_NE(platform::CopyFile(root + "/link.c", root + "/copy.c", false), 0);
    EXPECT_TRUE(platform::IsRegularFile(temp / "linked/x.c"));
  }
  // Once the pin goes, a path is resolved as the system resolves it.
  fs::rename(root + "/zz", root + "/zz.orig");
  fs::create_directory_symlink("../outside", root + "/zz");
  EXPECT_EQ(ReadFile(root + "/zz/x.c"), "new");
  EXPECT_TRUE(platform::ReachesAsListed(root + "/zz/x.c"));
}

}  // namespace
