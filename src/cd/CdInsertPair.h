#pragma once
// The front and back inserts of one film as a pair: both windows are loaded together,
// exactly one of them shows at a time ("&Voir face arrière" / "&Voir face avant" switch),
// and closing either closes both. One event loop serves the pair, so its opener gets
// control back once, however often the user switched.

#include <QEventLoop>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace tn {

class CoverDesigner;

class CdInsertPair final : public QObject {
  Q_OBJECT
 public:
  CdInsertPair(QWidget *owner, const QString &idmc, const QString &captionSource);
  ~CdInsertPair() override;

  // Fills both inserts, the front first. False when the key is empty: nothing is to show.
  bool load();
  // Shows the front, modal, and returns once the pair has been closed.
  void exec();

  CoverDesigner &front() { return *front_; }
  CoverDesigner &back() { return *back_; }
  void showBack();
  void showFront();

 private:
  void swap(CoverDesigner &from, CoverDesigner &to);
  void closeBoth();

  std::unique_ptr<CoverDesigner> front_, back_;
  QEventLoop loop_;
  bool closing_ = false;
};

// Opens the pair for a film as OpenDesigner does: false, with nothing shown, for an empty key.
bool OpenCdInserts(QWidget *owner, const QString &idmc, const QString &captionSource);

}  // namespace tn
