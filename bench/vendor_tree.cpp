// Writes the vendor-shaped tree of the shipped rules' tree benchmark (see
// vendor_texts.h). The same size always gives the same tree.
//
// Usage: bench_vendor_tree FOLDER [MEGABYTES]   (default 60)
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "vendor_texts.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: bench_vendor_tree FOLDER [MEGABYTES]\n";
    return 2;
  }
  const boost::filesystem::path root = argv[1];
  const size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 60;
  bool written = true;
  VendorTree(megabytes, [&root, &written](const VendorFile& file) {
    const boost::filesystem::path path = root / file.path;
    boost::filesystem::create_directories(path.parent_path());
    std::ofstream out(path.string(), std::ios::binary);
    out << file.text;
    written = written && static_cast<bool>(out);
  });
  if (!written) {
    std::cerr << "cannot write below " << root.string() << "\n";
    return 1;
  }
  return 0;
}
