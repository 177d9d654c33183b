// The tab "Önceki Siparişler" (`sonceki`): the customer's earlier orders, loaded in the
// background on every showing of the tab, with the grid menu "Siparişi İncele",
// "Sipariş Bakiyeleriniz", "Tüm Siparişler" and "Tekrar Sipariş Ver"; and the order-
// detail window Tayrinti_siparis with the order's lines, totals, status and delivery
// data, the two memos, "Kapat", "Excel Kaydet" and "Tekrar Sipariş Ver".
//
// "Tekrar Sipariş Ver" puts the lines of an order into the basket again with today's
// prices, after a question that names the number of lines, and reloads the basket.
#pragma once

#include "app/sekmeekrani.h"
#include "server/tablodata.h"
#include "server/transfernesneleri.h"

#include <QDialog>

#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
class SepetIslemleri;
class SiparisAltPaneli;

// Order again: asks with TekrarSiparisSorusu (Yes focused), puts `satirlar` into the
// basket on a clone in the background, reloads the basket and shows the result in one
// message, naming the parts that are no longer found. `bitti` runs at the end on the
// GUI thread, whatever happened (also when the user said No); not at all when `pencere`
// is gone by then.
void TekrarSiparisVerSor(Oturum &oturum, SepetIslemleri &sepet, const TableData &satirlar, QWidget *pencere,
                         std::function<void()> bitti);

class Tayrinti_siparis : public QDialog {
    Q_OBJECT
public:
    // Starts loading the lines and the footer of the order `idno` at once; the grid
    // and "Tekrar Sipariş Ver" stay disabled until they are in. A connection that cannot
    // be opened shows its message and leaves that part empty; an error of a server call
    // closes the window and reaches the default error display.
    Tayrinti_siparis(Oturum &oturum, SepetIslemleri &sepet, int idno, QWidget *sahip);
    ~Tayrinti_siparis() override;

    // Totals, footer labels and the window's geometry.
    void SepetHesapla();
    bool yukleniyor() const { return m_yukleniyor; }

signals:
    // The lines and the footer have arrived (or failed).
    void yuklendi();

private:
    void Yukle();
    void KolonlariAyarla();

    Oturum &m_oturum;
    SepetIslemleri &m_sepetIslem;
    int m_idno;
    ResultTable *sepet;
    TSiparisDipAyrinti asagi;
    DataGrid *cxGrid2;
    SiparisAltPaneli *m_alt;
    QPushButton *Button1;   // "Kapat"
    QPushButton *Button2;   // "Excel Kaydet"
    QPushButton *Button3;   // "Tekrar Sipariş Ver"
    bool m_yukleniyor = false;
};

class TOncekiSiparislerSayfasi : public SekmeEkrani {
    Q_OBJECT
public:
    TOncekiSiparislerSayfasi(Oturum &oturum, SepetIslemleri &sepet, QWidget *parent = nullptr);
    ~TOncekiSiparislerSayfasi() override;

    // The tab has been shown: soncekiShow.
    void goster() override { soncekiShow(); }
    bool yukleniyor() const { return m_yukleniyor; }

signals:
    // The continuation of a list load has run (after its message, if any).
    void yuklemeBitti(bool basarili);
    // An order again started from the menu has ended.
    void tekrarSiparisBitti();

private:
    void Kur();
    void soncekiShow();
    void S1Click();                     // "Siparişi İncele", the double click
    void SipariBakiyeleriniz1Click();   // "Sipariş Bakiyeleriniz"
    void T1Click();                     // "Tüm Siparişler"
    void TekrarSiparis1Click();         // "Tekrar Sipariş Ver"
    void Mesgul(bool on);

    Oturum &m_oturum;
    SepetIslemleri &m_sepet;
    ResultTable *ONCEKILER;
    DataGrid *cxGrid3;
    QMenu *poponceki;
    bool m_yukleniyor = false;
};

} // namespace dorvanto
