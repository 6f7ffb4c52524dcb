#pragma once
// The small widgets of the designers' tool areas: underlined command links, the round
// information links and the icons drawn beside them.

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tn {

// The tool areas' font ("MS Sans Serif" 8.25 or its stand-in), regular or bold.
QFont ToolFont(bool bold = false);

enum class ToolIcon {
  Template, Save, Colour, TextColour, CutMarks,
  Blur, Grey, Relief, Sharpen, Soften, Negative, Restore,
};
QPixmap ToolIconPixmap(ToolIcon icon);

// An underlined text that runs a command when clicked; no reaction while disabled. Without
// a caption it is the round "i" link that explains something in a message box.
class ToolLink final : public QWidget {
  Q_OBJECT
 public:
  explicit ToolLink(const QString &caption = {}, QWidget *parent = nullptr);
  QString caption() const { return caption_; }
  QSize sizeHint() const override;
  // Runs it as a click would (nothing when disabled).
  void click();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void changeEvent(QEvent *) override;

 private:
  QString caption_;
};

// The small picture beside a tool link: a click on it is a click on the link.
class ToolLinkIcon final : public QLabel {
  Q_OBJECT
 public:
  ToolLinkIcon(ToolLink *link, ToolIcon icon, QWidget *parent = nullptr);
  ToolLink *link() const { return link_; }

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  ToolLink *link_;
};

// A frame around a group of tool controls, its caption set in its top line; disabling it
// disables what it holds.
class ToolFrame final : public QWidget {
  Q_OBJECT
 public:
  explicit ToolFrame(const QString &caption = {}, QWidget *parent = nullptr);
  QString caption() const { return caption_; }
  // The caption in the middle of the top line rather than at its left.
  void setCaptionCentred(bool centred) {
    centred_ = centred;
    update();
  }

 protected:
  void paintEvent(QPaintEvent *) override;

 private:
  QString caption_;
  bool centred_ = false;
};

}  // namespace tn
