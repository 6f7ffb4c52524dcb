// Every designer the program wires, as a user sees its tool panel: each link, icon, box and
// button lies whole inside its frame (clear of the frame's line) and each frame inside the
// window, and no two controls of one frame lie over each other.
#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>

#include "app/WindowWiring.h"
#include "collection/FilmSheetHooks.h"
#include "design/CoverDesigner.h"
#include "design/CoverFormat.h"
#include "design/DesignFixture.h"
#include "design/ToolWidgets.h"

namespace tn::test {
namespace {

class ToolPanelRoom : public DesignTest {
 protected:
  void TearDown() override {
    resetFilmSheetHooks();
    DesignTest::TearDown();
  }
};

QString nameOf(const QWidget *w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

TEST_F(ToolPanelRoom, ToolsLieWholeInsideTheirFramesAndTheWindow) {
  WireWindows();
  addFilm(QStringLiteral("R1"), QStringLiteral("Le Jardin des Brumes"));
  writePoster(QStringLiteral("R1"));
  const struct {
    int type;
    const char *window;
  } designers[] = {
      {kCoverDvd272x182, "frmCoverDesignDVD_272_182"}, {kCoverDvd275x185, "frmCoverDesignDVD_275_185"},
      {kCoverDvdSlim, "frmCoverDesignDVD_Slim"},        {kCoverCdFront, "frmCoverDesignCD"},
      {kCoverCdBack, "frmCoverDesignCDBack"},           {kCoverCdLabel, "frmCoverDesignCDLabel"},
      {kCoverK7274x195, "frmCoverDesignK7_274_195"},   {kCoverK7287x207, "frmCoverDesignK7_287_207"},
  };
  for (const auto &d : designers) {
    SCOPED_TRACE(d.window);
    CoverDesigner designer(d.type);
    designer.IDMC = QStringLiteral("R1");
    ASSERT_TRUE(designer.load());
    EXPECT_EQ(designer.objectName(), d.window);
    int frames = 0, tools = 0;
    for (ToolFrame *frame : designer.findChildren<ToolFrame *>()) {
      if (!frame->isVisibleTo(&designer)) continue;
      ++frames;
      SCOPED_TRACE(nameOf(frame).toStdString());
      EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry()));
      // Inside the etched line; the caption band at the top is the frame's own.
      const QRect room(2, 0, frame->width() - 4, frame->height() - 2);
      QList<QWidget *> shown;
      for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&designer)) shown << w;
      for (int i = 0; i < shown.size(); ++i) {
        QWidget *w = shown[i];
        ++tools;
        EXPECT_TRUE(room.contains(w->geometry())) << nameOf(w).toStdString();
        for (int j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(w->geometry().intersects(shown[j]->geometry()))
              << nameOf(w).toStdString() << " over " << nameOf(shown[j]).toStdString();
      }
    }
    for (QAbstractButton *button : designer.findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
      if (button->isVisibleTo(&designer)) {
        ++tools;
        EXPECT_TRUE(designer.rect().contains(button->geometry())) << nameOf(button).toStdString();
      }
    EXPECT_GE(frames, 2);
    EXPECT_GE(tools, 10);
  }
}

}  // namespace
}  // namespace tn::test
