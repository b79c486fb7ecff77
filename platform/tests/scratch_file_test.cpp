// A file without a name for text that grows too large to hold: it gives back
// what it took, takes nothing half, and leaves nothing in its folder.
#include "platform/scratch_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <string>

#include "platform/program.h"
#include "test_support/process.h"
#include "test_support/temp_dir.h"

namespace {

std::string ReadBack(const platform::ScratchFile& scratch, size_t* largestPiece = nullptr) {
  std::string bytes;
  EXPECT_TRUE(scratch.ReadBack([&](const std::string& piece) {
    if (largestPiece) *largestPiece = std::max(*largestPiece, piece.size());
    bytes += piece;
    return true;
  }));
  return bytes;
}

TEST(ScratchFileTest, GivesBackWhatItTookInPiecesAndLeavesNoName) {
  test_support::TempDir dir;
  platform::ScratchFile scratch(dir.Path());
  ASSERT_TRUE(scratch.IsOpen());
  EXPECT_TRUE(boost::filesystem::is_empty(dir.Path()));
  const std::string large(2500000, 'x');
  EXPECT_TRUE(scratch.Append("head "));
  EXPECT_TRUE(scratch.Append(large));
  EXPECT_TRUE(scratch.Append(""));
  EXPECT_TRUE(scratch.Append(" tail"));
  size_t largestPiece = 0;
  EXPECT_EQ(ReadBack(scratch, &largestPiece), "head " + large + " tail");
  EXPECT_EQ(largestPiece, 1u << 20);

  int pieces = 0;
  EXPECT_FALSE(scratch.ReadBack([&](const std::string&) { return ++pieces < 2; }));
  EXPECT_EQ(pieces, 2);
  EXPECT_TRUE(boost::filesystem::is_empty(dir.Path()));
}

// Past the file-size limit a write fails as on a full disk: the bytes that
// did not fit are not kept, and later ones that fit are.
TEST(ScratchFileTest, BytesThatDoNotFitAreNotTakenHalf) {
  test_support::TempDir dir;
  auto appendPastTheLimit = [&] {
    platform::PrepareFileWrites();
    test_support::LimitFileSize(100000);
    platform::ScratchFile scratch(dir.Path());
    const bool taken = scratch.Append(std::string(60000, 'a')) &&
                       !scratch.Append(std::string(60000, 'b')) && scratch.Append("c");
    std::_Exit(taken && ReadBack(scratch) == std::string(60000, 'a') + "c" ? 0 : 1);
  };
  EXPECT_EXIT(appendPastTheLimit(), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(boost::filesystem::is_empty(dir.Path()));
}

}  // namespace
