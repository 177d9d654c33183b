#include "appserver/yontemler.h"

#include "appserver/yontemortak.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace dorvanto::appserver {

namespace {

// The test methods of the server class.
QByteArray EchoString(Baglam &, const Parametreler &p) { return tekMetin(p.metin("Value")); }
QByteArray ReverseString(Baglam &, const Parametreler &p)
{
    QString s = p.metin("Value");
    std::reverse(s.begin(), s.end());
    return tekMetin(s);
}

std::vector<Yontem> tabloyuKur()
{
    std::vector<Yontem> tablo = {
        {"EchoString", {{PTur::Metin, "Value"}}, EchoString},
        {"ReverseString", {{PTur::Metin, "Value"}}, ReverseString},
    };
    for (auto parca : {KatalogYontemleri, SiparisYontemleri, HesapYontemleri, RaporYontemleri, IstekYontemleri})
        for (Yontem &y : parca())
            tablo.push_back(std::move(y));
    return tablo;
}

const char *turAdi(PTur t)
{
    switch (t) {
    case PTur::Metin: return "metin";
    case PTur::Tam: return "32 bitlik tamsayı";
    case PTur::Reel: return "sayı";
    case PTur::Bilgi: return "baglantiu.TSonucBilgisi nesnesi";
    }
    return "?";
}

// A whole number within the 32-bit range.
bool tamSayiMi(double d)
{
    return d == std::trunc(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

} // namespace

const std::vector<Yontem> &Yontemler()
{
    static const std::vector<Yontem> tablo = tabloyuKur();
    return tablo;
}

const Yontem *YontemBul(const QString &ad)
{
    for (const Yontem &y : Yontemler())
        if (ad == QLatin1String(y.ad))
            return &y;
    return nullptr;
}

Parametreler ParametreleriOku(const Yontem &y, const QJsonArray &ham)
{
    if (ham.size() != qsizetype(y.girdiler.size()))
        throw CagriHatasi(400, QStringLiteral("%1 yöntemi %2 parametre bekler, %3 parametre geldi")
                                   .arg(QLatin1String(y.ad)).arg(y.girdiler.size()).arg(ham.size()));
    Parametreler p(y);
    for (int i = 0; i < int(ham.size()); ++i) {
        const Girdi &g = y.girdiler[size_t(i)];
        const QJsonValue v = ham.at(i);
        const auto yanlis = [&]() {
            return CagriHatasi(400, QStringLiteral("%1 yönteminin %2. parametresi (%3) %4 olmalı")
                                        .arg(QLatin1String(y.ad)).arg(i).arg(QLatin1String(g.ad), QString::fromUtf8(turAdi(g.tur))));
        };
        // a value of the wrong kind falls through to the error after the switch
        switch (g.tur) {
        case PTur::Metin:
            if (v.isString()) {
                p.ekle(v.toString());
                continue;
            }
            break;
        case PTur::Tam:
            if (v.isDouble() && tamSayiMi(v.toDouble())) {
                p.ekle(int(v.toDouble()));
                continue;
            }
            break;
        case PTur::Reel:
            if (v.isDouble()) {
                p.ekle(v.toDouble());
                continue;
            }
            break;
        case PTur::Bilgi:
            if (v.isNull()) {
                p.ekle(std::make_shared<TSonucBilgisi>());
                continue;
            }
            if (v.isObject()) {
                try {
                    p.ekle(std::shared_ptr<TSonucBilgisi>(TSonucBilgisi::JsondanOku(v).release()));
                } catch (const TransferError &e) {
                    throw CagriHatasi(400, QStringLiteral("%1 yönteminin %2. parametresi (%3): %4")
                                               .arg(QLatin1String(y.ad)).arg(i).arg(QLatin1String(g.ad), e.mesaj()));
                }
                continue;
            }
            break;
        }
        throw yanlis();
    }
    return p;
}

const Parametreler::Deger &Parametreler::deger(const char *ad, PTur tur) const
{
    const std::vector<Girdi> &girdiler = m_yontem->girdiler;
    for (size_t i = 0; i < girdiler.size() && i < m_degerler.size(); ++i) {
        if (std::strcmp(girdiler[i].ad, ad) != 0)
            continue;
        if (girdiler[i].tur != tur)
            throw CagriHatasi(400, QStringLiteral("%1 yönteminin \"%2\" parametresi %3, %4 olarak okunamaz")
                                       .arg(QLatin1String(m_yontem->ad), QLatin1String(ad),
                                            QString::fromUtf8(turAdi(girdiler[i].tur)), QString::fromUtf8(turAdi(tur))));
        return m_degerler[i];
    }
    throw CagriHatasi(400, QStringLiteral("%1 yönteminin \"%2\" adında bir parametresi yok")
                               .arg(QLatin1String(m_yontem->ad), QLatin1String(ad)));
}

QJsonObject AdliParametreler(const Yontem &y, const QJsonArray &ham)
{
    QJsonObject o;
    for (int i = 0; i < int(ham.size()) && i < int(y.girdiler.size()); ++i)
        o.insert(QLatin1String(y.girdiler[size_t(i)].ad), ham.at(i));
    return o;
}

QByteArray YontemCagir(Baglam &b, const Yontem &y, const QJsonArray &ham)
{
    const Parametreler p = ParametreleriOku(y, ham);
    try {
        return y.isleyici(b, p);
    } catch (const VtHatasi &e) {
        throw CagriHatasi(500, QStringLiteral("%1: %2").arg(QLatin1String(y.ad), QString::fromUtf8(e.what())));
    }
}

} // namespace dorvanto::appserver
