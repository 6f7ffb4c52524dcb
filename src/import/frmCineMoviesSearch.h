#pragma once
// A web browser on the partner's film pages: the user searches the site with its own pages,
// and the film page on display is imported with its poster.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTimer;
class QWebEngineView;

namespace tn {

class chameleonButton;

// The setting "PartnerPagesServer": the partner film-page site as host or host:port.
QString PartnerPagesServer();

class frmCineMoviesSearch : public QDialog {
  Q_OBJECT
 public:
  explicit frmCineMoviesSearch(QWidget *owner = nullptr);

  chameleonButton *cmdNewSearch = nullptr, *cmdNewFilms = nullptr, *cmdPrev = nullptr, *cmdNext = nullptr,
                  *cmdImportMovie = nullptr;
  QWebEngineView *WB = nullptr;
  QLabel *lblInfo = nullptr, *ImgFleche = nullptr, *LabelPB = nullptr;
  QGroupBox *FramePB = nullptr;
  QProgressBar *PB = nullptr;

  QString siteRoot() const { return root_; }
  // The key of the film the import wrote; empty until then.
  QString importedKey() const { return imported_; }
  // The import of the page on display.
  void importMovie();
  void progress(qint64 value, qint64 maximum);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void navigate(const QString &path);
  QString bodyHtml();
  QString root_;
  QString imported_;
  int hintWidth_ = 0;  // the hint's width on two lines
};

// Opens the window modally over the main window; after an import, refreshes the main list
// and opens the film's sheet.
void ShowCineMoviesSearch(QWidget *owner);

}  // namespace tn
