/*
 * Reads a rules file, asks about an older format, refuses a file with a problem, and only then
 * replaces the rules.
 */
#include "take_rules_file.h"

#include <utility>

#include "ui/message_box.h"

bool TakeRulesFile(ConfigFile& rules, const std::string& path) {
  RulesReading reading = rules.Read(path);
  if (const auto& question = reading.olderVersionQuestion) {
    if (ui::MessageBox(nullptr, question->text, question->caption, ui::Buttons::YesNo) !=
        ui::Answer::Yes) {
      return false;
    }
  }
  if (const auto& problem = reading.problem) {
    ui::MessageBox(nullptr, problem->text, problem->caption);
    return false;
  }
  // Read before the move on the next line, which empties `reading`.
  const bool rewrite = reading.olderVersionQuestion.has_value();
  rules.Take(std::move(reading));
  if (rewrite) rules.WriteRules(path);
  return true;
}
