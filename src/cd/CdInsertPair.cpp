/*
 * Runs a film's front and back insert designers as one modal session. The constructor connects
 * each window's finished signal to closeBoth and the switch buttons to showBack and showFront.
 * load must succeed before exec, which shows the front and blocks in loop_ until closeBoth quits
 * it. closing_, shared by swap and closeBoth, turns later signals into no-ops once closing starts.
 */
#include "cd/CdInsertPair.h"

#include <QAbstractButton>

#include "cd/CdInserts.h"
#include "design/CoverDesigner.h"

namespace tn {

CdInsertPair::CdInsertPair(QWidget *owner, const QString &idmc, const QString &captionSource)
    : front_(std::make_unique<CoverDesigner>(CdFrontRecord(), owner)),
      back_(std::make_unique<CoverDesigner>(CdBackRecord(), owner)) {
  // Only the front gets the caption source.
  front_->IDMC = back_->IDMC = idmc;
  front_->captionSource = captionSource;
  for (CoverDesigner *d : {front_.get(), back_.get()}) {
    d->setWindowModality(Qt::ApplicationModal);
    connect(d, &QDialog::finished, this, &CdInsertPair::closeBoth);
  }
  // qobject_cast gives null when the tool is missing or is not a button, and then no switch is
  // connected.
  if (auto *b = qobject_cast<QAbstractButton *>(front_->tool(QStringLiteral("cmdBack"))))
    connect(b, &QAbstractButton::clicked, this, &CdInsertPair::showBack);
  if (auto *b = qobject_cast<QAbstractButton *>(back_->tool(QStringLiteral("cmdFront"))))
    connect(b, &QAbstractButton::clicked, this, &CdInsertPair::showFront);
  // The back's colour pickers offer the front's poster.
  back_->formatCommands().setPosterSource([this] {
    // The front is read at each call, so the back's pickers see its current poster. An empty tag
    // means the front has no poster element.
    const CoverElement *poster = front_->cover().find(front_->record().posterElement);
    return poster ? poster->tag : QString();
  });
}

CdInsertPair::~CdInsertPair() {
  // The windows go before the loop that served them.
  closing_ = true;
  back_.reset();
  front_.reset();
}

bool CdInsertPair::load() {
  if (front_->IDMC.isEmpty()) return false;
  front_->load();
  // The front's result is not checked; only the back's decides.
  return back_->load();
}

void CdInsertPair::exec() {
  // Resetting the flag lets a pair that was closed once be shown and closed again.
  closing_ = false;
  front_->show();
  loop_.exec(QEventLoop::DialogExec);
}

void CdInsertPair::swap(CoverDesigner &from, CoverDesigner &to) {
  if (closing_) return;
  from.hide();
  to.show();
  to.raise();
  to.activateWindow();
}

void CdInsertPair::showBack() { swap(*front_, *back_); }
void CdInsertPair::showFront() { swap(*back_, *front_); }

void CdInsertPair::closeBoth() {
  if (closing_) return;
  closing_ = true;
  front_->hide();
  back_->hide();
  loop_.quit();
}

bool OpenCdInserts(QWidget *owner, const QString &idmc, const QString &captionSource) {
  CdInsertPair pair(owner, idmc, captionSource);
  if (!pair.load()) return false;
  pair.exec();
  return true;
}

}  // namespace tn
