/*
 * Drives CopyDirectoryTree through a fixture that answers its questions from a queue and logs
 * every question and refusal it voices, while keeping the progress record and the copy report for
 * checks. Each test builds a tree under a fresh temporary folder and calls Copy one or more times.
 * It then checks what landed in the destination, what stayed untouched, the exact message texts
 * and the report lines. Messages and answers build up across the calls of one test, so LastSaid
 * refers to the latest call that said anything. Links, permissions, special files and over-long
 * paths are set up on the real file system through boost::filesystem and the test_support helpers.
 */
#include "copy_directory_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "fake_surroundings.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

using test_support::Exists;
using test_support::ReadFile;
using test_support::WriteFile;
namespace fs = boost::filesystem;

// The names below `folder`, at every depth, links not followed.
std::vector<std::string> TreeOf(const std::string& folder) {
  std::vector<std::string> names;
  for (fs::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
    // Each name keeps its leading separator: folder "/t/copy" and entry "/t/copy/src/a.c" give
    // "/src/a.c".
    names.push_back(entry->path().string().substr(folder.size()));
  }
  // Sorting makes two listings comparable whatever order the directory iteration yields.
  std::sort(names.begin(), names.end());
  return names;
}

// What the copy said: a question it asked, or why it refused.
struct Said {
  std::string caption;
  std::string text;
  // True for questions put through the ask callback. Refusals keep the default false, which lets a
  // test tell a declined question from a refusal.
  bool question = false;
};

class CopyDirectoryTreeTest : public testing::Test {
 protected:
  // Answers each question with the next of `answers` (No when none is left).
  bool Copy(const std::string& from, const std::string& to) {
    const CopyOutcome outcome = CopyDirectoryTree(
        from, to, progress,
        [this](const UserMessage& question) {
          said.push_back({question.caption, question.text, true});
          // An empty queue answers No, so a test that queues nothing never has a used destination
          // overwritten.
          const bool yes = !answers.empty() && answers.front();
          if (!answers.empty()) answers.pop_front();
          return yes;
        },
        copyReport);
    // A refusal is logged with question left false, and its text is kept as given for exact
    // comparison.
    if (outcome.refusal) said.push_back({outcome.refusal->caption, outcome.refusal->text});
    // Checked on every call: an outcome that both copied and refused fails the test.
    EXPECT_FALSE(outcome.copied && outcome.refusal);
    return outcome.copied;
  }
  const Said& LastSaid() const { return said.back(); }

  test_support::TempDir temp;
  // Neither folder exists until a test writes into it or creates it.
  std::string source = temp / "project";
  std::string target = temp / "copy";
  ProgressRecord progressRecord;
  // FakeProgress writes the range and step counts into progressRecord, which the counting test
  // reads after the copy.
  FakeProgress progress{progressRecord};
  std::deque<bool> answers;
  std::vector<Said> said;
  // One string shared by every Copy call of a test.
  std::string copyReport;
};

TEST_F(CopyDirectoryTreeTest, CopiesEveryFolderAndFileAndStepsOncePerTenFoldersAndPerFile) {
  // 24 folders below the source (one empty), the source itself, 100 files.
  for (int folder = 0; folder < 24; ++folder) {
    boost::filesystem::create_directories(source + "/f" + std::to_string(folder));
  }
  for (int file = 0; file < 100; ++file) {
    // file % 23 fills only f0..f22, which leaves f23 as the empty folder checked below; file 53
    // lands in f7 because 53 % 23 = 7.
    WriteFile(source + "/f" + std::to_string(file % 23) + "/" + std::to_string(file) + ".c",
              "file " + std::to_string(file));
  }
  ASSERT_TRUE(Copy(source, target));
  // With the source there are 25 folders and 100 files: the test pins a range of 102 and 103
  // steps, 100 for the files and 3 for the folders.
  EXPECT_EQ(progressRecord.range, 102);
  EXPECT_EQ(progressRecord.steps, 3 + 100);
  EXPECT_TRUE(boost::filesystem::is_directory(target + "/f23"));
  EXPECT_EQ(ReadFile(target + "/f7/53.c"), "file 53");
  // A fresh destination is neither asked about nor refused.
  EXPECT_TRUE(said.empty());
}

