#pragma once
// Addresses of the maker's web server, site, forum and support mailbox. All are settings so
// that a test (or a mirror) can point them elsewhere; the defaults are the maker's own.

#include <QString>

namespace tn {

// A setting's value, trimmed; `fallback` when it is unset or blank.
QString SettingOrDefault(const QString &name, const QString &fallback);

// The setting "MakerServer": the maker's web server as host or host:port.
inline const QString kMakerServerSetting = QStringLiteral("MakerServer");
inline const QString kMakerServerDefault = QStringLiteral("www.tavrin.example");
// The setting "MakerProductPage": the page that presents the maker's products.
inline const QString kMakerProductPageSetting = QStringLiteral("MakerProductPage");
inline const QString kMakerProductPageDefault = QStringLiteral("https://www.tavrin.example/produits/");

// "http://<server><pathAndQuery>", or "" when the setting is not a plain host[:port].
QString MakerServerUrl(const QString &pathAndQuery);
// The same for any server setting: "http://<server><pathAndQuery>" with the setting's value (its
// default when unset), or "" when that is not a plain host[:port].
QString ServerSettingUrl(const QString &setting, const QString &defaultServer, const QString &pathAndQuery);

// "productid=norvane&version=<major>.<minor>", followed by "&build=<revision>" when asked.
QString ProductQuery(bool withBuild);

// The product page (an http or https address; the default when the setting is not one) and
// its host name.
QString MakerProductPage();
QString MakerSiteHost();

// The setting "MakerForumPage": the forum on the maker's site (an http or https address; the
// default when the setting is not one).
inline const QString kMakerForumPageSetting = QStringLiteral("MakerForumPage");
inline const QString kMakerForumPageDefault = QStringLiteral("https://www.tavrin.example/forum/");
QString MakerForumPage();

// The setting "SupportAddress": the maker's support mailbox (a plain address; the default
// when the setting is not one, so that it cannot add recipients or headers to a mail link).
inline const QString kSupportAddressSetting = QStringLiteral("SupportAddress");
inline const QString kSupportAddressDefault = QStringLiteral("support@tavrin.example");
QString SupportAddress();

}  // namespace tn
