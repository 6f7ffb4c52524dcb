#pragma once
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

#include "core/FilmDatabase.h"
#include "core/Paths.h"
#include "core/PosterPath.h"
#include "core/Startup.h"
#include "design/CoverDesigner.h"
#include "design/CoverWindows.h"
#include "design/frmVurodIelectFormat.h"
#include "support/TestEnvironment.h"
#include "support/UserActions.h"

namespace tn::test {

// A real film database in the test's data folder, open as AppDatabase.
class DesignTest : public ::testing::Test {
 protected:
  QString folder;

  void SetUp() override {
    folder = home() + QStringLiteral("/Documents/Tavrin/Norvane");
    QDir().mkpath(folder + QStringLiteral("/Images"));
    SetDataFolder(folder);
    const QString path = folder + QStringLiteral("/norvane.cdb");
    ASSERT_TRUE(QFile::copy(RessourcesFolder() + QStringLiteral("cdb_vide.cdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(DBOpen(path), -1);
    resetCoverWindowHooks();
  }
  void TearDown() override {
    resetCoverWindowHooks();
    DBClose();
  }

  static Database &db() { return *AppDatabase(); }

  static void addFilm(const QString &idmc, const QVariant &title, const QVariant &year = QStringLiteral("2004"),
                      const QVariant &genre = QStringLiteral("Drame"), const QVariant &duration = QStringLiteral("1H52"),
                      const QVariant &summary = QStringLiteral("Un résumé.")) {
    ASSERT_EQ(db().execute(QStringLiteral("INSERT INTO IMPORTS (IDMC, TITRE, ANNEE, GENRE, DUREE, RESUME) "
                                          "VALUES (?,?,?,?,?,?)"),
                           {idmc, title, year, genre, duration, summary}),
              1);
  }
  static void link(const char *table, const char *column, const QString &idmc, const QString &name) {
    ASSERT_EQ(db().execute(QStringLiteral("INSERT INTO %1 (IDMC, %2) VALUES (?, ?)")
                               .arg(QLatin1String(table), QLatin1String(column)),
                           {idmc, name}),
              1);
  }
  // A poster of four coloured quarters, written as the film's poster file (PNG data: the
  // loader goes by content, and the pixels stay exact).
  static QImage writePoster(const QString &idmc, int w = 60, int h = 90) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 40));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 160, 60));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 60, 210));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(240, 220, 90));
    p.end();
    EXPECT_TRUE(image.save(PosterFile(idmc), "PNG"));
    return image;
  }
  // Clicks `item` in the format chooser of the film `idmc` and runs `use` on the designer
  // that opens, modal, before closing it: that designer is `windowName`, titled after the
  // film, and the chooser has closed.
  static void useFromChooser(const QString &idmc, const QString &item, const QString &windowName, const QString &title,
                             const std::function<void(CoverDesigner &)> &use) {
    frmVurodIelectFormat chooser(idmc);
    chooser.show();
    QString shown;
    onNextModal([&](QWidget *window) {
      auto *d = qobject_cast<CoverDesigner *>(window);
      ASSERT_NE(d, nullptr);
      shown = d->objectName();
      EXPECT_EQ(d->windowTitle(), title + QStringLiteral(" (aperçu)"));
      use(*d);
      d->reject();
    });
    chooser.itemClick(item);
    EXPECT_EQ(shown, windowName);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
  }
};

}  // namespace tn::test
