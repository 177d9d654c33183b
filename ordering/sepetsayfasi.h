// The basket tab "Sepet": the basket grid with its menu, the selection bar with the
// overdue-balance warning, and the order form (delivery status, cargo type, cargo firm,
// note, totals, "Gönder", "Excel Kaydet") with the confirmation window TONAYSIP.
//
// The page works on the basket table through the shared basket operations
// (SepetIslemleri) and owns the cargo-firm table `kargo`. It is thin: the rules live in
// sepethesap.h, the server calls in sepetislemleri.h.
#pragma once

#include "app/sekmeekrani.h"
#include "ordering/sepetislemleri.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class RadioGrubu;

// The order confirmation "Sipariş Onay": the summary `Label2`, the overdue warning
// `Label3` (hidden when there is none), the question `Label1` and the buttons "Evet"
// (accepted) and "Hayır" (rejected). Run modally by "Gönder".
class TONAYSIP : public QDialog {
    Q_OBJECT
public:
    TONAYSIP(QWidget *sahip, const QString &ozet, const QString &uyari);

private:
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label1;
    QPushButton *Evet;
    QPushButton *Hayir;
};

// The faces the order summary is set in, first choice first: DejaVu Sans Mono (which
// scripts/setup installs), then Courier New.
QStringList OnayOzetiYuzleri();
// The bold fixed-pitch font of the order summary and its warning, `piksel` pixels high,
// so that the colons of the summary stay in one column: the first of `tercihler` that
// the system has, else the system's own fixed-pitch face.
QFont OnayOzetiYazisi(int piksel, const QStringList &tercihler = OnayOzetiYuzleri());

// Overdue checks whose thread has not freed itself yet (GUI thread).
int SuruyenUyariKontrolleri();

// Every control keeps its designer name as objectName; the handlers keep their
// designer names too and are reached only through their controls.
class TSepetSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    // The tab caption ("3=Sepet") goes out through baslikDegisti(); after "Hepsini Seç"
    // and "Seçimleri Kaldır" the focus goes back to the search box
    // (aramaKutusunaDonIstendi()).
    TSepetSayfasi(Oturum &oturum, SepetIslemleri &islemler, QWidget *parent = nullptr);

    // The screen width the column rule looks at (tests fix it).
    void setEkranGenisligi(std::function<int()> f) { m_ekranGenisligi = std::move(f); }
    // The customer-type rules of the basket grid, once after login (common/musteritipi.h):
    // 3 hides "Durum", 1 and 2 show and offer "Kalan".
    void MusteriTipiUygula(int musteriTipi);

    // The tab has been shown: ssepetShow.
    void goster() override { ssepetShow(); }

signals:
    // The overdue check has written its text (possibly empty) into lbluyarbakiye.
    void uyariYazildi();
    // An overdue check has ended; `yazildi` tells whether it wrote the label.
    void uyariKontroluBitti(bool yazildi);
    // The totals panel has been computed again.
    void toplamlarHesaplandi();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Kur();
    void SepetYuklendi();
    // Before a reload the focused line (by SIRANO) and the scroll position are noted;
    // after it the line is focused again (or the one now in its place) and the view
    // scrolled back as far as the new rows allow.
    void YeriSakla();
    void YerineDon();
    void UyariGeldi(const std::optional<QString> &metin);

    // ---- handlers, by their designer names ------------------------------------------
    void ssepetShow();
    void SepetToplamHesapla();
    void SepetKolonlariAyarla();
    void Button4Click();      // "Hepsini Seç"
    void Button5Click();      // "Seçimleri Kaldır"
    void Button2Click();      // "Excel Kaydet"
    void Deitir1Click();      // "Satır Değiştir", the grid's double click
    void SatrSil1Click();     // "Satır Sil"
    void HepsiniSil1Click();  // "Hepsini Sil"
    void TeslimKargoDoldur();
    void boxkargoClick();
    void KargolarDoldur(int gn);
    void kargocomboChange();
    void Button1Click();      // "Gönder"
    // The overdue check on a new thread of its own; a text the server gave lands in
    // lbluyarbakiye, a failed check writes nothing.
    void CariBakiyeUyariBaslat();

    // ---- controls ---------------------------------------------------------------------
    DataGrid *cxGrid2;
    QMenu *PopupMenu1;
    QAction *Deitir1, *SatrSil1, *HepsiniSil1;
    QWidget *panelsec;
    QPushButton *Button4, *Button5;
    QLabel *lbluyarbakiye;
    QWidget *Panel4;
    RadioGrubu *teslimbox, *boxkargo;
    QComboBox *kargocombo;
    QLabel *uyarikargo;
    QPlainTextEdit *aciklamagir;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
    QPushButton *Button1, *Button2;

    Oturum &m_oturum;
    SepetIslemleri &m_islem;
    ResultTable &m_kargo;
    std::function<int()> m_ekranGenisligi;
    struct Yer {
        bool var = false;
        int sirano = -1;   // SIRANO of the focused line, -1 when none
        int satir = -1;    // its table row
        int dikey = 0, yatay = 0;
    } m_yer;
};

} // namespace dorvanto
