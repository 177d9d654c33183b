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
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class RadioGrubu;

// The order confirmation "Sipariş Onay": the summary, the overdue warning, the
// question and the buttons "Evet" (accepted) and "Hayır" (rejected).
class TONAYSIP : public QDialog {
    Q_OBJECT
public:
    explicit TONAYSIP(QWidget *sahip);
    QLabel *Label2;   // the order summary
    QLabel *Label3;   // the overdue warning
    QLabel *Label1;   // the question
    QPushButton *Evet;
    QPushButton *Hayir;
};

// Test seam: when set, the confirmation window is not run modally; the function gets
// the filled window and answers its result (QDialog::Accepted or Rejected).
void SetSiparisOnayKancasi(std::function<int(TONAYSIP &)> kanca);

// Overdue checks whose thread has not freed itself yet (GUI thread).
int SuruyenUyariKontrolleri();

class TSepetSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    TSepetSayfasi(Oturum &oturum, SepetIslemleri &islemler, QWidget *parent = nullptr);

    // The tab caption ("3=Sepet") goes out through baslikDegisti(); after "Hepsini Seç"
    // and "Seçimleri Kaldır" the focus goes back to the search box
    // (aramaKutusunaDonIstendi()).
    // The screen width the column rule looks at (tests fix it).
    void setEkranGenisligi(std::function<int()> f) { m_ekranGenisligi = std::move(f); }
    // Column visibility by customer type: 3 hides "Durum", 1 and 2 show and offer "Kalan".
    void MusteriTipiUygula(int musteriTipi);

    // The tab has been shown: ssepetShow.
    void goster() override { ssepetShow(); }

    // ---- handlers, by their designer names ------------------------------------------
    void ssepetShow();
    void SepetYukle();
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
    void UyariGeldi(const std::optional<QString> &metin);

    Oturum &m_oturum;
    SepetIslemleri &m_islem;
    ResultTable &m_kargo;
    std::function<int()> m_ekranGenisligi;
};

} // namespace dorvanto
