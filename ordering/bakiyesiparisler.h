// The open-balance orders: the window Tbakiyesiparisler ("Bakiye Siparişler") lists the
// order lines not delivered in full, with the totals and the order data of the focused
// line, and lets the user delete a balance, change its quantity (Tbakiyedegistir) and,
// for customer type 2, its price (Tfiyatdegistir). Every change is a server call
// followed by a full reload that keeps the focused line.
//
// Two uses: embedded without border in the "Bakiyeler" tab (TBakiyelerSekmesi builds a
// fresh window on every showing of the tab and releases it when the tab is left), and
// modal from "Sipariş Bakiyeleriniz" (BakiyeSiparisleriAc).
//
// The loads and changes run on a clone of the main connection in the background while
// the grid and the menu take no input; the window keeps painting.
#pragma once

#include "app/sekmeekrani.h"
#include "ordering/siparisislemleri.h"
#include "server/transfernesneleri.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
class SiparisAltPaneli;

// "Bakiye Değiştir": the line's data and the new balance `adet` (1 to 1000).
class Tbakiyedegistir : public QDialog {
    Q_OBJECT
public:
    Tbakiyedegistir(const BakiyeSatiri &satir, int musteriTipi, QWidget *sahip);
    int yeniBakiye() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;   // adetKeyDown

private:
    QSpinBox *adet;
};

// "Fiyat Değiştir": price `_fiyat` and discount `_iskonto`, with the preview of the net
// and the tax-inclusive price (at the line's own KDV) in LBLNET and LABELKDV.
class Tfiyatdegistir : public QDialog {
    Q_OBJECT
public:
    Tfiyatdegistir(const BakiyeSatiri &satir, QWidget *sahip);
    double fiyat() const;
    double iskonto() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;   // _fiyatKeyUp, _iskontoKeyUp

private:
    void NetFiyatGoster();

    QDoubleSpinBox *_fiyat, *_iskonto;
    QLabel *LBLNET, *LABELKDV;
    double m_kdv;
};

class Tbakiyesiparisler : public QDialog {
    Q_OBJECT
public:
    enum class Kullanim { Gomulu, Modal };
    Tbakiyesiparisler(Oturum &oturum, Kullanim kullanim, QWidget *sahip);
    ~Tbakiyesiparisler() override;

    // Loads the balance lines, then the totals and the footer of the focused line.
    void BakiyeAlalim();
    // Places the modal window: left 50, width screen - 100, height screen - 150.
    void Goster();
    bool mesgulMu() const { return m_mesgul; }

signals:
    // A load (or a change with its reload) has ended; `basarili` false after an error.
    void yuklendi(bool basarili);
    // The footer of the focused line has been written.
    void dipYazildi();

private:
    void Kur();
    void B1Click();   // "Bakiyeyi Sil"
    void B2Click();   // "Bakiye Değiştir"
    void F1Click();   // "Fiyat Değiştir"
    // Runs `degisiklik` (may be empty) and then the reload on a clone in the background;
    // `sonra` runs after a reload that worked.
    void Calistir(std::function<void(ServerConnection &)> degisiklik, std::function<void()> sonra);
    void BakiyeToplamHesapla();
    void DipBilgiGetir();
    void DipBilgiYaz();
    void KolonlariAyarla();
    void Mesgul(bool on);
    bool OdakSatiri(BakiyeSatiri &s) const;

    Oturum &m_oturum;
    Kullanim m_kullanim;
    ResultTable *bakiyesepet;
    TSiparisDipAyrinti asagi;
    DataGrid *cxGrid2;
    QMenu *PopupMenu1;
    QAction *B1, *B2, *F1;
    SiparisAltPaneli *m_alt;
    QPushButton *Button1;   // "Kapat"
    QPushButton *Button2;   // "Excel Kaydet"
    bool m_mesgul = false;
    int m_dipIstegi = 0;    // only the newest footer request is written
};

// The "Bakiyeler" tab: a fresh embedded Tbakiyesiparisler on every showing, released
// when the tab is left.
class TBakiyelerSekmesi : public SekmeEkrani {
    Q_OBJECT
public:
    explicit TBakiyelerSekmesi(Oturum &oturum, QWidget *parent = nullptr);
    void goster() override;   // sTabbakiyelerShow
    Tbakiyesiparisler *pencere() const { return benimbakiyesiparisler; }

protected:
    void hideEvent(QHideEvent *e) override;   // sTabbakiyelerHide

private:
    Oturum &m_oturum;
    QPointer<Tbakiyesiparisler> benimbakiyesiparisler;
};

// "Sipariş Bakiyeleriniz": the modal window, owned by `sahip` for one showing.
void BakiyeSiparisleriAc(Oturum &oturum, QWidget *sahip);

} // namespace dorvanto
