#pragma once
// The text element editor: the text, font, size, bold, italic, colour and (for labels)
// alignment of one cover element, with a preview in the chosen font. "Valider" writes
// everything back into the element; the close box writes nothing.
//
// Calling protocol: set EditCaption and ControlType, then exec(); read the element after.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

#include "design/CoverEditRules.h"
#include "design/CoverElementRef.h"

class QCheckBox;
class QComboBox;
class QTextEdit;
class QPushButton;

namespace tn {

class ColorSwatch;

class frmTextEdit final : public QDialog {
  Q_OBJECT
 public:
  explicit frmTextEdit(QWidget *owner = nullptr);

  // The element edited, worked on directly.
  CoverElementRef EditCaption;
  // "Caption" (a label), "Rotate" (a rotated spine title) or anything else (a text box).
  QString ControlType = QStringLiteral("Caption");

  // Reads the element into the controls; exec() does it first.
  void load();
  int exec() override;
  // "Valider": writes back and closes.
  void validate();

  QTextEdit *textEdit() const { return textEdit_; }
  QComboBox *fontBox() const { return cmbPolice_; }
  QComboBox *sizeBox() const { return cmbSize_; }
  QComboBox *alignBox() const { return cmbAlign_; }
  QCheckBox *boldBox() const { return checkGras_; }
  QCheckBox *italicBox() const { return checkItal_; }
  ColorSwatch *swatch() const { return picForeColor_; }

 private:
  bool isLabelText() const;
  void preview();
  void alignPreview(int alignment);
  void chooseColour();

  QComboBox *cmbPolice_;
  QComboBox *cmbSize_;
  QCheckBox *checkGras_;
  QCheckBox *checkItal_;
  ColorSwatch *picForeColor_;
  QComboBox *cmbAlign_;
  QTextEdit *textEdit_;
  QPushButton *cmdValid_;
};

// The font list's names: each installed family once (without the foundry Qt adds when two
// share a name), the Windows faces the program maps, and `current`, in French order.
QStringList FontListNames(const QString &current);

// A font size typed by the user as a number (a comma or a point before the decimals);
// nullopt when it is not one or not a size a font can take.
std::optional<double> ParseFontSize(const QString &text);

// The text editor on a cover element as the designers' double-clicks open it: a rotated
// label as "Rotate", any other as "Caption". When the element is the rules' static text,
// its caption is then kept in the "StatText" setting, unless it is the default one.
void EditCoverText(QWidget *owner, CoverModel &model, const CoverEditRules &rules, const QString &element);

}  // namespace tn
