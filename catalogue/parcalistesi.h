// The tabs "Yeni Stoklar" and "Kampanyalı Stoklar": lists the dealer does not search
// for. Each loads its table (`YENILER` by YenilerVer2, `kampstok` by KampanyaliVer2)
// in the background every time its tab is shown, shows it in its grid (`cxGrid6`,
// `cxkampanyali`) with the stock-type columns of catalogue/yenikolonlari.h, writes the
// row count into its caption ("25=Yeni Stoklar", "25=Kampanyalı") and opens a row in
// the add-to-basket or change dialog as the stock list does.
//
// One load at a time per tab: a showing during a load is queued (at most one more load
// follows, so the tab ends with the rows and caption of its last showing).
#pragma once

#include "app/sekmeekrani.h"

#include <functional>

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
class SepetIslemleri;
class ServerConnection;

struct TableData;

class ParcaListesiSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    enum class Tur { Yeniler, Kampanyali };

    ParcaListesiSayfasi(Tur tur, Oturum &oturum, SepetIslemleri &sepet, QWidget *parent = nullptr);
    ~ParcaListesiSayfasi() override;

    // The customer-type rules of the grid ("YENILER" or "kampstok"), once after login.
    void MusteriTipiUygula(int musteriTipi);

    Tur tur() const { return m_tur; }
    bool yukleniyor() const { return m_yukleniyor; }
    // Whether the last layout distributed the width by weights (else: best fit).
    bool agirlikDuzeni() const { return m_agirlik; }

    // The width of the screen the layout rule looks at (the screen the tab is on).
    int EkranGenisligi() const;

    // The background step (any thread): opens `klon` through the connection check
    // without its message (false when it cannot be opened), calls YenilerVer2 or
    // KampanyaliVer2 and gives the packet, its float fields in the money format, in
    // `hedef`. An error of the call itself is raised.
    static bool Getir(Tur tur, ServerConnection &klon, int carino, int musteriTipi, TableData &hedef);

public slots:
    // The tab was shown (syenilerShow / skampanyaliShow): a load.
    void goster() override;

signals:
    // A load's completion step has run (true: rows and caption replaced).
    void yuklemeBitti(bool basarili);

private:
    void Kur();
    void YuklemeyeBasla();
    void YuklemeBitti(int durum, TableData &&tablo);
    // cxGridDBTableView5DblClick / cxGridDBTableViewkampanyaliDblClick
    void SatirAc();
    // cxGrid6Resize / cxkampanyaliResize: the layout rule; during a load it waits for
    // the completion step.
    void KolonlariAyarla();
    void CariDegisti();

    const Tur m_tur;
    Oturum &m_oturum;
    SepetIslemleri &m_sepet;
    ResultTable *m_tablo;
    DataGrid *m_grid = nullptr;
    bool m_yukleniyor = false;
    bool m_tekrarYukle = false;     // shown again during the load
    bool m_duzenBekliyor = false;   // a resize came during the load
    bool m_doluDuzen = false;       // the layout has run over loaded rows
    bool m_agirlik = true;
};

} // namespace dorvanto
