/*
 * Provides the program's message and input prompts through one replaceable Prompts object. MsgBox
 * and InputBox forward to whatever prompts() returns, which is a Qt-dialog implementation until
 * setPrompts installs another. setPrompts hands back the previous object, and a null argument
 * restores the dialog one.
 */
#include "platform/Prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace tn {
namespace {

class DialogPrompts final : public Prompts {
 public:
  int message(QWidget *owner, const QString &text, int style, const QString &title) override {
    // Without an owner, the active window parents the box; PlainText keeps markup in the text from
    // being rendered.
    QMessageBox box(owner ? owner : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    // The style packs the icon in its high nibble and the button set in its low nibble.
    switch (style & 0xF0) {
      case mb::Critical: box.setIcon(QMessageBox::Critical); break;
      case mb::Question: box.setIcon(QMessageBox::Question); break;
      case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
      case mb::Information: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    struct B { int answer; const char *text; QMessageBox::ButtonRole role; };
    static const B ok{mb::Ok, "OK", QMessageBox::AcceptRole};
    static const B cancel{mb::Cancel, "Annuler", QMessageBox::RejectRole};
    static const B yes{mb::Yes, "&Oui", QMessageBox::YesRole};
    static const B no{mb::No, "&Non", QMessageBox::NoRole};
    static const B abort{mb::Abort, "&Abandonner", QMessageBox::RejectRole};
    static const B retry{mb::Retry, "&Réessayer", QMessageBox::AcceptRole};
    static const B ignore{mb::Ignore, "&Ignorer", QMessageBox::AcceptRole};
    std::vector<B> set;
    switch (style & 0x0F) {
      case mb::OkCancel: set = {ok, cancel}; break;
      case mb::AbortRetryIgnore: set = {abort, retry, ignore}; break;
      case mb::YesNoCancel: set = {yes, no, cancel}; break;
      case mb::YesNo: set = {yes, no}; break;
      case mb::RetryCancel: set = {retry, cancel}; break;
      default: set = {ok}; break;
    }
    std::vector<std::pair<QAbstractButton *, int>> buttons;
    for (const B &b : set) buttons.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.answer);
    // The first button of the set is the default, for example Oui for YesNoCancel.
    box.setDefaultButton(static_cast<QPushButton *>(buttons.front().first));
    box.exec();
    // A click maps back to its answer through the pairs built above.
    for (const auto &[button, answer] : buttons)
      if (box.clickedButton() == button) return answer;
    // Closed by its close box: the cancelling answer.
    const int s = style & 0x0F;
    if (s == mb::YesNo) return mb::No;
    if (s == mb::OkOnly) return mb::Ok;
    return mb::Cancel;
  }

  std::optional<QString> input(QWidget *owner, const QString &prompt, const QString &title,
                               const QString &initial) override {
    bool ok = false;
    QString text = QInputDialog::getText(owner ? owner : QApplication::activeWindow(), title, prompt,
                                         QLineEdit::Normal, initial, &ok);
    // A cancelled dialog gives nullopt; an accepted empty field gives an empty string.
    if (!ok) return std::nullopt;
    return text;
  }
};

// Created on first use; setPrompts swaps the object it holds.
std::unique_ptr<Prompts> &current() {
  static std::unique_ptr<Prompts> p = std::make_unique<DialogPrompts>();
  return p;
}

}  // namespace

Prompts &prompts() { return *current(); }

std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> p) {
  if (!p) p = std::make_unique<DialogPrompts>();
  std::swap(current(), p);
  // p now holds the previous object, which the caller takes over.
  return p;
}

int MsgBox(const QString &text, int style, const QString &title, QWidget *owner) {
  return prompts().message(owner, text, style, title);
}

std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &initial,
                                QWidget *owner) {
  return prompts().input(owner, prompt, title, initial);
}

}  // namespace tn
