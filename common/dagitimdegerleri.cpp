/*
 * Each deployment value comes from its environment variable when that is set and non-empty,
 * otherwise from the build's constant in dagitim.h. The client version and the aliases read only
 * the constant.
 */
#include "common/dagitimdegerleri.h"

#include "dagitim.h"

#include <QByteArray>

namespace dorvanto::dagitim {

namespace {
// An empty variable counts as unset, so exporting it empty falls back to the build value.
QString deger(const char *ortam, const char *yapi)
{
    const QByteArray v = qgetenv(ortam);
    return v.isEmpty() ? QString::fromUtf8(yapi) : QString::fromUtf8(v);
}
} // namespace

QString GenelSunucuAdresi() { return deger("DORVANTO_PUBLIC_HOST", ::dagitim::GenelSunucu); }
QString YerelSunucuAdresi() { return deger("DORVANTO_LAN_HOST", ::dagitim::YerelSunucu); }
QString OfisDisIpAdresi() { return deger("DORVANTO_OFFICE_PUBLIC_IP", ::dagitim::OfisDisIp); }
int SunucuPortu()
{
    bool ok = false;
    // A port that does not parse as an integer, or is zero or negative, falls back to the build's
    // port. For example, "abc" or "0" gives the constant.
    const int p = qEnvironmentVariableIntValue("DORVANTO_SERVER_PORT", &ok);
    return ok && p > 0 ? p : ::dagitim::SunucuPortu;
}
QString IpYankiAdresi() { return deger("DORVANTO_ECHO_URL", ::dagitim::IpYankiAdresi); }
QString WebTabani() { return deger("DORVANTO_WEB_BASE", ::dagitim::WebTabani); }
QString YerelWebTabani() { return deger("DORVANTO_LAN_WEB_BASE", ::dagitim::YerelWebTabani); }
QString IndirmeSunucusu() { return deger("DORVANTO_DOWNLOAD_HOST", ::dagitim::IndirmeSunucusu); }
QString OdemeTabani() { return deger("DORVANTO_PAYMENT_BASE", ::dagitim::OdemeTabani); }
QString WebSitesi() { return deger("DORVANTO_WEBSITE", ::dagitim::WebSitesi); }
int IstemciSurumu() { return ::dagitim::IstemciSurumu; }
QString TakmaAdlar() { return QString::fromUtf8(::dagitim::TakmaAdlar); }

} // namespace dorvanto::dagitim
