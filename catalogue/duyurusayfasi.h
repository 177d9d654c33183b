// The tab "Duyurular": the announcements of AcilisEkranlarVer2, one picture of
// 605 × 405 per row in the unbound grid `cxGridduyuru`, loaded in the background every
// time the tab is shown. A double click follows the row's tag (catalogue/
// bildirimkurallari.h): the campaign or the new-parts tab, or a stock search.
//
// The pictures are decoded and scaled on the load's worker; the grid paints them as
// they are. One load at a time: a showing during a load is queued.
#pragma once

#include "app/sekmeekrani.h"

#include <QImage>
#include <QString>

#include <vector>

namespace dorvanto {

class DataGrid;
class Oturum;
class ServerConnection;

class DuyuruSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    // The picture cell and the row.
    inline static constexpr int ResimGenisligi = 605;
    inline static constexpr int SatirYuksekligi = 405;

    // One announcement as the grid shows it.
    struct Satir {
        QImage resim;     // null when the announcement has no picture or it does not decode
        QString etiket;   // Arama
        QString baslik;   // Baslik
    };

    explicit DuyuruSayfasi(Oturum &oturum, QWidget *parent = nullptr);
    ~DuyuruSayfasi() override;

    bool yukleniyor() const { return m_yukleniyor; }
    int satirSayisi() const { return int(m_satirlar.size()); }
    const Satir &satir(int i) const { return m_satirlar[std::size_t(i)]; }

    // The background step DuyurularGetir (any thread): opens `klon` through the
    // connection check without its message (false when it cannot be opened), calls
    // AcilisEkranlarVer2 and turns each announcement, in order, into a row; the picture
    // text is decoded by HexCoz (a text that is not hexadecimal raises) and the picture
    // read in any common format, scaled to fit 605 × 405.
    static bool Getir(ServerConnection &klon, std::vector<Satir> &hedef);

public slots:
    void goster() override;   // sTabSheetduyuruShow

signals:
    void yuklemeBitti(bool basarili);

private:
    void Kur();
    void YuklemeyeBasla();
    void YuklemeBitti(int durum, std::vector<Satir> &&satirlar);
    void cxGridduyuruBandedDuyuruDblClick();

    Oturum &m_oturum;
    DataGrid *m_grid = nullptr;
    std::vector<Satir> m_satirlar;
    bool m_yukleniyor = false;
    bool m_tekrarYukle = false;
};

} // namespace dorvanto
