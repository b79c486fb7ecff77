/*
 * Tests platform::CopyFile on real files in a temporary folder. Each test starts from a source
 * with CR-LF, a NUL byte and mode 0751, and most cases run once with failIfExists set and once
 * with it clear. CopyFile returns 0 on success and a nonzero error otherwise, EEXIST where a
 * target exists and failIfExists is set. The tests check contents, permission bits and sparse
 * holes, that the source is never copied onto itself under another spelling, and that a failure
 * leaves either no target or the old one unchanged.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "test_support/files.h"
#include "test_support/hostile_files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using platform::CopyFile;
using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;

fs::perms PermissionsOf(const std::string& path) {
  // The mask all_all keeps only the nine permission bits, so file type and set-id bits take no
  // part in the comparison.
  return fs::status(path).permissions() & fs::all_all;
}

class CopyFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The length 21 is given because the text holds a NUL, which would end a plain C string after
    // 14 bytes.
    WriteFile(source_, std::string("line 1\r\nline 2\0binary", 21));
    fs::permissions(source_, fs::perms(0751));
  }

  test_support::TempDir dir_;
  const std::string source_ = dir_ / "source.txt";
  const std::string target_ = dir_ / "target.txt";
};

TEST_F(CopyFileTest, CopiesContentsAndPermissionBits) {
  for (bool failIfExists : {true, false}) {
    // Removed on each pass, so both modes create a fresh target.
    fs::remove(target_);
    ASSERT_EQ(CopyFile(source_, target_, failIfExists), 0) << failIfExists;
    EXPECT_EQ(ReadFile(target_), ReadFile(source_));
    EXPECT_EQ(PermissionsOf(target_), fs::perms(0751));
  }
}

TEST_F(CopyFileTest, CopiesLargeFileCompletely) {
  std::string large;
  // The content changes along its whole length, so a block that is lost, repeated or misplaced
  // shows in the comparison.
  for (int i = 0; large.size() < 300000; ++i) large += std::to_string(i) + ",";
  WriteFile(source_, large);
  ASSERT_EQ(CopyFile(source_, target_, true), 0);
  EXPECT_EQ(ReadFile(target_), large);
}

// A sparse file of a gigabyte takes no more room in its copy than in the
// source: its holes are not written out as zeros.
TEST_F(CopyFileTest, HolesOfASparseFileStayHoles) {
  // 2^30 bytes: the gigabyte the test's name speaks of.
  constexpr long long kGap = 1LL << 30;
  test_support::MakeSparseFile(source_, kGap);
  {
    std::fstream file(source_, std::ios::in | std::ios::out | std::ios::binary);
    file << "head";
    // The second write goes to offset 2^29, which leaves holes both before and after it.
    file.seekp(kGap / 2);
    file << "middle";
  }
  for (bool failIfExists : {true, false}) {
    ASSERT_EQ(CopyFile(source_, target_, failIfExists), 0) << failIfExists;
    EXPECT_EQ(fs::file_size(target_), static_cast<uintmax_t>(kGap));
    std::ifstream copy(target_, std::ios::binary);
    std::string head(4, ' '), middle(8, ' ');
    copy.read(head.data(), 4);
    // Reads from one byte before the middle write to one byte after it; the NULs at both ends show
    // that the holes read back as zeros.
    copy.seekg(kGap / 2 - 1);
    copy.read(middle.data(), 8);
    EXPECT_EQ(head, "head");
    EXPECT_EQ(middle, std::string("\0middle\0", 8));
    // Less than a mebibyte on disk, against a length of a gigabyte.
    EXPECT_LT(test_support::DiskUsage(target_), 1LL << 20);
  }
}

TEST_F(CopyFileTest, FailIfExistsRefusesAndLeavesTargetAlone) {
  WriteFile(target_, "kept");
  fs::permissions(target_, fs::perms(0600));
  EXPECT_EQ(CopyFile(source_, target_, true), EEXIST);
  EXPECT_EQ(ReadFile(target_), "kept");
  EXPECT_EQ(PermissionsOf(target_), fs::perms(0600));
}

TEST_F(CopyFileTest, OverwriteReplacesContentsAndPermissions) {
  // Longer than the source, so a copy that did not truncate the target would leave a tail.
  WriteFile(target_, "an older and much longer text than the source has");
  fs::permissions(target_, fs::perms(0600));
  ASSERT_EQ(CopyFile(source_, target_, false), 0);
  EXPECT_EQ(ReadFile(target_), ReadFile(source_));
  EXPECT_EQ(PermissionsOf(target_), fs::perms(0751));
}

// (A link to the source at the target's name is replaced by the copy, as
// any link there is, and so is a second name of the source.)
TEST_F(CopyFileTest, NeverCopiesAFileOntoItself) {
  const std::string original = ReadFile(source_);
  fs::create_directory(dir_ / "sub");
  fs::create_directory_symlink(dir_.Path(), dir_ / "linked");
  fs::create_hard_link(source_, dir_ / "hardlink");
  // The same file four ways: its own path, through ".", through a subfolder and "..", and through
  // a linked folder.
  const std::string spellings[] = {source_, dir_ / "./source.txt", dir_ / "sub/../source.txt",
                                   dir_ / "linked/source.txt"};
  for (const std::string& sameFile : spellings) {
    for (bool failIfExists : {true, false}) {
      EXPECT_NE(CopyFile(source_, sameFile, failIfExists), 0) << sameFile;
      EXPECT_EQ(ReadFile(source_), original) << sameFile << " " << failIfExists;
    }
  }
  // A hard link is the same file under another name: with failIfExists it is refused as an
  // existing entry, and the link count of two shows it stays in place.
  EXPECT_EQ(CopyFile(source_, dir_ / "hardlink", true), EEXIST);
  EXPECT_EQ(fs::hard_link_count(source_), 2u);
}

TEST_F(CopyFileTest, UnusableSourceFailsAndCreatesNoTarget) {
  fs::create_directory(dir_ / "folder");
  // Opening a pipe that nobody writes would wait for ever.
  test_support::MakeFifo(dir_ / "pipe");
  // A missing path, a folder and a FIFO each fail in both modes and leave no target behind.
  for (const std::string& source : {dir_ / "missing", dir_ / "folder", dir_ / "pipe"}) {
    for (bool failIfExists : {true, false}) {
      EXPECT_NE(CopyFile(source, target_, failIfExists), 0) << source;
      EXPECT_FALSE(Exists(target_)) << source;
    }
  }
}

TEST_F(CopyFileTest, ReadErrorLeavesNoHalfWrittenTarget) {
  // This file opens as a regular file, but reading its start fails.
  const std::string unreadable = "/proc/self/mem";
  for (bool failIfExists : {true, false}) {
    EXPECT_NE(CopyFile(unreadable, target_, failIfExists), 0);
    EXPECT_FALSE(Exists(target_)) << failIfExists;
  }
}

}  // namespace
