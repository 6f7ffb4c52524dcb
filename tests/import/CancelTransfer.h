#pragma once
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tn::test {

// Runs `command` and, once the first transfer it starts shows its progress window, runs
// `meanwhile` (what the user tries while the transfer runs) and presses the progress window's
// cancel button. Returns the progress window's label ("" when none showed).
inline QString CancelFirstTransfer(QWidget &window, const std::function<void()> &meanwhile,
                                   const std::function<void()> &command) {
  QString label;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("TransferProgress"));
    if (!dialog || !dialog->isVisible() || !label.isEmpty()) return;
    label = dialog->labelText();
    meanwhile();
    dialog->findChild<QPushButton *>()->click();
  });
  poll.start(20);
  command();
  return label;
}

}  // namespace tn::test
