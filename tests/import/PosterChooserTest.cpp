// The chooser among a partner record's poster candidates, with real picture files.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "import/frmYoVideoSelectImage.h"
#include "support/TestEnvironment.h"
#include "support/UserActions.h"

namespace tn::test {
namespace {

// A real picture file of that size in the test's HOME.
QString picture(const QString &name, int w, int h, const char *format = "JPG") {
  QDir().mkpath(home() + QStringLiteral("/candidates"));
  const QString path = home() + QStringLiteral("/candidates/") + name;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((w * 7 + h) % 360, 160, 200));
  EXPECT_TRUE(image.save(path, format));
  return path;
}

// A file as a failed download leaves it: an error page, or nothing.
QString notAPicture(const QString &name, const QByteArray &body = "<html><body>Erreur 404</body></html>") {
  QDir().mkpath(home() + QStringLiteral("/candidates"));
  const QString path = home() + QStringLiteral("/candidates/") + name;
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(body);
  return path;
}

struct Listed {
  QStringList captions, keys;
  QList<int> tags;
};
Listed listed(const frmYoVideoSelectImage &w) {
  Listed l;
  for (int i = 0; i < w.lvwThumbNails->count(); ++i) {
    const QListWidgetItem *item = w.lvwThumbNails->item(i);
    l.captions << item->text();
    l.keys << frmYoVideoSelectImage::ItemKey(item);
    l.tags << frmYoVideoSelectImage::ItemTag(item);
  }
  return l;
}

QListWidgetItem *itemKeyed(const frmYoVideoSelectImage &w, const QString &key) {
  for (int i = 0; i < w.lvwThumbNails->count(); ++i)
    if (frmYoVideoSelectImage::ItemKey(w.lvwThumbNails->item(i)) == key) return w.lvwThumbNails->item(i);
  return nullptr;
}

void doubleClick(QWidget *viewport, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(viewport, &dbl);
  QApplication::sendEvent(viewport, &release);
}

TEST(PosterChooserTest, ACandidateThatIsNoPictureLeavesAGapAndTheChoiceIsItsNumber) {
  const QStringList files = {picture(QStringLiteral("tmp_yo_affiche1.jpg"), 400, 600),
                             notAPicture(QStringLiteral("tmp_yo_affiche2.jpg")),
                             picture(QStringLiteral("tmp_yo_affiche3.jpg"), 300, 450)};
  bool seen = false;
  onNextModal([&](QWidget *modal) {
    auto *w = qobject_cast<frmYoVideoSelectImage *>(modal);
    ASSERT_NE(w, nullptr);
    seen = true;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Sélectionnez une affiche pour le film LE FILM"));
    const Listed l = listed(*w);
    EXPECT_EQ(l.captions, (QStringList{QStringLiteral("400x600"), QStringLiteral("300x450")}));
    EXPECT_EQ(l.keys, (QStringList{QStringLiteral("I1"), QStringLiteral("I3")}));
    EXPECT_EQ(l.tags, (QList<int>{1, 3}));
    EXPECT_EQ(w->ilsThumbs.keys(), (QStringList{QStringLiteral("I1"), QStringLiteral("I3")}));
    EXPECT_EQ(w->ilsThumbs.value(QStringLiteral("I1")).size(), QSize(133, 200));
    EXPECT_TRUE(w->lvwThumbNails->selectedItems().isEmpty());
    // A fixed dialog of 8160 x 8850 twips with only a close box.
    EXPECT_EQ(w->size(), QSize(544, 590));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // The user chooses with the normal pointer, even over an import's hourglass.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    itemKeyed(*w, QStringLiteral("I3"))->setSelected(true);
    w->cmdOK->click();
  });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int chosen = ChoosePosterCandidate(nullptr, QStringLiteral("Sélectionnez une affiche pour le film LE FILM"), files);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_TRUE(seen);
  EXPECT_EQ(chosen, 3);
}

TEST(PosterChooserTest, ListsCandidatesInDescendingTextOrderOfTheirSizes) {
  const struct {
    const char *name;
    std::vector<QSize> sizes;  // candidates 1, 2, ...
    QStringList captions;      // shown, first to last
    QStringList keys;
  } cases[] = {
      {"text order, not numbers", {{1024, 768}, {800, 600}}, {"800x600", "1024x768"}, {"I2", "I1"}},
      {"already in order", {{800, 600}, {1024, 768}}, {"800x600", "1024x768"}, {"I1", "I2"}},
      {"one size twice keeps the numbers' order", {{90, 120}, {640, 480}, {90, 120}},
       {"90x120", "90x120", "640x480"}, {"I1", "I3", "I2"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    frmYoVideoSelectImage w;
    w.Clear();
    int n = 0;
    for (QSize s : c.sizes) w.AddImage(picture(QStringLiteral("c%1.png").arg(++n), s.width(), s.height(), "PNG"));
    const Listed l = listed(w);
    EXPECT_EQ(l.captions, c.captions);
    EXPECT_EQ(l.keys, c.keys);
    EXPECT_TRUE(w.lvwThumbNails->selectedItems().isEmpty());
  }
}

TEST(PosterChooserTest, EveryWayOfClosingWantsAChosenThumbnail) {
  const QString small = picture(QStringLiteral("a.jpg"), 120, 180);
  const QString large = picture(QStringLiteral("b.jpg"), 500, 750);
  const struct {
    const char *name;
    std::function<void(frmYoVideoSelectImage &, QListWidgetItem *chosen)> close;
  } ways[] = {
      {"Valider", [](frmYoVideoSelectImage &w, QListWidgetItem *) { w.cmdOK->click(); }},
      {"close box", [](frmYoVideoSelectImage &w, QListWidgetItem *) { w.close(); }},
      {"Escape",
       [](frmYoVideoSelectImage &w, QListWidgetItem *) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(w.lvwThumbNails, &esc);
       }},
      {"double-click",
       [](frmYoVideoSelectImage &w, QListWidgetItem *chosen) {
         QWidget *viewport = w.lvwThumbNails->viewport();
         // On the chosen thumbnail, or on the list's empty lower corner.
         const QPoint at = chosen ? w.lvwThumbNails->visualItemRect(chosen).center()
                                  : QPoint(viewport->width() - 5, viewport->height() - 5);
         doubleClick(viewport, at);
       }},
  };
  for (const auto &way : ways) {
    SCOPED_TRACE(way.name);
    frmYoVideoSelectImage w;
    w.Clear();
    w.AddImage(small);
    w.AddImage(large);
    w.show();
    QApplication::processEvents();  // lays the thumbnails out

    testPrompts().answers = {mb::Ok};
    way.close(w, nullptr);
    ASSERT_EQ(testPrompts().shown.size(), 1u);
    EXPECT_EQ(testPrompts().shown[0].text, QStringLiteral("Veuillez choisir une image !"));
    EXPECT_EQ(testPrompts().shown[0].title, QStringLiteral("Tavrin Norvane"));
    EXPECT_EQ(testPrompts().shown[0].style, int(mb::OkOnly) + mb::Exclamation);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.SelectedId(), -1);

    QListWidgetItem *second = itemKeyed(w, QStringLiteral("I2"));
    ASSERT_NE(second, nullptr);
    second->setSelected(true);
    way.close(w, second);
    EXPECT_EQ(testPrompts().shown.size(), 1u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.SelectedId(), 2);
    testPrompts().shown.clear();
  }
}

TEST(PosterChooserTest, TheChoiceOutlivesTheWindowUntilTheNextClear) {
  frmYoVideoSelectImage w;
  w.Clear();
  EXPECT_EQ(w.SelectedId(), -1);
  w.AddImage(picture(QStringLiteral("a.jpg"), 200, 300));
  w.AddImage(picture(QStringLiteral("b.jpg"), 300, 200));
  w.show();
  itemKeyed(w, QStringLiteral("I2"))->setSelected(true);
  w.cmdOK->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.SelectedId(), 2);

