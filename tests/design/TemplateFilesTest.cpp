// Template files: the grammar, a round trip into a fresh designer, refusals and damaged lines.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLocale>

#include "DesignFixture.h"
#include "ScriptedCommonDialog.h"
#include "design/CoverDesigner.h"
#include "design/DesignerCommands.h"
#include "design/TemplatesManagement.h"
#include "design/ToolWidgets.h"
#include "platform/Win1252.h"
#include "support/ChildProcess.h"

namespace tn::test {
namespace {

// Each test opens designers in a French locale, with the designer command hooks reset on both
// sides of the test.
class TemplateFilesTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    // Files are written in the user's number format: here a French one.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Resetting the hooks before and after keeps a hook installed by one test from answering in
    // another.
    resetDesignerCommandHooks();
  }
  void TearDown() override {
    // The C locale is restored before the base teardown runs.
    QLocale::setDefault(QLocale::c());
    resetDesignerCommandHooks();
    DesignTest::TearDown();
  }

  // Opens a designer of the given cover type on film `key`. A failed load is recorded, but the
  // designer is still returned.
  std::unique_ptr<CoverDesigner> open(CoverType model, const QString &key = QStringLiteral("F1")) {
    auto d = std::make_unique<CoverDesigner>(model);
    // The film key is set before load() is called.
    d->IDMC = key;
    EXPECT_TRUE(d->load());
    return d;
  }
  // Template paths are built under the fixture's `folder`.
  QString path(const char *name) const { return folder + QStringLiteral("/") + QLatin1String(name); }
  // Template files are Windows-1252 text. read and write convert through decodeWin1252 and
  // encodeWin1252, so accented text such as "Remplacer le fichier existant ?" round-trips.
  static QString read(const QString &file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return decodeWin1252(f.readAll());
  }
  static void write(const QString &file, const QString &text) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeWin1252(text));
  }
  // What a template keeps of an element.
  static std::tuple<QRectF, CoverFont, int, OleColor, OleColor, OleColor, int, bool> kept(const CoverElement &e) {
    // The tuple leaves out caption and picture, so elements of designers opened on different films
    // can be compared directly.
    return {e.rect(), e.font, e.backStyle, e.backColor, e.foreColor, e.borderColor, e.borderStyle, e.visible};
  }
};

