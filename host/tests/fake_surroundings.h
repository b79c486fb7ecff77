#pragma once

// Stand-ins for everything a conversion run asks of the program around it,
// which record what the run said, asked and showed.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "extension_list.h"
#include "run_surroundings.h"

/// What became of one progress display: its caption, its range and the
/// steps taken since the range was set.
struct ProgressRecord {
  std::string caption;
  int range = -1;
  int steps = 0;
};

class FakeProgress : public RunProgress {
 public:
  explicit FakeProgress(ProgressRecord& record) : record_(record) {}
  void SetRange(int steps) override {
    record_.range = steps;
    record_.steps = 0;
  }
  void Step() override { ++record_.steps; }

 private:
  ProgressRecord& record_;
};

/// Records each message and question as "caption: text", and answers as
/// set: a copy into `copyInto`, or in place (with backups as `backups` says)
/// when it is empty; `goOn` to every question.
class FakeSurroundings : public RunSurroundings {
 public:
  using Strings = std::vector<std::string>;

  void Tell(const std::string& text, const std::string& caption) override {
    told.push_back(caption + ": " + text);
  }
  void Relay(const std::string& text, const std::string& caption) override {
    relayed.push_back(caption + ": " + text);
  }
  bool Ask(const std::string& text, const std::string& caption) override {
    asked.push_back(caption + ": " + text);
    return goOn;
  }
  bool ParseExtensionList(const std::string& text, Strings& patterns) override {
    return SplitExtensionList(text, patterns);
  }
  bool ChooseDestination(bool& operateOnCopy, std::string& destDir, bool& makeBackups) override {
    offered = destDir;
    operateOnCopy = !copyInto.empty();
    if (operateOnCopy) destDir = copyInto;
    makeBackups = backups;
    return true;
  }
  std::unique_ptr<RunProgress> OpenProgress(const std::string& caption) override {
    progress.push_back({caption});
    return std::make_unique<FakeProgress>(progress.back());
  }
  void ShowReport(const std::string& report) override { shown = report; }
  void KeepChoices(const ConversionSettings& settings) override { kept = settings; }

  std::string copyInto;
  bool backups = true;
  bool goOn = false;
  Strings told;
  Strings relayed;
  Strings asked;
  std::string offered;
  std::deque<ProgressRecord> progress;
  std::string shown;
  std::optional<ConversionSettings> kept;
};
