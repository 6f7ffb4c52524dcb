/*
 * Builds the maker's addresses from settings, falling back to compiled defaults when a setting is
 * blank. Every reader goes through SettingOrDefault, which trims the stored value. A server
 * setting must match a bare host[:port] pattern, or the URL comes out empty. A page or mailbox
 * setting that fails its shape check yields the default instead.
 */
#include "core/MakerSite.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/Registry.h"
#include "core/Startup.h"

namespace tn {
namespace {

// Only an absolute http or https address with a host passes. "https:foo" parses with that scheme
// but has no host, so it is refused.
bool isWebUrl(const QUrl &url) {
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace

QString SettingOrDefault(const QString &name, const QString &fallback) {
  const QString value = GetParamInRegistry(name).trimmed();
  return value.isEmpty() ? fallback : value;
}

QString MakerServerUrl(const QString &pathAndQuery) {
  return ServerSettingUrl(kMakerServerSetting, kMakerServerDefault, pathAndQuery);
}

QString ServerSettingUrl(const QString &setting, const QString &defaultServer, const QString &pathAndQuery) {
  const QString server = SettingOrDefault(setting, defaultServer);
  // A host name or address, with an optional port: nothing that could add a path, a user
  // or another scheme to the address.
  static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
  // A malformed setting gives an empty URL, not the default. "host/path" and "user@host" both fail
  // the pattern, so callers must handle "".
  if (!plainHost.match(server).hasMatch()) return {};
  return QStringLiteral("http://") + server + pathAndQuery;
}

QString ProductQuery(bool withBuild) {
  // With major 3 and minor 2 this gives "productid=norvane&version=3.2".
  QString q = QStringLiteral("productid=norvane&version=%1.%2").arg(kVersionMajor).arg(kVersionMinor);
  if (withBuild) q += QStringLiteral("&build=%1").arg(kVersionRevision);
  return q;
}

QString MakerProductPage() {
  const QString page = SettingOrDefault(kMakerProductPageSetting, kMakerProductPageDefault);
  // In StrictMode a stray space or a bad percent escape makes the URL invalid, so such a setting
  // falls back to the default page.
  return isWebUrl(QUrl(page, QUrl::StrictMode)) ? page : kMakerProductPageDefault;
}

QString MakerSiteHost() { return QUrl(MakerProductPage()).host(); }

QString MakerForumPage() {
  const QString page = SettingOrDefault(kMakerForumPageSetting, kMakerForumPageDefault);
  return isWebUrl(QUrl(page, QUrl::StrictMode)) ? page : kMakerForumPageDefault;
}

QString SupportAddress() {
  static const QRegularExpression plainAddress(QStringLiteral("^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
  const QString address = SettingOrDefault(kSupportAddressSetting, kSupportAddressDefault);
  // A value with spaces, commas or "?" fails the pattern, so the default mailbox is returned.
  return plainAddress.match(address).hasMatch() ? address : kSupportAddressDefault;
}

}  // namespace tn
