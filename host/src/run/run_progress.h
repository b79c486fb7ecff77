#pragma once

/// How far long work of a run has come (the tree copy, the pass over the
/// files), for the program around it to show.
class RunProgress {
 public:
  virtual ~RunProgress() = default;

  /// The work takes `steps` steps from now on, none taken yet.
  virtual void SetRange(int steps) = 0;
  /// One more step is taken.
  virtual void Step() = 0;
};