// The copy is the run's to rewrite: its owner may write every file of it,
// whose other permission bits stay as they were.
TEST_F(CopyDirectoryTreeTest, EveryFileOfTheCopyIsWritableByItsOwner) {
  // Each name maps to its source mode and the mode expected on the copy. Owner write is added
  // (0444 gives 0644, 0500 gives 0700), and 0640, which already has it, is kept.
  const std::map<std::string, std::pair<int, int>> modes = {
      {"/a.c", {0444, 0644}}, {"/b.c", {0500, 0700}}, {"/c.c", {0640, 0640}}};
  for (const auto& [name, mode] : modes) {
    WriteFile(source + name, "x");
    fs::permissions(source + name, fs::perms(mode.first));
  }
  ASSERT_TRUE(Copy(source, target));
  for (const auto& [name, mode] : modes) {
    EXPECT_EQ(fs::status(target + name).permissions(), fs::perms(mode.second)) << name;
    // The source's modes must stay as set, so the copy may not change permissions on the source
    // side.
    EXPECT_EQ(fs::status(source + name).permissions(), fs::perms(mode.first)) << name;
  }
}

TEST_F(CopyDirectoryTreeTest, TrailingSeparatorsDoNotChangeTheMapping) {
  WriteFile(source + "/src/a.c", "a");
  // A trailing separator on the source must not add or drop a level: src/a.c lands directly below
  // the destination.
  ASSERT_TRUE(Copy(source + "/", target));
  EXPECT_EQ(ReadFile(target + "/src/a.c"), "a");
  // temp / "second/" does not exist yet, so this covers a new destination spelled with a trailing
  // separator.
  ASSERT_TRUE(Copy(source, temp / "second/"));
  EXPECT_EQ(ReadFile(temp / "second/src/a.c"), "a");
}

TEST_F(CopyDirectoryTreeTest, AUsedDestinationIsOnlyOverwrittenAfterYes) {
  WriteFile(source + "/src/a.c", "new");
  WriteFile(target + "/src/a.c", "old");

  // No comes first: the copy must return false and leave the old file in place.
  answers.push_back(false);
  EXPECT_FALSE(Copy(source, target));
  EXPECT_EQ(ReadFile(target + "/src/a.c"), "old");
  // The caption and the whole question text are matched exactly, with the destination spelled as
  // passed in.
  EXPECT_EQ(LastSaid().caption, "Copy directory");
  EXPECT_EQ(LastSaid().text, "The new destination folder:\n'" + target +
                                 "'\nhas already been used. If you choose to continue anyway the "
                                 "existing files will be overwritten.\n\nDo you want to continue?");

  // Answered Yes, the same destination is overwritten with the source's content.
  answers.push_back(true);
  EXPECT_TRUE(Copy(source, target));
  EXPECT_EQ(ReadFile(target + "/src/a.c"), "new");
}

TEST_F(CopyDirectoryTreeTest, AnExistingButEmptyDestinationIsNotUsed) {
  WriteFile(source + "/src/a.c", "a");
  boost::filesystem::create_directories(target);
  // An existing empty folder counts as fresh: said is still empty at the end, so no question was
  // asked.
  EXPECT_TRUE(Copy(source, target));
  // A destination chosen by its link stays a link.
  boost::filesystem::create_directories(temp / "elsewhere");
  boost::filesystem::create_directory_symlink(temp / "elsewhere", temp / "chosen");
  EXPECT_TRUE(Copy(source, temp / "chosen"));
  EXPECT_TRUE(boost::filesystem::is_symlink(temp / "chosen"));
  // The contents land in the link's target.
  EXPECT_EQ(ReadFile(temp / "elsewhere/src/a.c"), "a");
  EXPECT_TRUE(said.empty());
}

