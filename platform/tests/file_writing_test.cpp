// Writing files so that nothing is lost: what a rewrite keeps of the file, and
// what stays when a write fails or a signal ends the process half-way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/program.h"
#include "platform/text_file.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using platform::ReplaceFile;
using platform::RewriteFile;
using test_support::ReadFile;
using test_support::WriteFile;

mode_t ModeOf(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string AttributeOf(const std::string& path, const char* name) {
  char value[64];
  ssize_t length = ::getxattr(path.c_str(), name, value, sizeof value);
  return length < 0 ? "" : std::string(value, static_cast<size_t>(length));
}

// Ends the process as a terminate signal from outside would.
void TerminateDuringTheWrite(int) { std::raise(SIGTERM); }

class FileWritingTest : public testing::Test {
 protected:
  std::vector<std::string> Contents(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempDir dir_;
  const std::string file_ = dir_ / "file.c";
};

TEST_F(FileWritingTest, ARewriteKeepsWhatAPlainWriteKeeps) {
  // Every name of a file with several gets the new text.
  WriteFile(file_, "old");
  fs::create_hard_link(file_, dir_ / "other-name.c");
  ASSERT_TRUE(RewriteFile(file_, "new text"));
  EXPECT_EQ(ReadFile(dir_ / "other-name.c"), "new text");
  EXPECT_EQ(fs::hard_link_count(file_), 2u);
  fs::remove(dir_ / "other-name.c");

  // Another user's file keeps its owner, group, permissions and attributes,
  // whether the user's own or the program's.
  bool attributes = ::setxattr(file_.c_str(), "user.origin", "kept", 4, 0) == 0;
  fs::permissions(file_, fs::perms(0640));
  const test_support::Ownership other{test_support::kUnprivilegedId, test_support::kUnprivilegedId};
  if (test_support::RunsAsSuperuser()) test_support::ChangeOwnership(file_, other);
  ASSERT_TRUE(RewriteFile(file_, "new"));
  ASSERT_TRUE(ReplaceFile(file_, "newer"));
  EXPECT_EQ(ReadFile(file_), "newer");
  EXPECT_EQ(ModeOf(file_), 0640u);
  if (test_support::RunsAsSuperuser()) {
    EXPECT_EQ(test_support::OwnershipOf(file_), other);
  }
  if (attributes) {
    EXPECT_EQ(AttributeOf(file_, "user.origin"), "kept");
  }
  EXPECT_EQ(Contents(dir_.Path()), std::vector<std::string>{"file.c"});

  // In a folder the user may not write, a file the user may write is
  // rewritten all the same.
  if (!test_support::RunsAsSuperuser()) GTEST_SKIP() << "needs to act as another user";
  const std::string folder = dir_ / "locked";
  WriteFile(folder + "/open.c", "a longer old text");
  fs::permissions(folder + "/open.c", fs::perms(0666));
  fs::permissions(folder, fs::perms(0755));
  auto rewriteAsAnotherUser = [&] {
    std::_Exit(test_support::BecomeUnprivileged() && RewriteFile(folder + "/open.c", "new") ? 0
                                                                                            : 1);
  };
  EXPECT_EXIT(rewriteAsAnotherUser(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(folder + "/open.c"), "new");
  EXPECT_EQ(Contents(folder), std::vector<std::string>{"open.c"});
}

TEST_F(FileWritingTest, AWriteThatDoesNotFitLeavesTheOldBytesWholeAndNoTemporary) {
  const long limit = 200000;
  const std::string old(150011, 'o');
  const std::string tooBig(limit + 1, 'n');
  WriteFile(file_, old);
  WriteFile(dir_ / "linked.c", old);
  fs::create_hard_link(dir_ / "linked.c", dir_ / "second-name.c");
  WriteFile(dir_ / "big.c", tooBig);
  WriteFile(dir_ / "big.c.bak", old);
  // Past the file-size limit a write fails as on a full disk.
  auto writeWithALimit = [&] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(limit);
    bool failed = !ReplaceFile(file_, tooBig) && !RewriteFile(dir_ / "linked.c", tooBig) &&
                  platform::CopyFile(dir_ / "big.c", dir_ / "big.c.bak", false) != 0;
    std::_Exit(failed ? 0 : 1);
  };
  EXPECT_EXIT(writeWithALimit(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(file_), old);
  EXPECT_EQ(ReadFile(dir_ / "linked.c"), old);
  EXPECT_EQ(ReadFile(dir_ / "big.c.bak"), old);
  EXPECT_EQ(Contents(dir_.Path()), (std::vector<std::string>{"big.c", "big.c.bak", "file.c",
                                                             "linked.c", "second-name.c"}));

  // A signal that ends the process removes the file being written: here the
  // write past the limit sends it.
  auto endDuringAWrite = [&] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(limit);
    std::signal(SIGXFSZ, TerminateDuringTheWrite);
    ReplaceFile(file_, tooBig);
    std::_Exit(1);
  };
  EXPECT_EXIT(endDuringAWrite(), testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(Contents(dir_.Path()).size(), 5u);
  EXPECT_EQ(ReadFile(file_), old);
}

// Every writer of a file of the program's own, given a name that is not a
// file of its own, puts a new file there and leaves alone whatever the name
// stood for: in a stranger's project a link or a second name may lead to any
// file the user may write, and a pipe or device would take the bytes.
TEST_F(FileWritingTest, AWriterPutsAFileOfItsOwnAtANameThatIsNotAndLeavesTheRestAlone) {
  using Maker = std::function<void(const std::string& name)>;
  using Writer = std::function<bool(const std::string& name)>;
  const std::string source = dir_ / "source.c";
  const std::string keys = dir_ / "home/.ssh/authorized_keys";
  const std::vector<std::pair<std::string, Writer>> writers = {
      {"ReplaceFile", [](const std::string& name) { return ReplaceFile(name, "new"); }},
      {"ReplaceFile unflushed",
       [](const std::string& name) { return ReplaceFile(name, "new", false); }},
      {"ReplaceTextFile",
       [](const std::string& name) { return platform::ReplaceTextFile(name, "new"); }},
      {"ReplaceFileInPieces",
       [](const std::string& name) {
         return platform::ReplaceFileInPieces(
             name, [](const auto& write) { return write("ne") && write("w"); });
       }},
      {"CopyFile",
       [&](const std::string& name) { return platform::CopyFile(source, name, false) == 0; }}};
  auto link = [](const std::string& text) {
    return [text](const std::string& name) { fs::create_symlink(text, name); };
  };
  auto secondName = [](const std::string& file) {
    return [file](const std::string& name) { fs::create_hard_link(file, name); };
  };
  const std::vector<std::pair<std::string, Maker>> shapes = {
      {"a link to a file beside it", link("victim.c")},
      {"a link to a file elsewhere, by its full path", link(keys)},
      {"a link to a link to a file", link("chain")},
      {"a link to nothing", link("nowhere")},
      {"a link to itself", link("name")},
      {"a link to a folder", link("home")},
      {"a link to a named pipe, which would block a write", link("pipe")},
      {"a link to the file copied", link("source.c")},
      {"a second name of a file beside it", secondName(dir_ / "victim.c")},
      {"a second name of a file elsewhere", secondName(keys)},
      {"a second name of the file copied", secondName(source)},
      {"a named pipe", test_support::MakeFifo},
      {"a socket", test_support::MakeSocket},
  };
  for (const auto& [writerName, write] : writers) {
    for (const auto& [what, make] : shapes) {
      SCOPED_TRACE(writerName + ", " + what);
      fs::remove_all(dir_.Path());
      fs::create_directories(dir_.Path());
      WriteFile(source, "copied");
      WriteFile(dir_ / "victim.c", "mine");
      WriteFile(keys, "key");
      fs::permissions(keys, fs::perms(0600));
      fs::create_symlink("victim.c", dir_ / "chain");
      test_support::MakeFifo(dir_ / "pipe");
      make(dir_ / "name");
      const std::vector<std::string> before = Contents(dir_.Path());
      platform::TakeReplacedNames();

      ASSERT_TRUE(write(dir_ / "name"));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "name")));
      EXPECT_EQ(fs::hard_link_count(dir_ / "name"), 1u);
      EXPECT_EQ(ReadFile(dir_ / "name"), writerName == "CopyFile" ? "copied" : "new");
      EXPECT_EQ(platform::TakeReplacedNames(), std::vector<std::string>{dir_ / "name"});
      EXPECT_EQ(ReadFile(source), "copied");
      EXPECT_EQ(ReadFile(dir_ / "victim.c"), "mine");
      EXPECT_EQ(ReadFile(keys), "key");
      EXPECT_EQ(ModeOf(keys), 0600u);
      EXPECT_EQ(fs::read_symlink(dir_ / "chain"), "victim.c");
      EXPECT_EQ(Contents(dir_ / "home"), std::vector<std::string>{".ssh"});
      EXPECT_EQ(Contents(dir_.Path()), before);
    }
  }

  // A rewrite of the user's own file replaces a link as well, but refuses a
  // pipe or socket, whose bytes are not a file's.
  fs::remove(dir_ / "name");
  fs::create_symlink("victim.c", dir_ / "name");
  ASSERT_TRUE(platform::RewriteFile(dir_ / "name", "new"));
  EXPECT_EQ(ReadFile(dir_ / "victim.c"), "mine");
  EXPECT_EQ(platform::TakeReplacedNames(), std::vector<std::string>{dir_ / "name"});
  test_support::MakeSocket(dir_ / "socket");
  for (const std::string& special : {dir_ / "pipe", dir_ / "socket"}) {
    EXPECT_FALSE(platform::RewriteFile(special, "new")) << special;
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(special))) << special;
  }

  // A copy that must not replace anything refuses a link as any other entry.
  fs::remove(dir_ / "name");
  fs::create_symlink("victim.c", dir_ / "name");
  EXPECT_EQ(platform::CopyFile(source, dir_ / "name", true), EEXIST);
  EXPECT_EQ(fs::read_symlink(dir_ / "name"), "victim.c");
  EXPECT_EQ(ReadFile(dir_ / "victim.c"), "mine");

  // Where the folder takes no new file, a link or second name cannot be
  // replaced, and the file it stands for is not written instead.
  if (!test_support::RunsAsSuperuser()) GTEST_SKIP() << "needs to act as another user";
  const std::string locked = dir_ / "locked";
  fs::create_directories(locked);
  fs::permissions(dir_ / "victim.c", fs::perms(0666));
  fs::create_symlink("../victim.c", locked + "/link");
  fs::create_hard_link(dir_ / "victim.c", locked + "/second");
  fs::permissions(locked, fs::perms(0755));
  auto writeAsAnotherUser = [&] {
    if (!test_support::BecomeUnprivileged()) std::_Exit(2);
    bool refused = true;
    for (const std::string& name : {locked + "/link", locked + "/second"}) {
      refused =
          refused && !ReplaceFile(name, "new") && platform::CopyFile(source, name, false) != 0;
    }
    std::_Exit(refused ? 0 : 1);
  };
  EXPECT_EXIT(writeAsAnotherUser(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFile(dir_ / "victim.c"), "mine");
  EXPECT_EQ(fs::read_symlink(locked + "/link"), "../victim.c");
  EXPECT_EQ(fs::hard_link_count(dir_ / "victim.c"), 2u);
}