TEST_F(TemplateFilesTest, TheReferenceDesignerJustOpenedWritesTheGoldenTemplate) {
  addFilm(QStringLiteral("F1"), QStringLiteral("Le Phare"));
  // The designer is saved right after loading, so the file holds the default layout of this cover
  // type.
  auto d = open(kCoverDvd272x182);
  const QString file = path("golden.ktp");
  ASSERT_TRUE(SaveTemplate(d.get(), d->cover(), file, kCoverDvd272x182));

  // Splitting on CR LF leaves an empty last item when the file ends with CR LF. The next check
  // removes every CR LF and expects no lone LF to remain.
  const QStringList lines = read(file).split(QStringLiteral("\r\n"));
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last(), QString());  // every line ends with CR LF
  EXPECT_FALSE(read(file).remove(QStringLiteral("\r\n")).contains(QLatin1Char('\n')));

  // The cover's lines are exactly the golden file's; the tool controls follow them.
  QFile golden(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/golden_272x182.ktp"));
  // The golden file lies next to this source file and is located through __FILE__.
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  // SkipEmptyParts drops the trailing empty item, so expected holds only content lines.
  const QStringList expected = decodeWin1252(golden.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The saved file must be longer than the golden one, because the tool-control lines come after
  // the cover's lines.
  ASSERT_GT(lines.size(), expected.size());
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  // A template opens with the version header and then the line " 1 ".
  EXPECT_EQ(expected.mid(0, 2), (QStringList{QStringLiteral("TEMPLATE_VER:1.4"), QStringLiteral(" 1 ")}));
  const QStringList backText1 = expected.filter(QRegularExpression(QStringLiteral("^CovBackText1\\.")));
  // Each element writes Name.Key=value lines in a fixed order. Its font appears twice: as FontName
  // and FontSize, then as Font_Name, Font_Bold, Font_Italic and Font_Size.
  EXPECT_EQ(backText1.join(QLatin1Char(' ')),
            QStringLiteral("CovBackText1.Top=210 CovBackText1.Left=225 CovBackText1.Height=1035 CovBackText1.Width=5040 "
                           "CovBackText1.FontName=Arial CovBackText1.FontSize=18 CovBackText1.BackStyle=0 "
                           "CovBackText1.BackColor=-2147483643 CovBackText1.ForeColor=-2147483630 "
                           "CovBackText1.BorderStyle=0 CovBackText1.Visible=1 CovBackText1.Font_Name=Arial "
                           "CovBackText1.Font_Bold=1 CovBackText1.Font_Italic=0 CovBackText1.Font_Size=18"));
  const QStringList rest = lines.mid(expected.size());
  // Tool controls such as cmdPrint, CheckVignette and Frame2 follow in the same Name.Key=value
  // form.
  EXPECT_TRUE(rest.contains(QStringLiteral("cmdPrint.Top=7770")));
  EXPECT_TRUE(rest.contains(QStringLiteral("CheckVignette.Visible=1")));
  EXPECT_TRUE(rest.contains(QStringLiteral("Frame2.Left=30")));
}

TEST_F(TemplateFilesTest, ASavedTemplateGivesAFreshWindowTheSameLook) {
  addFilm(QStringLiteral("F1"), QStringLiteral("Le Phare"));
  writePoster(QStringLiteral("F1"));
  addFilm(QStringLiteral("F2"), QStringLiteral("Sans affiche"));
  // The round trip is checked for three cover types, each saved from F1 and loaded into a designer
  // for F2.
  for (CoverType m : {kCoverDvd272x182, kCoverDvd275x185, kCoverDvdSlim}) {
    SCOPED_TRACE(int(m));
    auto a = open(m);
    CoverModel &c = a->cover();
    c.change(QStringLiteral("CovBackText2"), [](CoverElement &e) {
      // A fractional left and a 13.5 font size check that non-integer values survive the file in
      // the French locale.
      e.left = 700.5, e.top = 1400, e.width = 4000;
      e.font = {QStringLiteral("Liberation Serif"), 13.5, false, true};
      e.foreColor = rgb(10, 20, 30);
      e.backStyle = 1;
      e.backColor = rgb(250, 240, 230);
    });
    c.change(QStringLiteral("CovBackText6"), [](CoverElement &e) { e.font.size = 10.25; });  // self-sizing
    // Every CovShape element gets a filled background, border style 3 and a red border, so shape
    // properties are covered by the comparison.
    for (const QString &shape : c.namesStartingWith(QStringLiteral("CovShape")))
      c.change(shape, [](CoverElement &e) {
        e.backStyle = 1, e.backColor = rgb(0, 0, 128), e.borderStyle = 3, e.borderColor = rgb(255, 0, 0);
      });
    c.change(QStringLiteral("CovTrancheTitle"), [](CoverElement &e) {
      e.backStyle = 1, e.backColor = rgb(0, 0, 128), e.foreColor = systemColor(HighlightText);
    });
    a->findChild<QCheckBox *>(QStringLiteral("CheckStat"))->setChecked(true);
    if (auto *v = a->findChild<QCheckBox *>(QStringLiteral("CheckVignette"))) v->setChecked(false);
    c.setVisible(QStringLiteral("ShapeRedim"), true);  // a selection: templates never hold it

    ScriptedDialogScope dialogs;
    // The first answer has no extension; the scripted dialog adds the default one, so the save
    // writes look.ktp. The second answer serves the load below.
    dialogs->files = {path("look"), path("look.ktp")};
    TemplateSaveLink(*a);
    // The save dialog starts in the Templates subfolder and filters on *.ktp.
    EXPECT_EQ(dialogs->seen[0].initDir, folder + QStringLiteral("/Templates/"));
    EXPECT_EQ(dialogs->seen[0].filter, QStringLiteral("Norvane Templates (*.ktp)|*.ktp"));
    // Saving hides the ShapeRedim selection.
    EXPECT_FALSE(c.find(QStringLiteral("ShapeRedim"))->visible);
    ASSERT_TRUE(QFile::exists(path("look.ktp")));

    // Another film, without poster: its texts and pictures stay its own.
    auto b = open(m, QStringLiteral("F2"));
    // The load uses the second scripted answer.
    TemplateLoadLink(*b);
    for (const CoverElement &e : c.elements()) {
      SCOPED_TRACE(e.name.toStdString());
      const CoverElement *f = b->cover().find(e.name);
      // The poster and the front title follow the film, and only their rectangles come from the
      // template.
      if (e.name == QLatin1String("CovFrontImg") || e.name == QLatin1String("CovFrontTitle")) {
        // As the film gives them: no poster, the title shows.
        if (e.name == QLatin1String("CovFrontTitle")) EXPECT_TRUE(f->visible);
        else EXPECT_FALSE(f->picture);
        EXPECT_EQ(f->rect(), e.rect());
        continue;
      }
      // CovBackText6 sizes its font to its own text, so only the font is compared, and only the
      // template's font is expected to match.
      if (e.name == QLatin1String("CovBackText6")) {
        EXPECT_EQ(f->font, e.font);  // sized to its own text
        continue;
      }
      // Every other element matches on all the values kept() collects.
      EXPECT_EQ(kept(*f), kept(e));
    }
    // Captions stay the film's own: F2's back text differs from F1's.
    EXPECT_NE(b->cover().find(QStringLiteral("CovBackText1"))->caption, c.find(QStringLiteral("CovBackText1"))->caption);
    // The check boxes are restored from the template too.
    EXPECT_TRUE(b->findChild<QCheckBox *>(QStringLiteral("CheckStat"))->isChecked());
    if (auto *v = b->findChild<QCheckBox *>(QStringLiteral("CheckVignette"))) {
      EXPECT_FALSE(v->isChecked());
    }
    // Removing the file means the next cover type's save does not meet the replace question.
    QFile::remove(path("look.ktp"));
  }
}

TEST_F(TemplateFilesTest, AThumbnailShownInTheTemplateShowsTheEmptyBoxForAFilmWithoutPoster) {
  addFilm(QStringLiteral("F1"), QStringLiteral("Le Phare"));
  writePoster(QStringLiteral("F1"));
  addFilm(QStringLiteral("F2"), QStringLiteral("Sans affiche"));
  auto a = open(kCoverDvd272x182);
  ASSERT_TRUE(SaveTemplate(a.get(), a->cover(), path("t.ktp"), kCoverDvd272x182));
  auto b = open(kCoverDvd272x182, QStringLiteral("F2"));
  auto *vignette = b->findChild<QCheckBox *>(QStringLiteral("CheckVignette"));
  // F2 has no poster, so the thumbnail box starts unchecked.
  ASSERT_FALSE(vignette->isChecked());
  ScriptedDialogScope dialogs;
  dialogs->files = {path("t.ktp")};
  TemplateLoadLink(*b);
  // A template saved with the thumbnail shown checks the box and shows its container, even though
  // F2 still has no picture.
  EXPECT_TRUE(vignette->isChecked());
  EXPECT_TRUE(b->cover().find(QStringLiteral("CovTrancheImgContainer"))->visible);
  EXPECT_FALSE(b->cover().find(QStringLiteral("CovFrontImg"))->picture);
}

TEST_F(TemplateFilesTest, ATemplateOfAnotherCoverTypeIsRefusedWithTheWarning) {
  auto a = open(kCoverDvd272x182);
  ASSERT_TRUE(SaveTemplate(a.get(), a->cover(), path("dvd.ktp"), kCoverDvd272x182));
  for (CoverType m : {kCoverDvd275x185, kCoverDvdSlim}) {
    auto b = open(m);
    // A top of 999 marks the cover, to show that a refused template leaves it unchanged.
    b->cover().change(QStringLiteral("CovBackText1"), [](CoverElement &e) { e.top = 999; });
    testPrompts().answers.push_back(mb::Ok);
    // The type passed is the designer's own. A file saved for kCoverDvd272x182 gives OtherType and
    // the warning.
    EXPECT_EQ(LoadTemplate(b.get(), b->cover(), path("dvd.ktp"), b->record().cover.coverType), TemplateLoad::OtherType);
    EXPECT_EQ(testPrompts().shown.back().text,
              QStringLiteral("Le template que vous essayez d'importer ne correspond pas au type de pochette courant."));
    EXPECT_EQ(testPrompts().shown.back().style, int(mb::Exclamation));
    EXPECT_EQ(testPrompts().shown.back().title, QStringLiteral("Tavrin Norvane"));
    EXPECT_EQ(b->cover().find(QStringLiteral("CovBackText1"))->top, 999);
  }
}

TEST_F(TemplateFilesTest, DamagedLinesArePassedOverAndTheRestApplies) {
  auto d = open(kCoverDvd272x182);
  write(path("damaged.ktp"),
        QStringLiteral("TEMPLATE_VER:9.9\r\n 1 \r\n"
                       "CovBackText1.Top=300\r\n"
                       "CovBackText1.Left\r\n"                  // no "="
                       "CovBackText1 Width=100\r\n"             // no "."
                       "CovBackText1.top=1\r\n"                 // case counts
                       "CovBackText1.Caption=Pirate\r\n"        // no such key
                       "Nobody.Top=5\r\n"                       // no such element
                       "CovBackText1.Height=abc\r\n"            // no number
                       "CovBackText1.Width=-5\r\n"              // no negative size
                       "CovShapeFront.BorderStyle=9\r\n"        // out of range
                       "CovFrontImg.Visible=0\r\n"              // the poster keeps its visibility
                       "CovShapeFront.FontName=Arial\r\n"       // a rectangle has no font
                       "CovBackText2.FontSize=9.5\r\n"          // either decimal separator
                       "CovBackText3.Font_Size=10,5\r\n"
                       "CovBackText4.Font_Name=Liberation Serif=x\r\n"  // all after the first "="
                       "CovShapeFront.BoderColor=-2147483635\n"         // a bare LF ends a line too
                       "CovBackText1.Top=310"));                        // the last line may lack its end
  // Damaged lines are skipped one at a time. The load still returns Loaded and raises no prompt.
  EXPECT_EQ(LoadTemplate(d.get(), d->cover(), path("damaged.ktp"), kCoverDvd272x182), TemplateLoad::Loaded);
  const CoverModel &c = d->cover();
  const CoverElement *t1 = c.find(QStringLiteral("CovBackText1"));
  // The final line, which has no line end, sets 310 over the earlier 300. "top=1" is ignored
  // because key case counts.
  EXPECT_EQ(t1->top, 310);
  EXPECT_EQ(t1->left, 225);
  // Width keeps 5040, because the line without "." and the negative value are both rejected.
  EXPECT_EQ(t1->width, 5040);
  EXPECT_EQ(t1->height, 1035);
  EXPECT_EQ(t1->caption, QString());
  // BorderStyle 9 is out of range and leaves 1. The BoderColor line changes nothing, so the border
  // colour stays systemColor(Highlight).
  EXPECT_EQ(c.find(QStringLiteral("CovShapeFront"))->borderStyle, 1);
  EXPECT_EQ(c.find(QStringLiteral("CovShapeFront"))->borderColor, systemColor(Highlight));
  EXPECT_TRUE(c.find(QStringLiteral("CovFrontImg"))->visible);
  // "9.5" and "10,5" both parse under the French locale.
  EXPECT_EQ(c.find(QStringLiteral("CovBackText2"))->font.size, 9.5);
  EXPECT_EQ(c.find(QStringLiteral("CovBackText3"))->font.size, 10.5);
  // Only the first "=" splits key from value, so the font name keeps "=x".
  EXPECT_EQ(c.find(QStringLiteral("CovBackText4"))->font.name, QStringLiteral("Liberation Serif=x"));
  EXPECT_TRUE(testPrompts().shown.empty());
}

TEST_F(TemplateFilesTest, FilesThatAreNoTemplateChangeNothing) {
  auto d = open(kCoverDvd272x182);
  // Each case pairs a file's content with the result LoadTemplate must give. A header in lower
  // case is NotATemplate, while an empty file, a header alone or a second line other than " 1 " is
  // Unreadable.
  const struct {
    const char *content;
    TemplateLoad result;
  } cases[] = {
      {"Bonjour\r\n 1 \r\nCovBackText1.Top=1\r\n", TemplateLoad::NotATemplate},
      {"template_ver:1.4\r\n 1 \r\nCovBackText1.Top=1\r\n", TemplateLoad::NotATemplate},
      {"", TemplateLoad::Unreadable},
      {"TEMPLATE_VER:1.4\r\n", TemplateLoad::Unreadable},
      {"TEMPLATE_VER:1.4\r\nun\r\nCovBackText1.Top=1\r\n", TemplateLoad::Unreadable},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.content);
    write(path("x.ktp"), QLatin1String(c.content));
    EXPECT_EQ(LoadTemplate(d.get(), d->cover(), path("x.ktp"), kCoverDvd272x182), c.result);
    // 210 is CovBackText1's default top, as the golden lines show, so any line that was applied
    // would change it.
    EXPECT_EQ(d->cover().find(QStringLiteral("CovBackText1"))->top, 210);
  }
  // A missing file is Unreadable too, and none of these cases raises a prompt.
  EXPECT_EQ(LoadTemplate(d.get(), d->cover(), path("missing.ktp"), kCoverDvd272x182), TemplateLoad::Unreadable);
  EXPECT_TRUE(testPrompts().shown.empty());
}