  w.Clear();
  EXPECT_EQ(w.SelectedId(), -1);
  EXPECT_EQ(w.lvwThumbNails->count(), 0);
  EXPECT_TRUE(w.ilsThumbs.isEmpty());
  // The next film's candidates are numbered from 1 again.
  w.AddImage(picture(QStringLiteral("c.jpg"), 250, 250));
  EXPECT_EQ(listed(w).keys, QStringList{QStringLiteral("I1")});
  EXPECT_TRUE(w.lvwThumbNails->selectedItems().isEmpty());
}

// Counts the chooser windows shown, and closes any at once so that a faulty test cannot hang.
class ShownChoosers final : public QObject {
 public:
  ShownChoosers() { qApp->installEventFilter(this); }
  ~ShownChoosers() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show) {
      if (auto *w = qobject_cast<frmYoVideoSelectImage *>(watched)) {
        ++count;
        QTimer::singleShot(0, w, [w] { w->done(QDialog::Rejected); });
      }
    }
    return false;
  }
};

TEST(PosterChooserTest, NoListableCandidateShowsNoWindow) {
  const struct {
    const char *name;
    QStringList files;
  } cases[] = {
      {"no file", {}},
      {"an error page and a missing file",
       {notAPicture(QStringLiteral("tmp_yo_affiche1.jpg")), home() + QStringLiteral("/candidates/absent.jpg")}},
      {"an empty file", {notAPicture(QStringLiteral("empty.jpg"), QByteArray())}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ShownChoosers shown;
    EXPECT_EQ(ChoosePosterCandidate(nullptr, QStringLiteral("Sélectionnez une affiche pour le film X"), c.files), -1);
    EXPECT_EQ(shown.count, 0);
  }
}

}  // namespace
}  // namespace tn::test
