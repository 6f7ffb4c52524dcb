#pragma once
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tn {

class ImageList;
class ExplorerBar;
class ExplorerBarGroup;

enum class ExplorerItemKind {
  Link = 0,     // a clickable command
  Text = 1,     // plain text, not clickable
  Control = 2,  // a placeholder that hosts a widget
};

enum class ExplorerBarState { Collapsed = 0, Expanded = 1 };

// One item of a bar. Owned by its bar.
class ExplorerBarItem final : public QWidget {
  Q_OBJECT
 public:
  QString key() const { return key_; }
  QString text() const { return text_; }
  ExplorerItemKind kind() const { return kind_; }
  int iconNumber() const { return icon_; }

  void setBold(bool bold);
  bool bold() const { return bold_; }

  // The widget a Control item hosts; the item takes it as its child.
  void setControl(QWidget *control);
  QWidget *control() const { return control_; }

  QSize sizeHint() const override;

  // Runs the item as a click would (Link items only).
  void click();

 protected:
  void paintEvent(QPaintEvent *) override;
  void enterEvent(QEnterEvent *) override;
  void leaveEvent(QEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void keyPressEvent(QKeyEvent *) override;

 private:
  friend class ExplorerBarGroup;
  ExplorerBarItem(ExplorerBarGroup *group, const QString &key, const QString &text, int icon,
                  ExplorerItemKind kind);
  QFont textFont() const;

  ExplorerBarGroup *group_;
  QString key_;
  QString text_;
  int icon_;
  ExplorerItemKind kind_;
  bool bold_ = false;
  bool hover_ = false;
  bool pressed_ = false;
  QPointer<QWidget> control_;
};

// One collapsible bar: a title and a list of items.
class ExplorerBarGroup final : public QWidget {
  Q_OBJECT
 public:
  QString key() const { return key_; }
  QString title() const { return title_; }

  void setTitleIcon(int number);
  int titleIcon() const { return titleIcon_; }
  // The emphasised look (dark title, light body).
  void setSpecialStyle(bool on);
  bool specialStyle() const { return special_; }
  void setState(ExplorerBarState state);
  ExplorerBarState state() const { return expanded_ ? ExplorerBarState::Expanded : ExplorerBarState::Collapsed; }

  // Items: added at the end; positions count from 0.
  ExplorerBarItem *addItem(const QString &key, const QString &text, int icon = 0,
                           ExplorerItemKind kind = ExplorerItemKind::Link);
  int itemCount() const { return static_cast<int>(items_.size()); }
  ExplorerBarItem *item(int position) const;
  ExplorerBarItem *item(const QString &key) const;
  void removeItem(int position);
  void clearItems();

  ExplorerBar *explorerBar() const { return bar_; }

  // What the title's access key does: opens the bar and gives its first command the focus.
  void accessKeyPressed();

  // The title strip's height in pixels.
  static int titleHeight();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *) override;
  void mouseReleaseEvent(QMouseEvent *) override;
  void mouseMoveEvent(QMouseEvent *) override;
  void leaveEvent(QEvent *) override;
  void keyPressEvent(QKeyEvent *) override;
  bool event(QEvent *) override;

 private:
  friend class ExplorerBar;
  friend class ExplorerBarItem;
  ExplorerBarGroup(ExplorerBar *bar, const QString &key, const QString &title);
  QRect titleRect() const;
  void emitClicked(ExplorerBarItem *item);

  ExplorerBar *bar_;
  QString key_;
  QString title_;
  int titleIcon_ = 0;
  bool special_ = false;
  bool expanded_ = true;
  bool titleHover_ = false;
  QWidget *body_;
  QVBoxLayout *bodyLayout_;
  std::vector<ExplorerBarItem *> items_;
};

// A column of collapsible bars of commands, in a vertical scroll area.
class ExplorerBar final : public QScrollArea {
  Q_OBJECT
 public:
  explicit ExplorerBar(QWidget *parent = nullptr);
  ~ExplorerBar() override;

  // Switches repainting off while the bars are rebuilt, and on again.
  void setRedraw(bool on);
  bool redraw() const { return redraw_; }

  // Icons by number: items take theirs from one list, bar titles from another.
  void setItemImages(const ImageList *images);
  void setTitleImages(const ImageList *images);
  const ImageList *itemImages() const { return itemImages_; }
  const ImageList *titleImages() const { return titleImages_; }

  ExplorerBarGroup *addBar(const QString &key, const QString &title);
  ExplorerBarGroup *bar(const QString &key) const;
  ExplorerBarGroup *bar(int position) const;
  int barCount() const { return static_cast<int>(bars_.size()); }

 signals:
  // A Link item was clicked (or activated from the keyboard).
  void itemClicked(const QString &key);

 private:
  friend class ExplorerBarGroup;
  QWidget *canvas_;
  QVBoxLayout *column_;
  std::vector<ExplorerBarGroup *> bars_;
  const ImageList *itemImages_ = nullptr;
  const ImageList *titleImages_ = nullptr;
  bool redraw_ = true;
};

}  // namespace tn