TEST_F(CopyDirectoryTreeTest, TheSourceItselfIsRefusedUnderAnySpelling) {
  WriteFile(source + "/main.c", "keep me");
  // Three spellings follow: the same string, a detour through '..' with a trailing separator, and
  // a folder link to the source. Each must be refused before anything is written, so main.c keeps
  // its content.
  EXPECT_FALSE(Copy(source, source));
  EXPECT_FALSE(Copy(source, temp / "project/../project/"));
  boost::filesystem::create_directory_symlink(source, temp / "alias");
  EXPECT_FALSE(Copy(source, temp / "alias"));
  EXPECT_EQ(ReadFile(source + "/main.c"), "keep me");
  // Exactly one message per attempt: a refusal, with no question before it.
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(LastSaid().caption, "Copy directory");
  // The refusal quotes the destination as the user gave it, not the resolved source path.
  EXPECT_EQ(LastSaid().text, "The destination folder '" + temp / "alias" +
                                 "' is the source folder itself.\nOperation aborted.");
}

TEST_F(CopyDirectoryTreeTest, AnEmptyDestinationIsRefusedBeforeAnythingIsCreated) {
  // Mapped below an empty destination, this folder would land at the root of
  // the file system.
  const std::string strayFolder =
      "varnock-test-stray-" + temp.Path().substr(temp.Path().rfind('-') + 1);
  WriteFile(source + "/" + strayFolder + "/a.c", "a");
  EXPECT_FALSE(Copy(source, ""));
  bool stray = Exists("/" + strayFolder);
  // A stray folder is removed before the expectation fails, so a failing run does not leave it at
  // the root for later runs.
  if (stray) boost::filesystem::remove_all("/" + strayFolder);
  EXPECT_FALSE(stray);
  EXPECT_EQ(LastSaid().caption, "Copy directory");
  EXPECT_EQ(LastSaid().text, "No destination folder was given.\nOperation aborted.");
}

TEST_F(CopyDirectoryTreeTest, AFolderThatCannotBeCreatedEndsTheCopy) {
  WriteFile(source + "/src/a.c", "a");
  // blocker is a regular file, so no folder can be created below it.
  WriteFile(temp / "blocker", "a file where a folder should go");
  EXPECT_FALSE(Copy(source, temp / "blocker/copy"));
  // The refusal names the destination's counterpart of src.
  EXPECT_EQ(LastSaid().text, "Error while creating directory '" + temp / "blocker/copy/src" +
                                 "'.\nOperation aborted.");
}

TEST_F(CopyDirectoryTreeTest, AFileThatCannotBeCopiedEndsTheCopy) {
  WriteFile(source + "/a.c", "a");
  // A folder sits where the copy of a.c must go, so copying that file fails.
  boost::filesystem::create_directories(target + "/a.c/in-the-way");
  boost::filesystem::create_directories(source + "/sub");
  // The target already holds something, so Yes is queued to get past the used-destination question
  // to the copy itself.
  answers.push_back(true);
  EXPECT_FALSE(Copy(source, target));
  // The error names the source file, not its destination.
  EXPECT_EQ(LastSaid().text,
            "Error while copying the file '" + source + "/a.c'.\nOperation aborted.");
}

