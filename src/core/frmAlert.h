#pragma once
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace tn {

// The notice that slides up out of the main window's lower right corner, waits five seconds
// and slides back down. There is one: its members are set before Show and read when it
// loads or is clicked; its unload empties them all but OpenModal.
class frmAlert final : public QWidget {
  Q_OBJECT
 public:
  // Public members, in the order the program sets them.
  static inline QString AlertText;         // the message (bold)
  static inline QString AlertLinkText;     // the link's caption; empty shows no link
  static inline QPointer<QWidget> FormToLoad;  // shown by a click when UrlToLoad is empty
  static inline QString UrlToLoad;         // opened by a click
  static inline QPointer<QWidget> FormToShow;  // owner given to FormToLoad
  static inline std::int16_t OpenModal = 0;    // 1: FormToLoad is shown modally
  static inline bool ExitSoftware = false;     // end the program after opening UrlToLoad
  static inline QString ExitSoftwareText;      // Yes/No question asked first, when ExitSoftware

  // Loads the notice against `mainWindow`'s lower right corner and shows it, not modal. When
  // it is already there, it is only shown: its texts and its slide go on as they were.
  static frmAlert *Show(QWidget *mainWindow);
  // The notice on screen (or hidden, finishing its slide), null when unloaded.
  static frmAlert *current();

  // 2280 x 1740 twips.
  static constexpr int kWidthTwips = 2280, kHeightTwips = 1740;
  static constexpr int kStepTwips = 100;

  QLabel *AlertMsg = nullptr;
  QLabel *AlertLink = nullptr;
  QLabel *lblClose = nullptr;
  QTimer TimerShow;  // 10 ms, one slide step a tick
  QTimer TimerWait;  // 5000 ms at the top

  // Top edge in twips, and whether it is rising.
  int topTwips() const { return top_; }
  bool rising() const { return rising_; }

  void TimerShow_Timer();
  void TimerWait_Timer();
  void AlertMsg_Click();
  void lblClose_Click();
  void unload();

  // How the program ends when a notice asks it to (tests replace it).
  using ExitHook = std::function<void()>;
  static ExitHook setExitHook(ExitHook hook);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  explicit frmAlert(QWidget *mainWindow);
  int mainBottomTwips() const;
  void place();

  QPointer<QWidget> main_;
  QImage background_;
  int top_ = 0;
  int left_ = 0;
  bool rising_ = true;
  bool unloaded_ = false;
};

}  // namespace tn
