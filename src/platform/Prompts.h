#pragma once
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tn {

// Message box buttons, icons and answers, with the values the program's windows were
// written against.
namespace mb {
enum Buttons : int { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum Icon : int { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}  // namespace mb

inline const QString kAppTitle = QStringLiteral("Tavrin Norvane");

// Every message box and input box of the program goes through one Prompts object, so that
// tests can script the answers.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // style = buttons + icon. Returns an mb::Answer.
  virtual int message(QWidget *owner, const QString &text, int style, const QString &title) = 0;
  // nullopt when the user cancels.
  virtual std::optional<QString> input(QWidget *owner, const QString &prompt, const QString &title,
                                       const QString &initial) = 0;
};

// The current implementation; by default the real dialogs.
Prompts &prompts();
// Replaces it (tests); null restores the real dialogs. Returns the previous one.
std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> p);

// Shorthands with the program's title.
int MsgBox(const QString &text, int style = mb::OkOnly, const QString &title = kAppTitle,
           QWidget *owner = nullptr);
std::optional<QString> InputBox(const QString &prompt, const QString &title = kAppTitle,
                                const QString &initial = {}, QWidget *owner = nullptr);

}  // namespace tn