TEST_F(CopyDirectoryTreeTest, ADestinationThatWouldOverwriteTheSourceOrCannotHoldTheCopyIsRefused) {
  WriteFile(source + "/main.c", "keep me");
  WriteFile(temp / "other/legacy.c", "legacy");
  // other/up leads back to temp, which holds the source.
  fs::create_directory_symlink(temp.Path(), temp / "other/up");
  fs::create_directory_symlink(source, temp / "alias");
  // This listing of the whole temporary tree, taken before the refusals and compared after them,
  // shows that nothing was created.
  const std::vector<std::string> before = TreeOf(temp.Path());
  const std::string holds = "' holds the source folder '" + source + "'.\nOperation aborted.";
  const std::string inside =
      "' lies inside the source folder '" + source + "'.\nOperation aborted.";
  // Three destinations resolve to a folder that holds the source: temp itself, temp reached
  // through '..', and temp reached through a link. Three resolve to a folder inside the source:
  // directly, through a '..' detour over a nonexistent 'new', and through the alias link.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {temp.Path(), holds},       {temp / "other/..", holds},        {temp / "other/up", holds},
      {source + "/copy", inside}, {source + "/new/../copy", inside}, {temp / "alias/copy", inside},
  };
  for (const auto& [destination, says] : refused) {
    EXPECT_FALSE(Copy(source, destination)) << destination;
    EXPECT_EQ(LastSaid().caption, "Copy directory");
    // Each refusal quotes the destination as it was passed in.
    EXPECT_EQ(LastSaid().text, "The destination folder '" + destination + says);
  }
  EXPECT_EQ(TreeOf(temp.Path()), before);

  // A destination whose paths the system cannot take is said to be so.
  std::string tooLong = temp.Path();
  while (tooLong.size() < 4096) tooLong += "/" + std::string(200, 'd');
  // tooLong was grown by rounds of '/' plus 200 'd' until it held at least 4096 characters. It
  // does not exist, and the refusal quotes it in full.
  EXPECT_FALSE(Copy(source, tooLong));
  EXPECT_EQ(LastSaid().text, "The path '" + tooLong +
                                 "' is too long for the file system.\nChoose a shorter destination "
                                 "folder.\nOperation aborted.");

  // A destination that holds anything is asked about before anything is
  // copied, also when none of its entries is in the way.
  WriteFile(target + "/notes.txt", "mine");
  fs::create_directories(source + "/sub");
  // The question is declined.
  answers.push_back(false);
  EXPECT_FALSE(Copy(source, target));
  EXPECT_TRUE(LastSaid().question);
  // Only notes.txt remains: declining happens before any entry, sub included, is created.
  EXPECT_EQ(TreeOf(target), std::vector<std::string>{"/notes.txt"});
  // Nothing is reported either.
  EXPECT_TRUE(copyReport.empty());
}

TEST_F(CopyDirectoryTreeTest, LinkedFoldersAreCopiedOnceAndWhatCannotBeIsReported) {
  WriteFile(temp / "shared/lib/lib.c", "shared");
  fs::create_directories(source + "/src");
  fs::create_directories(source + "/test");
  // Both links name the same outside folder. src/lib is expected as a real folder, and test/lib as
  // a link to that copy, with the text ../src/lib.
  fs::create_directory_symlink("../../shared/lib", source + "/src/lib");
  fs::create_directory_symlink("../../shared/lib", source + "/test/lib");
  // src/up leads to the source itself and is expected to stay a link with the text '..'.
  fs::create_directory_symlink("..", source + "/src/up");
  fs::create_symlink("nowhere.c", source + "/gone.c");
  // loop1 and loop2 name each other, so neither resolves; both are kept as links, like the dead
  // gone.c.
  fs::create_symlink("loop2", source + "/loop1");
  fs::create_symlink("loop1", source + "/loop2");
  // A FIFO and a socket are not files, folders or links, so they are left out and reported.
  test_support::MakeFifo(source + "/pipe.c");
  test_support::MakeSocket(source + "/socket");

  ASSERT_TRUE(Copy(source, target));
  EXPECT_EQ(ReadFile(target + "/src/lib/lib.c"), "shared");
  EXPECT_EQ(ReadFile(target + "/test/lib/lib.c"), "shared");
  EXPECT_EQ(fs::read_symlink(target + "/test/lib"), "../src/lib");
  EXPECT_EQ(fs::read_symlink(target + "/src/up"), "..");
  EXPECT_EQ(fs::read_symlink(target + "/gone.c"), "nowhere.c");
  // The expected listing has no pipe.c or socket and nothing below test/lib or src/up.
  EXPECT_EQ(TreeOf(target),
            (std::vector<std::string>{"/gone.c", "/loop1", "/loop2", "/src", "/src/lib",
                                      "/src/lib/lib.c", "/src/up", "/test", "/test/lib"}));
  const std::string dead = " => link that leads to no file or folder: copied as a link.\n";
  const std::string special =
      " => not a file, folder or link to one (a pipe, socket or device): not copied.\n";
  // The report is compared whole, which pins the order of its lines: special files first, then
  // dead links, then folders met a second time.
  EXPECT_EQ(copyReport, source + "/pipe.c" + special + source + "/socket" + special + source +
                            "/gone.c" + dead + source + "/loop1" + dead + source + "/loop2" + dead +
                            source + "/src/up => same folder as " + source +
                            ": copied as a link to its copy.\n" + source +
                            "/test/lib => same folder as " + source +
                            "/src/lib: copied as a link to its copy.\n");
}

