#include "ordering/sepetislemleri.h"

#include "ordering/sepethesap.h"
#include "server/servermethods.h"
#include "common/yardimci.h"

#include <algorithm>
#include <utility>

namespace dorvanto {

namespace {

QString HataMesaji(const std::exception &e)
{
    if (auto s = dynamic_cast<const ServerError *>(&e))
        return s->message();
    if (auto t = dynamic_cast<const TableError *>(&e))
        return t->message();
    return QString::fromUtf8(e.what());
}

// Closes the connection however the work on it ends.
struct Kapatici {
    ServerConnection &b;
    ~Kapatici() { b.Close(); }
};

} // namespace

std::unique_ptr<ServerConnection> SepetIslemleri::CagriBaglantisi() const
{
    // The call works on its own copy of the main connection's settings, so the worker
    // thread shares no connection with the GUI thread; like every use of the main
    // connection it is opened by the connection check and closed after the call.
    // (Not Clone(): that would connect here, on the GUI thread.)
    auto b = std::make_unique<ServerConnection>();
    b->params() = m_bagc.params();
    b->connectTimeoutMs = m_bagc.connectTimeoutMs;
    b->readTimeoutMs = std::min(m_bagc.readTimeoutMs, EtkilesimliOkumaSuresiMs);
    return b;
}

template <typename F>
bool SepetIslemleri::AnaBaglantidaCagir(F &&cagri)
{
    std::unique_ptr<ServerConnection> bag = CagriBaglantisi();
    bool acik = false;
    EtkilesimliCagri([&] {
        if (!BaglantiAc(*bag, true))
            return;
        acik = true;
        try {
            TServerMethods1Client proxy(*bag);
            cagri(proxy);
        } catch (...) {
            bag->Close();
            throw;
        }
        bag->Close();
    });
    return acik;
}

template <typename F>
bool SepetIslemleri::AnaBaglantida(F &&cagri)
{
    try {
        return AnaBaglantidaCagir(std::forward<F>(cagri));
    } catch (const std::exception &e) {
        emit sunucuHatasi(HataMesaji(e));
        return false;
    }
}

SepetIslemleri::SepetIslemleri(ServerConnection &bagc, TSonucBilgisi &sbilgi, ResultTable &sepet, QObject *parent)
    : QObject(parent), m_bagc(bagc), m_sbilgi(sbilgi), m_sepet(sepet)
{
}

SepetIslemleri::Yukleme SepetIslemleri::SepetYukle()
{
    TableData yeni;
    const int carino = m_sbilgi.CARINO();
    try {
        if (!AnaBaglantidaCagir([&](TServerMethods1Client &proxy) {
                DataPacket *paket = proxy.SepetVer2(carino);
                yeni = paket ? std::move(paket->data) : TableData{};
            }))
            return Yukleme::BaglantiYok;
        // A reload of a table the grid shows: what the user had in front of him (the
        // focused line, the scroll position) is put back by whoever shows it.
        emit sepetYuklenecek();
        m_sepet.loadFromPacket(std::move(yeni));
        ParaFormatla(m_sepet);
    } catch (const std::exception &e) {
        // the table keeps the rows it had
        emit sunucuHatasi(HataMesaji(e));
        return Yukleme::Hata;
    }
    emit sepetYuklendi();
    return Yukleme::Yuklendi;
}

bool SepetIslemleri::SatirBul(int stokno, int &sirano) const
{
    if (!m_sepet.active() || m_sepet.isEmpty())
        return false;
    const int stok = m_sepet.fieldIndex(QStringLiteral("STOKNO"));
    const int sira = m_sepet.fieldIndex(QStringLiteral("SIRANO"));
    if (stok < 0 || sira < 0)
        return false;
    for (int r = 0; r < m_sepet.recordCount(); ++r) {
        if (!m_sepet.isNull(r, stok) && m_sepet.asInteger(r, stok) == stokno) {
            sirano = m_sepet.asInteger(r, sira);
            // The opener hands the dialog a basket positioned on the line.
            const_cast<ResultTable &>(m_sepet).setRecNo(r);
            return true;
        }
    }
    return false;
}

void SepetIslemleri::SepeteEkle(ResultTable &kaynak, double miktar)
{
    int sonuc = 0;
    // read on this thread: the worker touches no table
    const SepetEkleArgumanlari a = SepetEkleArgumanlariOku(kaynak, miktar, m_sbilgi);
    std::shared_ptr<TSonucBilgisi> bilgi = m_sbilgi.Kopya();
    const bool tamam = AnaBaglantida([&](TServerMethods1Client &proxy) {
        sonuc = proxy.SepetEkle2(bilgi->Kopya(), a.carino, a.stokno, a.barkod, a.stokadi, a.miktar, a.kdv, a.fiyat,
                                 a.ind1, a.verenid, a.k, a.ind2, a.ind3, a.ind4);
    });
    if (tamam && sonuc == 1)
        SepetYukle();
}

void SepetIslemleri::SepetSatirGuncelle(int sirano, double miktar, double birimFiyat)
{
    // The opener positions the basket on the line; find it by SIRANO should the cursor
    // have moved since.
    int satir = m_sepet.recNo();
    const int sira = m_sepet.fieldIndex(QStringLiteral("SIRANO"));
    if (sira < 0)
        return;
    if (satir < 0 || m_sepet.asInteger(satir, sira) != sirano) {
        if (!m_sepet.locate(QStringLiteral("SIRANO"), sirano))
            return;
        satir = m_sepet.recNo();
    }
    int sonuc = 0;
    const SepetGuncelleArgumanlari a = SepetGuncelleArgumanlariOku(m_sepet, satir, sirano, miktar, birimFiyat, m_sbilgi);
    std::shared_ptr<TSonucBilgisi> bilgi = m_sbilgi.Kopya();
    const bool tamam = AnaBaglantida([&](TServerMethods1Client &proxy) {
        sonuc = proxy.SepetGuncelle2(bilgi->Kopya(), a.carino, a.stokno, a.barkod, a.stokadi, a.miktar, a.kdv,
                                     a.fiyat, a.ind1, a.verenid, a.sepetsirano, a.ind2, a.ind3, a.ind4);
    });
    if (tamam && sonuc == 1)
        SepetYukle();
}

bool SepetIslemleri::SepetSecimYaz(int sirano, int secim)
{
    return SecimleriYaz({sirano}, secim) == 1;
}

int SepetIslemleri::SecimleriYaz(const QVector<int> &siranolar, int secim)
{
    if (siranolar.isEmpty())
        return 0;
    std::unique_ptr<ServerConnection> bag = CagriBaglantisi();
    int yazilan = 0;
    bool hata = false;
    EtkilesimliCagri([&] {
        if (!BaglantiAc(*bag, true))
            return;
        try {
            for (int sirano : siranolar) {
                TServerMethods1Client proxy(*bag);
                proxy.SepetSecimGuncelle(sirano, secim);
                ++yazilan;
            }
        } catch (const std::exception &) {
            // The server kept its flag: the caller puts the line back to it.
            hata = true;
        }
        bag->Close();
    });
    if (hata)
        emit sunucuHatasi(QString::fromUtf8(BaglantiKurulamiyorMesaji));
    return yazilan;
}

int SepetIslemleri::SecimDegistir(int satir)
{
    if (!m_sepet.active() || satir < 0 || satir >= m_sepet.recordCount())
        return -1;
    const int sec = m_sepet.fieldByName(QStringLiteral("SEC")).index();
    const int sira = m_sepet.fieldByName(QStringLiteral("SIRANO")).index();
    const int eski = m_sepet.asInteger(satir, sec);
    int yeni = eski == 0 ? 1 : 0;
    m_sepet.setRecNo(satir);
    m_sepet.setValue(satir, sec, yeni);
    if (!SepetSecimYaz(m_sepet.asInteger(satir, sira), yeni)) {
        // Not stored: the line shows what the server will order.
        m_sepet.setValue(satir, sec, eski);
        yeni = eski;
    }
    emit secimDegisti();
    return yeni;
}

void SepetIslemleri::HepsiniSecimle(int secim)
{
    if (!m_sepet.active())
        return;
    if (!m_sepet.isEmpty()) {
        const int sec = m_sepet.fieldByName(QStringLiteral("SEC")).index();
        const int sira = m_sepet.fieldByName(QStringLiteral("SIRANO")).index();
        m_sepet.first();
        QVector<int> siranolar;
        for (int r = 0; r < m_sepet.recordCount(); ++r)
            siranolar.append(m_sepet.asInteger(r, sira));
        // One line after the other, in one wait; at the first write that fails (reported
        // once) that line and the rest keep the server's flag.
        const int yazilan = SecimleriYaz(siranolar, secim);
        for (int r = 0; r < yazilan && r < m_sepet.recordCount(); ++r)
            m_sepet.setValue(r, sec, secim);
    }
    emit secimDegisti();
}

bool SepetIslemleri::SatirSilSunucuda(int sirano)
{
    if (m_sepet.fieldIndex(QStringLiteral("SIRANO")) < 0 || !m_sepet.locate(QStringLiteral("SIRANO"), sirano))
        return false;
    const QString aciklama = SatirSilAciklamasi(m_sepet, m_sepet.recNo());
    std::shared_ptr<TSonucBilgisi> bilgi = m_sbilgi.Kopya();
    return AnaBaglantida([&](TServerMethods1Client &proxy) { proxy.SepetSatirSil(bilgi->Kopya(), sirano, aciklama); });
}

bool SepetIslemleri::HepsiniSilSunucuda()
{
    std::shared_ptr<TSonucBilgisi> bilgi = m_sbilgi.Kopya();
    return AnaBaglantida([&](TServerMethods1Client &proxy) { proxy.SepetHepsiniSil(bilgi->Kopya()); });
}

bool SepetIslemleri::TeslimKargoVer(QVector<Secenek> &teslim, QVector<Secenek> &kargoTurleri)
{
    auto oku = [](const TableReader *okuyucu, QVector<Secenek> &hedef) {
        hedef.clear();
        if (!okuyucu || okuyucu->data.columnCount() < 2)
            return;
        const TableData &d = okuyucu->data;
        for (int r = 0; r < d.rowCount; ++r)
            hedef.append({d.asString(r, 1), int(d.asInt64(r, 0))});
    };
    std::unique_ptr<ServerConnection> bag = CagriBaglantisi();
    bool acik = false;
    try {
        EtkilesimliCagri([&] {
            if (!BaglantiAc(*bag, true))
                return;
            acik = true;
            Kapatici k{*bag};
            {
                TServerMethods1Client proxy(*bag);
                oku(proxy.TeslimVer(), teslim);
            }
            {
                TServerMethods1Client proxy(*bag);
                oku(proxy.KargoVer(), kargoTurleri);
            }
        });
    } catch (const std::exception &e) {
        emit sunucuHatasi(HataMesaji(e));
        return false;
    }
    return acik;
}

bool SepetIslemleri::KargolarVer(int gn, ResultTable &kargo)
{
    std::optional<TableData> firmalar;
    const bool tamam = AnaBaglantida([&](TServerMethods1Client &proxy) {
        if (TableReader *okuyucu = proxy.KargolarVer(gn))
            firmalar = std::move(okuyucu->data);
    });
    if (!tamam)
        return false;
    // the table the combo box shows is filled here, on the GUI thread
    if (firmalar)
        kargo.loadFromReader(*firmalar);
    else
        kargo.emptyTable();
    return true;
}

bool SepetIslemleri::SiparisGonder(int kargoFirmaId, int kargoTuruId, int teslimId, const QString &aciklama)
{
    const SiparisKaydetArgumanlari a =
        SiparisKaydetArgumanlariOlustur(m_sbilgi, kargoFirmaId, kargoTuruId, teslimId, aciklama);
    bool sonuc = false;
    std::shared_ptr<TSonucBilgisi> bilgi = m_sbilgi.Kopya();
    // An error of the call is not caught here: it reaches the default error display.
    const bool tamam = AnaBaglantidaCagir([&](TServerMethods1Client &proxy) {
        sonuc = proxy.SiparisKaydet(bilgi->Kopya(), a.carino, a.teslim, a.kargo, a.aciklama, a.verenid, a.kargoyeni);
    });
    return tamam && sonuc;
}

std::optional<QString> CariBakiyeUyariBak(ServerConnection &klon, int carino)
{
    if (!BaglantiAc(klon, false))
        return std::nullopt;
    std::optional<QString> metin;
    try {
        TServerMethods1Client proxy(klon);
        metin = proxy.CariVadeGunGecmismiBul(carino);
    } catch (...) {
        metin.reset();
    }
    klon.Close();
    return metin;
}

} // namespace dorvanto
