#pragma once

#include <optional>
#include <string>
#include <vector>

#include "user_message.h"

struct RulesReading;

/// The substitution rules as three parallel lists (example, search
/// expression, replacement), read from and written to a rules file (root
/// "Varnock", format "1.1"; "1.0" files are still read and, with the user's
/// consent, rewritten as "1.1").
class ConfigFile {
 public:
  ConfigFile() = default;
  virtual ~ConfigFile() = default;

  /// Reads the rules file at `path` without taking its rules or asking
  /// anyone: what it found, for the caller to put its question, show its
  /// problem and take its rules (Take). `version` becomes the format version
  /// read.
  RulesReading Read(const std::string& path);

  /// Replaces the rules with those that `reading` found.
  void Take(RulesReading&& reading);

  /// Replaces the rules with those of a file that raises neither a question
  /// nor a problem; false, with the lists unchanged, for any other.
  bool ReadRules(const std::string& path);

  /// Writes every rule to `path` in format "1.1"; false (and no message) when
  /// the file cannot be written.
  bool WriteRules(const std::string& path);

  std::vector<std::string> inputs;
  std::vector<std::string> froms;
  std::vector<std::string> tos;
  int version = 11;
};

/// What reading a rules file found. A "1.0" file raises a question: its
/// rules are taken, and the file rewritten as "1.1", only once the user
/// agrees. A file that is missing, malformed, or of another format or
/// version has a problem, and its rules are not taken. The reader stops at
/// the first problem; a question met before it is put before the problem is
/// shown.
struct RulesReading {
  std::optional<UserMessage> olderVersionQuestion;
  std::optional<UserMessage> problem;
  std::vector<std::string> inputs;
  std::vector<std::string> froms;
  std::vector<std::string> tos;
};