// Folders that link twice to the next, 14 levels deep: 2^14 paths to the
// last, 15 folders.
TEST_F(CopyDirectoryTreeTest, TheCopyStaysAsLargeAsWhatTheSourceReachesAndNothingAboveIt) {
  // Level 0 sits inside the source and levels 1..14 under temp/deep. Each level but the last gets
  // links a and b to the next, written relative to where the link lies.
  for (int level = 0; level <= 14; ++level) {
    const std::string folder =
        level == 0 ? source + "/d0" : temp / ("deep/d" + std::to_string(level));
    WriteFile(folder + "/f.c", std::to_string(level));
    if (level == 14) continue;
    const std::string next = (level == 0 ? "../../deep/d" : "../d") + std::to_string(level + 1);
    fs::create_directory_symlink(next, folder + "/a");
    fs::create_directory_symlink(next, folder + "/b");
  }
  // inner reaches d5 one level below the source, while d0 reaches it only through five links.
  fs::create_directory_symlink("../deep/d5", source + "/inner");
  // up leads to temp, which holds the source.
  fs::create_directory_symlink("..", source + "/up");

  ASSERT_TRUE(Copy(source, target));
  int files = 0, links = 0;
  for (fs::recursive_directory_iterator entry(target), end; entry != end; ++entry) {
    files += fs::is_regular_file(entry->symlink_status());
    links += fs::is_symlink(entry->symlink_status());
  }
  // Each of the 15 folders is copied once with its f.c. Levels 0..13 each keep one of a and b as a
  // link, except level 4, whose a and b both become links because d5's real copy is inner: 13 + 2
  // = 15 links.
  EXPECT_EQ(files, 15);
  EXPECT_EQ(links, 15);
  // Every path of the source leads to the same file in the copy.
  EXPECT_EQ(ReadFile(target + "/d0/b/a/b/a/b/a/b/a/b/a/b/a/b/a/f.c"), "14");
  EXPECT_EQ(ReadFile(target + "/inner/f.c"), "5");
  // The shallower path wins: d5's real copy is at inner, and d0/a/a/a/a/a points back to it across
  // five levels.
  EXPECT_EQ(fs::read_symlink(target + "/d0/a/a/a/a/a"), "../../../../../inner");
  // up would copy a folder that holds the source, so it is left out.
  EXPECT_FALSE(Exists(target + "/up"));
  EXPECT_NE(copyReport.find(source + "/up => link to a folder that holds the source folder: not "
                                     "copied.\n"),
            std::string::npos);
  EXPECT_NE(copyReport.find(source + "/d0/b => same folder as " + source +
                            "/d0/a: copied as a link to its copy.\n"),
            std::string::npos);
}

