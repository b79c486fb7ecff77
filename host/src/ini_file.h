#pragma once

#include <string>
#include <vector>

#include "user_message.h"

/// The main dialog's settings, kept from one run to the next in
/// "Varnock.xml" (root "initializeVarnock"). Members are public and named
/// after the elements that store them; switches hold "true" or "false".
class IniFile {
 public:
  IniFile();
  virtual ~IniFile() = default;

  /// Reads the file; true when it was read to the end. False when it cannot
  /// be loaded; false, with the problem last in `problems`, when it is not a
  /// settings file or has another format version. An unknown element is a
  /// problem too, and the reading goes on. Values taken before a failure
  /// stay. The problems are appended in the order met, for the caller to
  /// show; none when `problems` is null.
  bool ReadSettings(const std::string& path, std::vector<UserMessage>* problems = nullptr);

  /// Writes every member to `path`; false (and no message) when the file
  /// cannot be written.
  bool WriteSettings(const std::string& path);

  /// True when every value equals that of `other`.
  bool SameValues(const IniFile& other) const;

  std::string fileVersion;
  std::string browsedDirectory;
  std::string externalConverter;
  std::string makeBackups;
  std::string useExtConverter;
  std::string useRegExpConverter;
  std::vector<std::string> regexpExtentions;
};
