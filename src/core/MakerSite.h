#pragma once
// Addresses of the maker's web server and site. Both are settings so that a test (or a
// mirror) can point them elsewhere; the defaults are the maker's own.

#include <QString>

namespace tn {

// The setting "MakerServer": the maker's web server as host or host:port.
inline const QString kMakerServerSetting = QStringLiteral("MakerServer");
inline const QString kMakerServerDefault = QStringLiteral("www.tavrin.example");
// The setting "MakerProductPage": the page that presents the maker's products.
inline const QString kMakerProductPageSetting = QStringLiteral("MakerProductPage");
inline const QString kMakerProductPageDefault = QStringLiteral("https://www.tavrin.example/produits/");

// "http://<server><pathAndQuery>", or "" when the setting is not a plain host[:port].
QString MakerServerUrl(const QString &pathAndQuery);
// The same for any server kept in a setting as host[:port], with its default.
QString ServerUrl(const QString &setting, const QString &defaultHost, const QString &pathAndQuery);

// "productid=norvane&version=<major>.<minor>", followed by "&build=<revision>" when asked.
QString ProductQuery(bool withBuild);

// The product page (an http or https address; the default when the setting is not one) and
// its host name.
QString MakerProductPage();
QString MakerSiteHost();

}  // namespace tn
