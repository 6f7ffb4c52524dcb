/*
 * Gives each test its own temporary HOME and scripted prompt, pump and error seams, all kept in
 * one function-local State. PerTestEnvironment fills that state in OnTestStart and tears it down
 * in OnTestEnd; the accessors read it in between, so testPump() and testPrompts() may only be
 * called while a test runs.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/UserActions.h"

namespace tn::test {
namespace {

struct State {
  std::unique_ptr<QTemporaryDir> home;
  std::vector<CaughtError> errors;
  InstantPump *pump = nullptr;
  ScriptedPrompts *prompts = nullptr;
};

State &state() {
  static State s;
  return s;
}

}  // namespace

// Empty between tests.
QString home() { return state().home ? state().home->path() : QString(); }
std::vector<CaughtError> &caughtErrors() { return state().errors; }
InstantPump &testPump() { return *state().pump; }
ScriptedPrompts &testPrompts() { return *state().prompts; }

int ScriptedPrompts::message(QWidget *, const QString &text, int style, const QString &title) {
  shown.push_back({false, text, title, style, {}});
  // Answers are used first in, first out; with none left the test fails and the box reads as
  // Cancel.
  if (answers.empty()) {
    ADD_FAILURE() << "Unexpected message box: " << text.toStdString();
    return mb::Cancel;
  }
  const int a = answers.front();
  answers.erase(answers.begin());
  return a;
}

std::optional<QString> ScriptedPrompts::input(QWidget *, const QString &prompt, const QString &title,
                                              const QString &initial) {
  shown.push_back({true, prompt, title, 0, initial});
  if (inputs.empty()) {
    ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
    return std::nullopt;
  }
  // An empty optional in inputs scripts a cancelled box.
  const bool cancelled = !inputs.front().has_value();
  const QString text = inputs.front().value_or(QString());
  inputs.erase(inputs.begin());
  if (cancelled) return std::nullopt;
  return text;
}

// Gives every test a fresh HOME and the scripted seams, and takes them down after it.
class PerTestEnvironment final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo &) override {
    State &s = state();
    s.home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tn-home-XXXXXX"));
    const QString h = s.home->path();
    // The XDG variables point inside the new HOME, and XDG_DOCUMENTS_DIR is unset so no value
    // inherited from the outer environment remains.
    for (const char *sub : {"/Documents", "/.config", "/.cache", "/.local/share"}) QDir().mkpath(h + QLatin1String(sub));
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/.local/share")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    s.errors.clear();
    auto pump = std::make_unique<InstantPump>();
    // The pump and prompts are moved into the platform seams; State keeps only raw pointers for
    // the accessors.
    s.pump = pump.get();
    setPump(std::move(pump));
    auto prompts = std::make_unique<ScriptedPrompts>();
    s.prompts = prompts.get();
    setPrompts(std::move(prompts));
    setErrorReporter([](const CaughtError &e) { state().errors.push_back(e); });
  }

  void OnTestEnd(const ::testing::TestInfo &) override {
    State &s = state();
    // Checks run before the seams are removed, so leftover answers fail the test that scripted
    // them.
    if (s.prompts && !s.prompts->answers.empty())
      ADD_FAILURE() << s.prompts->answers.size() << " scripted answer(s) never used";
    if (const int waiting = forgetModalAnswers()) ADD_FAILURE() << "no modal window came (" << waiting << " waiting)";
    setErrorReporter({});
    // The pointers are nulled along with the seams so the state never keeps a pointer to a removed
    // seam; resetting home then deletes the temporary directory.
    setPrompts(nullptr);
    s.prompts = nullptr;
    setPump(nullptr);
    s.pump = nullptr;
    s.home.reset();
  }
};

::testing::TestEventListener *makePerTestEnvironment() { return new PerTestEnvironment; }

}  // namespace tn::test