TEST_F(TemplateFilesTest, SavingOverAFileAsksFirstAndReplacesItWhole) {
  auto d = open(kCoverDvd272x182);
  write(path("old.ktp"), QStringLiteral("ancien"));
  // Answering No to the replace question makes SaveTemplate return false and leaves the file
  // untouched.
  testPrompts().answers.push_back(mb::No);
  EXPECT_FALSE(SaveTemplate(d.get(), d->cover(), path("old.ktp"), kCoverDvd272x182));
  EXPECT_EQ(read(path("old.ktp")), QStringLiteral("ancien"));
  EXPECT_EQ(testPrompts().shown.back().text, QStringLiteral("Remplacer le fichier existant ?"));
  // The style is the sum of YesNo and Question, taken as ints.
  EXPECT_EQ(testPrompts().shown.back().style, int(mb::YesNo) + int(mb::Question));

  testPrompts().answers.push_back(mb::Yes);
  // Yes replaces the file, which then starts with the template header.
  EXPECT_TRUE(SaveTemplate(d.get(), d->cover(), path("old.ktp"), kCoverDvd272x182));
  EXPECT_TRUE(read(path("old.ktp")).startsWith(QStringLiteral("TEMPLATE_VER:1.4\r\n 1 \r\n")));

  // A folder that cannot be written: no file, no message, false.
  EXPECT_FALSE(SaveTemplate(d.get(), d->cover(), path("nowhere/t.ktp"), kCoverDvd272x182));
  // The folder "nowhere" does not exist, so nothing is created and no prompt is expected.
  EXPECT_FALSE(QFile::exists(path("nowhere/t.ktp")));
}

