// Making folders, removing entries, and the link and identity queries that
// go with them.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;

class EntryChangesTest : public testing::Test {
 protected:
  // Each test gets a file, a folder holding a file, an empty folder, and relative links to the
  // empty folder and to the file.
  void SetUp() override {
    WriteFile(dir_ / "file", "mine");
    WriteFile(dir_ / "full/inner", "inner");
    fs::create_directory(dir_ / "folder");
    fs::create_directory_symlink("folder", dir_ / "linkToFolder");
    fs::create_symlink("file", dir_ / "linkToFile");
  }

  test_support::TempDir dir_;
};

TEST_F(EntryChangesTest, CreateFoldersMakesWhatIsMissingAndRefusesANameTakenByAFile) {
  struct Case {
    std::string path;
    bool made;
  };
  // A trailing slash, an existing folder and a path through a link to a folder all succeed. A name
  // taken by a file, a path under a file, a link to a file and the empty string all fail.
  for (const Case& c : std::vector<Case>{{dir_ / "new/deeper/deepest", true},
                                         {dir_ / "new/deeper/", true},
                                         {dir_ / "folder", true},
                                         {dir_ / "linkToFolder/in", true},
                                         {dir_ / "file", false},
                                         {dir_ / "file/below", false},
                                         {dir_ / "linkToFile", false},
                                         {"", false}}) {
    EXPECT_EQ(platform::CreateFolders(c.path), c.made) << c.path;
    if (c.made) {
      EXPECT_TRUE(fs::is_directory(c.path)) << c.path;
    }
  }
  // The path through linkToFolder made its folder inside the real folder.
  EXPECT_TRUE(fs::is_directory(dir_ / "folder/in"));
  EXPECT_EQ(ReadFile(dir_ / "file"), "mine");
}

TEST_F(EntryChangesTest, RemoveEntryRemovesTheEntryItselfNeverWhatALinkLeadsTo) {
  // Links come before the entries they lead to, and an absent name also reports success, since a
  // missing entry counts as removed.
  for (const char* name : {"linkToFolder", "linkToFile", "file", "folder", "absent"}) {
    EXPECT_TRUE(platform::RemoveEntry(dir_ / name)) << name;
    EXPECT_EQ(platform::ProbeEntry(dir_ / name), platform::EntryState::Missing) << name;
  }
  // A folder with something in it is not removed, and neither is its content.
  EXPECT_FALSE(platform::RemoveEntry(dir_ / "full"));
  EXPECT_EQ(ReadFile(dir_ / "full/inner"), "inner");
}

TEST_F(EntryChangesTest, ReadLinkGivesALinksTextAndSameFileFollowsLinks) {
  std::string text = "untouched";
  EXPECT_TRUE(platform::ReadLink(dir_ / "linkToFile", text));
  EXPECT_EQ(text, "file");
  // Reset so that it shows a failed ReadLink leaves its output as it was.
  text = "untouched";
  EXPECT_FALSE(platform::ReadLink(dir_ / "file", text));
  EXPECT_FALSE(platform::ReadLink(dir_ / "absent", text));
  EXPECT_EQ(text, "untouched");

  // SameFile follows links and resolves "..". A missing path is never the same file, not even as
  // itself.
  EXPECT_TRUE(platform::SameFile(dir_ / "folder", dir_ / "linkToFolder"));
  EXPECT_TRUE(platform::SameFile(dir_ / "full/..", dir_.Path()));
  EXPECT_FALSE(platform::SameFile(dir_ / "folder", dir_ / "full"));
  EXPECT_FALSE(platform::SameFile(dir_ / "absent", dir_ / "absent"));
  // None of the queries created the missing entry.
  EXPECT_FALSE(Exists(dir_ / "absent"));
}

}  // namespace