TEST_F(CopyDirectoryTreeTest, NothingOutsideTheDestinationIsWrittenThroughALink) {
  // Links that lead nowhere from the source, but to the user's files from
  // the copy's place.
  WriteFile(temp / "a/victim.c", "victim");
  WriteFile(temp / "a/victims/x.c", "victim");
  WriteFile(source + "/main.c", "main");
  WriteFile(source + "/src/io.c", "io");
  // Seen from the source, these texts climb above temp/project and reach nothing. Seen from
  // temp/a/b/c/out, the same texts reach temp/a/victim.c and temp/a/victims.
  fs::create_symlink("../../../victim.c", source + "/evil.c");
  fs::create_directory_symlink("../../../victims", source + "/evil");
  const std::string deep = temp / "a/b/c/out";
  ASSERT_TRUE(Copy(source, deep));
  EXPECT_FALSE(Exists(deep + "/evil.c"));
  EXPECT_FALSE(Exists(deep + "/evil"));
  const std::string would =
      " => link that leads to no file or folder, but would from the copy: "
      "not copied.\n";
  // Both entries are omitted and reported, evil before evil.c.
  EXPECT_EQ(copyReport, source + "/evil" + would + source + "/evil.c" + would);
  const std::string dead = " => link that leads to no file or folder: copied as a link.\n";

  // A destination used before, with links where the copy puts a file and a
  // folder: the links make way.
  fs::create_directories(target);
  // target is temp/copy, so these links reach temp/a/victim.c and temp/a/victims.
  fs::create_symlink("../a/victim.c", target + "/main.c");
  fs::create_directory_symlink("../a/victims", target + "/src");
  // target holds entries, so Yes is queued for the used-destination question.
  answers.push_back(true);
  ASSERT_TRUE(Copy(source, target));
  EXPECT_EQ(ReadFile(target + "/main.c"), "main");
  EXPECT_EQ(ReadFile(target + "/src/io.c"), "io");
  // The link targets keep their content: victim.c is unchanged and victims still holds only x.c.
  EXPECT_EQ(ReadFile(temp / "a/victim.c"), "victim");
  EXPECT_EQ(TreeOf(temp / "a/victims"), std::vector<std::string>{"/x.c"});
  // The report names each replaced link by its path in the destination.
  EXPECT_NE(copyReport.find(target +
                            "/src => link replaced by a folder; its target was left as "
                            "it was.\n" +
                            target + "/main.c => link, second name of another file, or pipe,"),
            std::string::npos);
}

// Deeper than a socket address can name: the entry is told apart by its path.
TEST_F(CopyDirectoryTreeTest, ASocketDeeperThanASocketAddressReachesIsLeftOutAndReported) {
  // Two 60-character folder names below the temporary source push the socket's full path past that
  // limit.
  const std::string deep = source + "/" + std::string(60, 'd') + "/" + std::string(60, 'e');
  WriteFile(deep + "/main.c", "main");
  test_support::MakeSocket(deep + "/socket");
  ASSERT_TRUE(Copy(source, target));
  EXPECT_EQ(ReadFile(target + deep.substr(source.size()) + "/main.c"), "main");
  // The report line matches the one for a socket at a shallow path, and it is the whole report.
  EXPECT_EQ(copyReport, deep +
                            "/socket => not a file, folder or link to one (a pipe, socket or "
                            "device): not copied.\n");
}

TEST_F(CopyDirectoryTreeTest, EntriesTheUserCannotReadAreReportedAndTheCopyGoesOn) {
  // Only a superuser can switch to another user, for whom the owner-only modes below deny reading.
  if (!test_support::RunsAsSuperuser()) GTEST_SKIP() << "needs to act as another user";
  WriteFile(source + "/main.c", "main");
  WriteFile(source + "/private.c", "private");
  WriteFile(source + "/secret/hidden.c", "hidden");
  fs::permissions(source + "/private.c", fs::perms(0600));
  fs::permissions(source + "/secret", fs::perms(0700));
  fs::create_directories(temp / "open");
  // open is writable by anyone, so the unprivileged user can create the copy there.
  fs::permissions(temp / "open", fs::perms(0777));
  // This runs in the death-test child. The report goes to stderr, where EXPECT_EXIT matches it,
  // and the exit code carries whether the copy succeeded. std::_Exit ends the child without
  // running destructors, so the temporary folder survives for the parent's check below.
  auto copyAsAnotherUser = [this] {
    bool copied = test_support::BecomeUnprivileged() && Copy(source, temp / "open/copy");
    std::cerr << copyReport;
    std::_Exit(copied ? 0 : 1);
  };
  EXPECT_EXIT(copyAsAnotherUser(), testing::ExitedWithCode(0),
              "/project/secret => folder could not be read: copied without its contents.\n.*"
              "/project/private.c => could not be read: not copied.\n");
  // secret is copied as an empty folder and private.c is absent.
  EXPECT_EQ(TreeOf(temp / "open/copy"), (std::vector<std::string>{"/main.c", "/secret"}));
}

}  // namespace
