/*
 * Tests SharedUserFile, whose Remember() records the file as it is found and whose
 * ChangedElsewhere() then compares the file as it is now with that record. The first test shows
 * that only other bytes, or a change in whether a plain file is there, count as a change; a
 * rewrite with the same bytes or a new modification time does not. The second test shows how
 * FreeNameBeside() numbers a name beside the file, and that MoveTo() changes the path that later
 * checks look at.
 */
#include "shared_user_file.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <functional>
#include <string>

#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace {

namespace fs = boost::filesystem;
using test_support::WriteFile;

// What happens to the file after the window read it, and whether that is a
// change made elsewhere.
TEST(SharedUserFileTest, OnlyOtherBytesOrAnotherPresenceCountAsAChangeElsewhere) {
  test_support::TempDir temp;
  const std::string path = temp / "Varnock.xml";
  // Each case starts again from a file holding "<a/>", so every happen() is measured against the
  // same remembered state.
  const struct {
    const char* what;
    std::function<void()> happen;
    bool changed;
  } cases[] = {
      {"nothing", [] {}, false},
      {"the same bytes written again", [&] { WriteFile(path, "<a/>"); }, false},
      {"only a new time", [&] { fs::last_write_time(path, 1000000000); }, false},
      {"other bytes", [&] { WriteFile(path, "<b/>"); }, true},
      {"removed", [&] { fs::remove(path); }, true},
      {"a folder in its place",
       [&] {
         fs::remove(path);
         fs::create_directory(path);
       },
       true},
  };
  for (const auto& each : cases) {
    // remove_all rather than remove, because the last case leaves a folder at this path.
    fs::remove_all(path);
    WriteFile(path, "<a/>");
    SharedUserFile file(path);
    file.Remember();
    each.happen();
    EXPECT_EQ(file.ChangedElsewhere(), each.changed) << each.what;
  }

  fs::remove_all(path);
  // Remembering a file that is not there records its absence, so a file written there later counts
  // as a change.
  SharedUserFile missing(path);
  missing.Remember();
  WriteFile(path, "<a/>");
  EXPECT_TRUE(missing.ChangedElsewhere()) << "made where there was none";
}

// A name beside the file that holds anything, a dangling link included, is
// never taken for a kept copy.
TEST(SharedUserFileTest, AKeptCopyGoesToTheFirstFreeNameBeside) {
  test_support::TempDir temp;
  SharedUserFile file(temp / "Varnock-Substitutions.xml");
  EXPECT_EQ(file.FreeNameBeside(), temp / "Varnock-Substitutions (2).xml");
  WriteFile(temp / "Varnock-Substitutions (2).xml", "kept before");
  // A dangling link still takes its name, so the expected free name moves on from (3) to (4).
  fs::create_symlink(temp / "nowhere", temp / "Varnock-Substitutions (3).xml");
  EXPECT_EQ(file.FreeNameBeside(), temp / "Varnock-Substitutions (4).xml");

  file.MoveTo(file.FreeNameBeside());
  EXPECT_EQ(file.Path(), temp / "Varnock-Substitutions (4).xml");
  EXPECT_FALSE(file.ChangedElsewhere()) << "the new place is taken as found: empty";
}

}  // namespace