TEST_F(TemplateFilesTest, CancelledDialogsEndTheLinksAndTheInfoLinkExplains) {
  auto d = open(kCoverDvd272x182);
  ScriptedDialogScope dialogs;
  // Two nullopt answers cancel the save dialog and then the load dialog.
  dialogs->files = {std::nullopt, std::nullopt};
  TemplateSaveLink(*d);
  TemplateLoadLink(*d);
  // Nothing is written into Templates, and no message appears.
  EXPECT_TRUE(QDir(folder + QStringLiteral("/Templates")).isEmpty());
  EXPECT_TRUE(testPrompts().shown.empty());

  testPrompts().answers.push_back(mb::Ok);
  // The CmdTemplateInfo link shows exactly one Information box explaining templates.
  d->findChild<ToolLink *>(QStringLiteral("CmdTemplateInfo"))->click();
  ASSERT_EQ(testPrompts().shown.size(), 1u);
  EXPECT_TRUE(testPrompts().shown[0].text.startsWith(
      QStringLiteral("Les templates sont des modèles de présentation pour vos pochettes.\r\nSi vous modifiez")));
  EXPECT_EQ(testPrompts().shown[0].style, int(mb::Information));
}

// A disk that fills up during the save: the link says so and the former file stays byte for
// byte (a file size limit in a child process stands for the full disk).
TEST_F(TemplateFilesTest, ASaveThatRunsOutOfRoomSaysSoAndLeavesTheFormerFile) {
  auto d = open(kCoverDvd272x182);
  write(path("old.ktp"), QStringLiteral("ancien"));
  ScriptedDialogScope dialogs;
  // With a limit of 200 the child cannot write the whole template and reports the failure. With 0
  // the save goes through, so there is no message and the file changes.
  for (const long limit : {200L, 0L}) {
    SCOPED_TRACE(limit);
    dialogs->files = {path("old.ktp")};
    // Yes answers the replace question and Ok the error box. The child uses these answers, so the
    // parent clears its own copy afterwards.
    testPrompts().answers = {mb::Yes, mb::Ok};
    const bool reported = test::runInChild(
        [&] {
          TemplateSaveLink(*d);
          const auto &shown = testPrompts().shown;
          // The child returns whether its last prompt was the save failure.
          return !shown.empty() && shown.back().text.startsWith(QStringLiteral("Impossible d'enregistrer"));
        },
        limit);
    testPrompts().answers.clear();  // answered in the child
    EXPECT_EQ(reported, limit > 0);
    EXPECT_EQ(read(path("old.ktp")) == QStringLiteral("ancien"), limit > 0);
    // In either case exactly one file matches old.ktp*, hidden ones included, so nothing is left
    // next to the file.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("old.ktp*")}, QDir::Files | QDir::Hidden).size(), 1);
  }
}

