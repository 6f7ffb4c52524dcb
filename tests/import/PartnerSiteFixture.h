#pragma once
// The partner's site and the maker's server are one fixture server on 127.0.0.1; the film
// database is a real one in the test's HOME.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "collection/CollectionFixture.h"
#include "core/MakerSite.h"
#include "core/Registry.h"
#include "import/ImportSources.h"
#include "import/PartnerList.h"
#include "support/TestFiles.h"
#include "support/ZipBuilder.h"
#include "platform/Win1252.h"
#include "support/FixtureHttpServer.h"
#include "support/UserActions.h"

namespace tn::test {

// Runs `act` on the modal window of type T once it shows. Unlike onNextModal it lets other
// event loops go by: the chooser waits for the server (running events) before it shows.
template <class T>
void whenModal(std::function<void(T *)> act) {
  auto *poll = new QTimer;
  auto deadline = std::make_shared<QDeadlineTimer>(10000);
  QObject::connect(poll, &QTimer::timeout, [poll, deadline, act] {
    if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(w);
    } else if (deadline->hasExpired()) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no such window came";
    }
  });
  poll->start(10);
}

class PartnerSiteTest : public CollectionTest {
 protected:
  FixtureHttpServer server;
  UrlRecorder browser;

  void SetUp() override {
    CollectionTest::SetUp();
    SetParamInRegistry(kPartnerListServerSetting, serverHost());
    SetParamInRegistry(kMakerServerSetting, serverHost());
    HttpOptions &o = PartnerTransferOptions();
    saved_ = o;
    o.connectTimeoutMs = 2000;
    o.stallTimeoutMs = 300;
  }
  void TearDown() override {
    PartnerTransferOptions() = saved_;
    resetSourceOpeners();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CollectionTest::TearDown();
  }

  // The fixture server as the settings name a server: "127.0.0.1:<port>".
  QString serverHost() const { return server.url(QString()).mid(int(qstrlen("http://"))); }
  // A zip of these files, as the server's body.
  QByteArray zipOf(const std::vector<ZipEntry> &items) {
    const QString path = home() + QStringLiteral("/built-%1.zip").arg(++built_);
    EXPECT_TRUE(WriteZip(path, items));
    return fileBytes(path);
  }
  void serveList(const QString &text) {
    server.serve(QStringLiteral("/DATA/movies.zip"), zipOf({{QStringLiteral("movies.txt"), encodeWin1252(text)}}),
                 200, "application/zip");
  }
  QStringList movies() {
    QStringList names;
    const auto rows = db().query(QStringLiteral("SELECT IDMC FROM MOVIES ORDER BY rowid"));
    for (const auto &row : rows->rows) names << row[0].toString();
    return names;
  }
  QList<QByteArray> targets() const {
    QList<QByteArray> t;
    for (const auto &r : server.requests()) t << r.target;
    return t;
  }
  // Nothing of a record import is left in the temporary folder but the downloaded archive.
  QStringList tempLeftovers() const {
    QStringList left = QDir(TempFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("movies.zip"));
    return left;
  }

 private:
  HttpOptions saved_;
  int built_ = 0;
};

}  // namespace tn::test
