#pragma once
// A self-drawn push button in one of fourteen looks, with an optional picture beside, above,
// below or behind its caption, a hover look, a pressed look, a disabled look and an optional
// check-box behaviour. Every look is painted pixel by pixel into the button's own image,
// which its paint event shows.
//
// It clicks on a left press released over it (a double-click clicks once), on the release of
// Space pressed on it, and on its access key (the character after the first single "&").
// Enter and Escape mean nothing to it: it is never a dialog's default or cancel button.
// Colours are 0x00BBGGRR; system colours are resolved when the colours are computed.

#include <QAbstractButton>
#include <QImage>
#include <QString>

#include "core/Colors.h"

namespace tn {

class chameleonButton final : public QAbstractButton {
  Q_OBJECT

 public:
  enum ChameleonButtonType : int {
    DarkFrameBevel = 1,    // bevel inside a dark frame
    ClassicBevel = 2,      // the classic raised bevel
    ShadedFace = 3,        // shaded top to bottom, coloured lines when hovered or focused
    RoundedFrame = 4,      // rounded frame on a light face
    OffsetFrames = 5,      // two frames one pixel apart
    ShiftedBevel = 6,      // bevel in shifted colours
    FlatRing = 7,          // one flat ring
    HoverRing = 8,         // one ring, only while hovered
    FlatHover = 9,         // flat, filled and framed while hovered
    PictureOnly = 10,      // the picture, no caption
    Transparent = 11,      // shows its container's pixels under it
    HoverDoubleBevel = 12, // the classic bevel, only while hovered
    Oval = 13,             // an oval window
    HighlightShaded = 14,  // shaded down from its highlight colour
  };

  enum ChameleonColorScheme : int {
    SystemColors = 1,      // also any other value
    OwnColors = 2,         // BackColor, BackOver, ForeColor, ForeOver
    FixedGreys = 3,
    ContainerColors = 4,   // the parent's background and text colours
  };

  enum ChameleonPicturePosition : int {
    PictureLeft = 0,
    PictureRight = 1,
    PictureAbove = 2,
    PictureBelow = 3,
    PictureBehind = 4,  // centred, the caption drawn over it
  };

  enum ChameleonEffect : int {
    NoEffect = 0,
    Raised = 1,   // a darker copy down-right, a lighter one up-left
    Sunken = 2,   // the same, lighter and darker exchanged
    Shadow = 3,   // the darker copy only (any value above 2 too)
  };

  explicit chameleonButton(QWidget *parent = nullptr);
  ~chameleonButton() override;

  // The look (ChameleonButtonType); other values draw the face colour and the picture only.
  int ButtonType() const { return type_; }
  void setButtonType(int type);
  int ColorScheme() const { return scheme_; }
  void setColorScheme(int scheme);

  // The caption; "&" marks the access key, "&&" shows one ampersand. Use this, not setText.
  QString Caption() const { return text(); }
  void setCaption(const QString &caption);
  // The access key of a caption: the character after its first single "&", in lower case, or
  // an empty text when there is none.
  static QString AccessKey(const QString &caption);

  // Face and text colours of scheme OwnColors; the Over ones are used while hovered.
  OleColor BackColor() const { return backColor_; }
  void setBackColor(OleColor colour);
  OleColor BackOver() const { return backOver_; }
  void setBackOver(OleColor colour);
  OleColor ForeColor() const { return foreColor_; }
  void setForeColor(OleColor colour);
  OleColor ForeOver() const { return foreOver_; }
  void setForeOver(OleColor colour);
  // Picture pixels of this colour are transparent while UseMaskColor is set.
  OleColor MaskColor() const { return maskColor_; }
  void setMaskColor(OleColor colour);
  bool UseMaskColor() const { return useMask_; }
  void setUseMaskColor(bool on);

  // The picture, and the one shown while hovered or pressed (drawn at the first one's size).
  QImage PictureNormal() const { return pictureNormal_; }
  void setPictureNormal(const QImage &picture);
  QImage PictureOver() const { return pictureOver_; }
  void setPictureOver(const QImage &picture);
  int PicturePosition() const { return picturePosition_; }
  void setPicturePosition(int position);
  bool UseGreyscale() const { return useGrey_; }
  void setUseGreyscale(bool on);
  // ChameleonEffect, on the caption and the picture.
  int SpecialEffect() const { return effect_; }
  void setSpecialEffect(int effect);

