#pragma once
#include <QString>

#include <memory>
#include <vector>

#include "core/CatchErrors.h"
#include "platform/Prompts.h"
#include "platform/Pump.h"

namespace tn::test {

// The temporary HOME of the running test (Documents, .config and .cache inside it).
QString home();

// The errors handed to CatchErrors during the running test (364 and 400 never reach it).
std::vector<CaughtError> &caughtErrors();

// The pump of the running test: instant; set onDoEvents to act during a yield.
InstantPump &testPump();

// A prompt shown during the test, and the scripted answers. A prompt with no answer
// scripted fails the test.
struct ShownPrompt {
  bool isInput = false;
  QString text;
  QString title;
  int style = 0;
  QString initial;
};

class ScriptedPrompts final : public Prompts {
 public:
  int message(QWidget *owner, const QString &text, int style, const QString &title) override;
  std::optional<QString> input(QWidget *owner, const QString &prompt, const QString &title,
                               const QString &initial) override;

  std::vector<ShownPrompt> shown;
  std::vector<int> answers;                       // for message boxes, in order
  std::vector<std::optional<QString>> inputs;     // for input boxes, in order
};

ScriptedPrompts &testPrompts();

}  // namespace tn::test
