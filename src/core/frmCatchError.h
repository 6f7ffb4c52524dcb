#pragma once
#include <QDialog>
#include <QString>

#include "platform/Smtp.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tn {

// Where error reports are mailed: settings "SmtpServer", "SmtpPort", "SmtpMailbox",
// "SmtpUser" and "SmtpPassword" (the scrambled form), each with the program's own value
// when unset. The user is the mailbox unless set.
struct ErrorMailSettings {
  SmtpAccount account;  // the password already unscrambled
  QString mailbox;
};
ErrorMailSettings errorMailSettings();

// The error report dialog: the report's summary, and the report itself beside it once the
// user asks for it; the user may mail it to the maker.
class frmCatchError final : public QDialog {
  Q_OBJECT
 public:
  explicit frmCatchError(QWidget *owner = nullptr);

  // The report to show; set before the dialog is shown.
  QString OpenArgs;
  // How the mail goes out; tests shorten the timeouts and trust their own certificate.
  SmtpOptions mailOptions;

  // The report as it stands (the follow-up address appended, when the user gave one).
  const QString &reportText() const { return report_; }

  // -1 when the mail was sent, 0 on any failure.
  int SendErrorReport();

  void LinkShowReport_Click();
  void btClose_Click();
  void btSendReport_Click();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void Form_Load();
  void setReport(const QString &text);

  bool loaded_ = false;
  QString report_;
  QLabel *linkShowReport_ = nullptr;
  QPlainTextEdit *reportBox_ = nullptr;
};

}  // namespace tn