// A line with no end in sight is not read whole: the load stops there as for a damaged file,
// and what came before stays applied.
TEST_F(TemplateFilesTest, AnOverLongLineEndsTheLoad) {
  auto d = open(kCoverDvd272x182);
  QFile f(path("long.ktp"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("TEMPLATE_VER:1.4\r\n 1 \r\nCovBackText1.Top=300\r\nCovBackText1.Caption=");
  // The 3 MB caption has no line end inside it, so the loader stops at that line and returns
  // Unreadable.
  f.write(QByteArray(3 * 1024 * 1024, 'x'));
  f.write("\r\nCovBackText1.Left=400\r\n");
  f.close();
  EXPECT_EQ(LoadTemplate(d.get(), d->cover(), path("long.ktp"), kCoverDvd272x182), TemplateLoad::Unreadable);
  // The line before the long one is applied (Top 300), but the Left line after it is never reached
  // and stays 225.
  EXPECT_EQ(d->cover().find(QStringLiteral("CovBackText1"))->top, 300);
  EXPECT_EQ(d->cover().find(QStringLiteral("CovBackText1"))->left, 225);
}

// Each line is read with a small buffer: the loader once asked Qt for one the size of its
// line cap (a megabyte) for every line. The child may grow by 768 KB only.
TEST_F(TemplateFilesTest, LinesAreReadWithinLittleMemory) {
  write(path("small.ktp"), QStringLiteral("TEMPLATE_VER:1.4\r\n 1 \r\nCovBackText1.Top=300\r\nCovBackText1.Left=400\r\n"));
  // The model is built from the record's default elements without a window, and LoadTemplate
  // accepts nullptr as the designer.
  CoverModel model(DesignerRecordFor(kCoverDvd272x182).cover.elements);
  // A first load checks that the file loads at all before memory is measured.
  ASSERT_EQ(LoadTemplate(nullptr, model, path("small.ktp"), kCoverDvd272x182), TemplateLoad::Loaded);
  EXPECT_TRUE(test::runWithinMemory(
      [&] {
        // Five loads in a row must keep the child's growth within 768 << 10 bytes, that is 786432.
        for (int i = 0; i < 5; ++i)
          if (LoadTemplate(nullptr, model, path("small.ktp"), kCoverDvd272x182) != TemplateLoad::Loaded) return false;
        // Left at 400 confirms that the last line of the file was applied.
        return model.find(QStringLiteral("CovBackText1"))->left == 400;
      },
      768 << 10));
}

}  // namespace
}  // namespace tn::test
