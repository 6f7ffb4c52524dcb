/*
 * Tests the partner XML service's standalone helpers: page counting, parsing of search answers and
 * film records, duration and name-list formatting, and URL building. Answers reach the parser as
 * escaped mark-up, so esc and block build plain XML and then escape it. The request test runs on
 * the collection fixture so that SetParamInRegistry can change the server, login and password
 * settings. It checks the default settings first, before changing any of them.
 */
#include <gtest/gtest.h>

#include "collection/CollectionFixture.h"
#include "core/Registry.h"
#include "import/PartnerXmlService.h"

namespace tn::test {
namespace {

// The service's way of escaping its mark-up.
QString esc(QString xml) {
  // Only quotes and angle brackets are escaped, never ampersands. A literal "&amp;" in the input
  // therefore survives, and the parser is expected to decode it to "&", as the Amélie case shows.
  return xml.replace(QLatin1Char('"'), QStringLiteral("&quot;"))
      .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
      .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// A null fid, alias or interdit leaves that element out entirely, while an empty string gives an
// empty element. The tests tell these two cases apart.
QString block(const char *fid, const char *title, const char *alias, const char *interdit) {
  QString b = QStringLiteral("<film>");
  if (fid) b += QStringLiteral("<fid>%1</fid>").arg(QLatin1String(fid));
  b += QStringLiteral("<titre>%1</titre>").arg(QString::fromUtf8(title));
  if (alias) b += QStringLiteral("<alias>%1</alias>").arg(QLatin1String(alias));
  if (interdit) b += QStringLiteral("<interdit>%1</interdit>").arg(QLatin1String(interdit));
  return b + QStringLiteral("</film>");
}

// Pages hold 50 films, matching how=50 in the URL, and the count rounds up: 51 gives 2 and 120
// gives 3. Totals of zero or below give 0, and any total above 500 is expected to give -1.
TEST(PartnerXmlService, PageCountFollowsTheTotal) {
  const struct {
    qint64 total;
    int pages;
  } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {50, 1}, {51, 2}, {120, 3}, {500, 10}, {501, -1}, {100000, -1}};
  for (const auto &c : cases) EXPECT_EQ(PartnerPageCount(c.total), c.pages) << c.total;
}

TEST(PartnerXmlService, SearchPageListsTheBlocksOfTheSection) {
  // A block is kept only if its fid is present and numeric, its alias is absent or empty, and its
  // interdit matches the restricted flag. An empty interdit drops film 6 in both modes. The
  // upper-cased tags of film 5 must still be recognised. Kept titles come back upper-cased with
  // "&amp;" decoded.
  const QString answer = esc(QStringLiteral("<resultats total=\"7\">") + block("1", "la haine", nullptr, "0") +
                             block("2", "adulte", nullptr, "1") + block(nullptr, "sans id", nullptr, "0") +
                             block("4", "alias", "autre", "0") + block("5", "alias vide", "", "0") +
                             block("6", "interdit vide", nullptr, "") + block("../7", "chemin", nullptr, "0") +
                             block("8", "Amélie &amp; co", nullptr, "0") + QStringLiteral("</resultats>"))
                             .replace(QStringLiteral("&lt;fid&gt;5"), QStringLiteral("&LT;FID&GT;5"));
  const struct {
    bool restricted;
    QStringList expected;
  } cases[] = {{false, {"1|LA HAINE", "5|ALIAS VIDE", "8|AMÉLIE & CO"}}, {true, {"2|ADULTE"}}};
  for (const auto &c : cases) {
    const PartnerSearchPage page = ParsePartnerSearch(answer, c.restricted);
    EXPECT_EQ(page.total, 7);
    EXPECT_FALSE(page.broken);
    QStringList got;
    for (const PartnerXmlFilm &f : page.films) got << f.fid + QLatin1Char('|') + f.title;
    EXPECT_EQ(got, c.expected) << c.restricted;
  }
}

// An empty answer is neither broken nor has films. A missing total leaves total at 0 but still
// parses films. A non-numeric total fails before any film is read. A block missing its end, or
// missing the closing titre tag, keeps the earlier films and marks the page broken.
TEST(PartnerXmlService, BrokenSearchAnswersKeepTheFilmsBefore) {
  const struct {
    QString answer;
    qint64 total;
    int films;
    bool broken;
  } cases[] = {
      {QString(), 0, 0, false},
      {esc(block("1", "a", nullptr, "0")), 0, 1, false},  // no total marker
      {esc(QStringLiteral("<r total=\"beaucoup\">") + block("1", "a", nullptr, "0")), 0, 0, true},
      {esc(QStringLiteral("<r total=\"3\">") + block("1", "a", nullptr, "0") + QStringLiteral("<film><fid>2</fid>")), 3,
       1, true},  // a block without its end
      {esc(QStringLiteral("<r total=\"3\">") + block("1", "a", nullptr, "0")) +
           QStringLiteral("&lt;film&gt;&lt;fid&gt;2&lt;/fid&gt;&lt;titre&gt;b&lt;/film&gt;"),
       3, 1, true},
  };
  for (const auto &c : cases) {
    const PartnerSearchPage page = ParsePartnerSearch(c.answer, false);
    EXPECT_EQ(page.total, c.total) << c.answer.toStdString();
    EXPECT_EQ(int(page.films.size()), c.films) << c.answer.toStdString();
    EXPECT_EQ(page.broken, c.broken) << c.answer.toStdString();
  }
}

// Minutes become hours plus two-digit minutes, so 95 gives 1H35. Empty input gives "?", and
// anything that is not a non-negative number gives no value. Names are split on commas with empty
// pieces dropped, but surrounding spaces are kept.
TEST(PartnerXmlService, DurationsAndNames) {
  const struct {
    QString in;
    std::optional<QString> out;
  } durations[] = {{"95", "1H35"}, {"60", "1H00"}, {"45", "0H45"}, {"", "?"}, {"0", "0H00"}, {"1h30", {}}, {"-5", {}}};
  for (const auto &d : durations) EXPECT_EQ(FormatPartnerDuration(d.in), d.out) << d.in.toStdString();

  const struct {
    QString in;
    QStringList names;
  } lists[] = {{"", {}},
               {"Mathieu Kassovitz", {"Mathieu Kassovitz"}},
               {"Vincent Cassel, Hubert Koundé,Saïd Taghmaoui", {"Vincent Cassel", " Hubert Koundé", "Saïd Taghmaoui"}},
               {",France,,Belgique,", {"France", "Belgique"}}};
  for (const auto &l : lists) EXPECT_EQ(SplitPartnerNames(l.in), l.names) << l.in.toStdString();
}

// A release date of 0 maps to "?". Jacket URLs come from each jaquette fichier, in document order.
TEST(PartnerXmlService, RecordMapping) {
  const QString full = esc(QStringLiteral(
      "<film><titre>la haine</titre><titre_vo>hate</titre_vo><date_sortie>0</date_sortie><dure>95</dure>"
      "<genre>Drame</genre><resume>Vingt-quatre heures &amp; plus</resume><pays>France, Belgique</pays>"
      "<realisation>Mathieu Kassovitz</realisation><acteurs>Vincent Cassel,Hubert Koundé</acteurs>"
      "<url_affiche>http://h/a.jpg</url_affiche>"
      "<fichier type=\"jaquette\" src=\"http://h/j1.jpg\" /><fichier type=\"jaquette\" src=\"http://h/j2.jpg\" />"
      "</film>"));
  QString error;
  const auto r = ParsePartnerRecord(full, &error);
  ASSERT_TRUE(r) << error.toStdString();
  EXPECT_EQ(r->titre, "LA HAINE");
  EXPECT_EQ(r->titreOriginal, "HATE");
  EXPECT_EQ(r->annee, "?");
  EXPECT_EQ(r->duree, "1H35");
  EXPECT_EQ(r->resume, "Vingt-quatre heures & plus");
  EXPECT_EQ(r->countries, QStringList({"France", " Belgique"}));
  EXPECT_EQ(r->directors, QStringList({"Mathieu Kassovitz"}));
  EXPECT_EQ(r->actors, QStringList({"Vincent Cassel", "Hubert Koundé"}));
  EXPECT_EQ(r->posterUrl, "http://h/a.jpg");
  EXPECT_EQ(r->jacketUrls, QStringList({"http://h/j1.jpg", "http://h/j2.jpg"}));

  // A record lacking an element (or its end), or with a duration that is not a number, is refused.
  for (const QString &bad : {QString(full).remove(QStringLiteral("&lt;acteurs&gt;")),
                             QString(full).remove(QStringLiteral("&lt;/genre&gt;")),
                             QString(full).replace(QStringLiteral("&gt;95&lt;"), QStringLiteral("&gt;1h35&lt;"))}) {
    // The error is cleared so that each refused record has to set its own message.
    error.clear();
    EXPECT_FALSE(ParsePartnerRecord(bad, &error));
    EXPECT_FALSE(error.isEmpty());
  }
}

class PartnerXmlRequests : public CollectionTest {};

TEST_F(PartnerXmlRequests, RequestsCarryTheSettingsAndEncodeEveryValue) {
  // Each space becomes '+' and a '+' is also put in front, so two spaces give three. The result is
  // then percent-encoded: é becomes its Latin-1 byte, and & and = are escaped so they cannot add
  // parameters.
  EXPECT_EQ(PartnerSearchQuery(QStringLiteral("la haine")), "%2Bla%2Bhaine");
  EXPECT_EQ(PartnerSearchQuery(QStringLiteral("  ")), "%2B%2B%2B");
  EXPECT_EQ(PartnerSearchQuery(QStringLiteral("amélie&pass=x")), "%2Bam%E9lie%26pass%3Dx");
  // min carries the result offset, while the server and credentials are the defaults.
  EXPECT_EQ(PartnerSearchUrl(QStringLiteral("la haine"), 100),
            "http://xml.partenaire-video.example/test.php?login=wexdun&pass=qk7Lrv3Tpa09zhmwe5cu"
            "&q=%2Bla%2Bhaine&action=search_film&min=100&how=50");

  SetParamInRegistry(kPartnerXmlServerSetting, QStringLiteral("127.0.0.1:8080"));
  SetParamInRegistry(kPartnerXmlLoginSetting, QStringLiteral("moi"));
  // In the record URL a password space encodes as %20 and & as %26.
  SetParamInRegistry(kPartnerXmlPasswordSetting, QStringLiteral("a&b c"));
  EXPECT_EQ(PartnerRecordUrl(QStringLiteral("123")),
            "http://127.0.0.1:8080/test.php?login=moi&pass=a%26b%20c&fid=123&action=get_film");
  // Ids must be plain ASCII digits. Full-width digits, signs, spaces and path pieces are refused
  // and give an empty URL.
  for (const char *fid : {"", "../1", "12a", "1 2", "１２", "-1"}) {
    EXPECT_FALSE(IsPartnerFilmId(QString::fromUtf8(fid))) << fid;
    EXPECT_TRUE(PartnerRecordUrl(QString::fromUtf8(fid)).isEmpty()) << fid;
  }
  // A server value carrying a path or query part makes URL building return empty.
  SetParamInRegistry(kPartnerXmlServerSetting, QStringLiteral("evil.example/x?"));
  EXPECT_TRUE(PartnerSearchUrl(QStringLiteral("a"), 0).isEmpty());
}

}  // namespace
}  // namespace tn::test