  bool ShowFocusRect() const { return showFocus_; }
  void setShowFocusRect(bool on);
  // Halves the shifts of every derived colour.
  bool SoftBevel() const { return softBevel_; }
  void setSoftBevel(bool on);
  // The hand pointer over the button, or the arrow.
  bool HandPointer() const { return handPointer_; }
  void setHandPointer(bool on);
  // A button that stays pressed while Value is set; each click flips Value.
  bool CheckBoxBehaviour() const { return checkBox_; }
  void setCheckBoxBehaviour(bool on);
  bool Value() const { return value_; }
  void setValue(bool on);
  // Whether the window shows this button as its default one (types 2, 3 and 14 mark it).
  bool DisplayAsDefault() const { return displayAsDefault_; }
  void setDisplayAsDefault(bool on);

  static QString Version() { return QStringLiteral("2.0.6 B"); }
  // No drawing until Refresh: set many properties, then draw once.
  void DisableRefresh();
  void Refresh();

  // What the button shows, and where it drew.
  const QImage &surface() const { return surface_; }
  int lastDrawnState() const { return lastState_; }  // 0 normal, 2 pressed
  bool isHovered() const { return hover_; }
  QRect textRect() const { return textRect_; }
  QRect pictureRect() const { return QRect(picX_, picY_, picW_, picH_); }

  QSize sizeHint() const override;

 signals:
  // The pointer came over the button with no button held, or left it.
  void MouseOver();
  void MouseOut();

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void changeEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  bool hitButton(const QPoint &pos) const override;

 private:
  struct Slots {
    OleColor face = 0, light = 0, highlight = 0, shadow = 0, dark = 0, text = 0, textHover = 0,
             selFrame = 0, selFill = 0, mask = 0, gradient = 0;
  };

  // Colours, geometry and drawing (ButtonFaces.cpp).
  void ComputeColors();
  OleColor Sh(OleColor colour, int amount) const;
  OleColor Shp(OleColor colour, int amount) const;
  void Resized();
  void MeasurePicture();
  void LayoutCaption();
  void PlacePicture();
  void CaptureBackground();
  void Redraw(int state, bool force);
  void NormalFace();
  void PressedFace();
  void DisabledFace();
  void DrawCaption(int style);
  void CaptionAt(const QRect &r, OleColor colour);
  void CaptionEffect(const QRect &r);
  void CaptionBox();
  void BoldDefaultCaption(int style);
  void DrawPicture(int pictureState);
  void PictureEffect(int offset, const QImage &picture);
  void Picture(int x, int y, const QImage &picture, bool grey = false, bool blend = false);
  void Silhouette(int x, int y, const QImage &picture, OleColor colour, bool darkOnly = false);
  void DrawFocusRectangle();
  void Gradient(bool fromHighlight);
  void RoundFrame();
  void HighlightFrame();
  void DarkFrameFace(int style, OleColor topLeft, OleColor bottomRight, bool focusMark);
  void SixLines(OleColor c1, OleColor c2, OleColor c3, OleColor c4, OleColor c5);
  void Corners4(OleColor colour);
  QFont captionFont() const;

  void setColour(OleColor &field, OleColor colour);

  // Input.
  void RunClick();
  void ShowNow();
  bool pointerOver(const QPoint &pos) const;

  int type_ = ClassicBevel;
  int scheme_ = SystemColors;
  int picturePosition_ = PictureLeft;
  int effect_ = NoEffect;
  int W_ = 0, H_ = 0;
  OleColor backColor_ = 0, backOver_ = 0, foreColor_ = 0, foreOver_ = 0, maskColor_ = 0xC0C0C0;
  bool useMask_ = true, useGrey_ = false, handPointer_ = false, softBevel_ = false;
  bool showFocus_ = true, checkBox_ = false, value_ = false, displayAsDefault_ = false;
  QImage pictureNormal_, pictureOver_;
  QImage surface_;
  QImage background_;  // the container's pixels under a transparent button
  Slots c_;

  QRect focusRect_, textRect_, pressedTextRect_;
  int textW_ = 0, textH_ = 0;
  int picX_ = 0, picY_ = 0, picW_ = 0, picH_ = 0;

  int lastButton_ = 0;       // 1 left, 2 right, 4 middle
  int lastKey_ = 0;          // the Qt key of the last key press
  bool focus_ = false, ready_ = true, hover_ = false, capturing_ = false;
  bool watchingLeave_ = false;  // a MouseOut is due when the pointer leaves
  bool afterDoubleClick_ = false;
  bool boldCaption_ = false;
  int lastState_ = 0;
  int drawingState_ = 0;
  QString lastCaption_;
  int lastStyle_ = 0;
};

}  // namespace tn
