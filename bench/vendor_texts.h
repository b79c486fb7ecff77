#pragma once

#include <functional>
#include <string>

/// One file of a generated tree: its path below the tree's root, and its
/// text.
struct VendorFile {
  std::string path;
  std::string text;
};

/// Hands `take` every file of a tree shaped like a vendor's device pack and
/// frameworks, of about `megabytes` MB: one large device header, register
/// headers with a block comment on nearly every line, headers of inline
/// register functions, library sources of which some hold a data table on
/// one line of 16 to 64 KB, and many small driver files, a few of whose
/// lines use the AVR library. Every fifth file ends its lines with CR LF.
/// The same size always gives the same tree.
void VendorTree(size_t megabytes, const std::function<void(const VendorFile&)>& take);
