#include "appserver/yontemortak.h"

#include <cstring>

namespace dorvanto::appserver {

QByteArray akisCevabi(Baglam &b, const QByteArray &veri)
{
    QByteArray gonderilen = veri;
    if (b.akisiKes)
        gonderilen.truncate(veri.size() / 2);
    return Sonuc().tam(veri.size()).akis(gonderilen).govde();
}

Kolonlar birlestir(std::initializer_list<Kolonlar> parcalar)
{
    Kolonlar k;
    for (const Kolonlar &p : parcalar)
        k.insert(k.end(), p.begin(), p.end());
    return k;
}

TabloSorgusu::TabloSorgusu(const Kolonlar &kolonlar, const std::string &kaynak, const std::string &on)
{
    m_sutunlar.reserve(kolonlar.size());
    m_sql = on + "SELECT ";
    for (size_t i = 0; i < kolonlar.size(); ++i) {
        const Kolon &k = kolonlar[i];
        m_sutunlar.push_back({k.ad, k.tur, k.boy, k.hesap});
        if (i > 0)
            m_sql += ", ";
        m_sql += k.ifade ? k.ifade : "NULL";  // a computed column keeps its place in the list
    }
    m_sql += ' ';
    m_sql += kaynak;
}

int TabloSorgusu::sira(const Kolonlar &kolonlar, const char *ad)
{
    for (size_t i = 0; i < kolonlar.size(); ++i)
        if (std::strcmp(kolonlar[i].ad, ad) == 0)
            return int(i);
    return -1;
}

QByteArray TabloSorgusu::cevap(Komut &k, const void *baglam) const
{
    // Written in place inside the envelope, into the worker thread's answer buffer: a
    // large list's buffer, once its answer has been sent, serves the next answer of the
    // thread, so the pages of a new one need not be fetched from the system (and faulted
    // in) for every large answer. A buffer still held by an answer is left to it; one
    // beyond EnBuyukSaklanan is not kept. Room for the size this answer had last time.
    constexpr qsizetype EnBuyukSaklanan = qsizetype(32) << 20;
    thread_local QByteArray tampon;
    if (!tampon.isDetached() || tampon.capacity() > EnBuyukSaklanan)
        tampon = QByteArray();
    tampon.resize(0);  // keeps the allocation
    QByteArray &c = tampon;
    c.reserve(m_sonBoy.load(std::memory_order_relaxed) + 4096);
    c.append("{\"result\":[");
    TabloYaz(c, m_sutunlar, k, baglam);
    c.append("]}");
    m_sonBoy.store(c.size(), std::memory_order_relaxed);
    return c;
}

void gorunurBagla(Komut &k, const TSonucBilgisi &b)
{
    k.bagla(1, b.MusteriTipi()).bagla(2, b.SaticiNo()).bagla(3, b.CARINO());
}

} // namespace dorvanto::appserver