// A file too large to hold is written as its pieces come: beside the target,
// or, where the target is written itself (a file with a second name), once
// they are gathered. A piece that cannot be had leaves the target as it was.
TEST_F(FileWritingTest, AFileWrittenInPiecesIsWholeOrNotWrittenAtAll) {
  struct Case {
    const char* what;
    bool secondName;
    bool lastPieceFails;
  };
  for (const Case& c :
       {Case{"one name", false, false}, Case{"a second name", true, false},
        Case{"one name, failing", false, true}, Case{"a second name, failing", true, true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_.Path());
    WriteFile(file_, "old");
    if (c.secondName) fs::create_hard_link(file_, dir_ / "second.c");
    const std::string big(3 << 20, 'b');
    const platform::ContentPieces pieces = [&](const auto& write) {
      return write("first ") && write(big) && !c.lastPieceFails && write(" last");
    };

    EXPECT_EQ(platform::ReplaceFileInPieces(file_, pieces), !c.lastPieceFails);

    const std::string expected = c.lastPieceFails ? "old" : "first " + big + " last";
    EXPECT_EQ(ReadFile(file_), expected);
    // The report is the program's own: a second name keeps the other file.
    if (c.secondName) {
      EXPECT_EQ(ReadFile(dir_ / "second.c"), "old");
    }
    EXPECT_EQ(Contents(dir_.Path()).size(), c.secondName ? 2u : 1u);
  }
}

}  // namespace
