// TForm1, the main window: header, search row, banner strip, the nine tab pages, the
// status legend and the ticker bar, the general menu, the close confirmation, the
// login at creation and the start-up background task.
//
// The window owns the session (Oturum: the main connection and the logged-in record)
// and places the tab screens: each screen is a SekmeEkrani that builds its own
// controls, and the window only connects its signals (caption, busy indicator,
// search requests, tab requests) in Yerlestir(). See docs/architecture.md.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace dorvanto {

class KayanSerit;
class KayanYazi;
class MesgulGostergesi;
class Oturum;
class RozetliSekmeler;
class ServerConnection;
class TSonucBilgisi;
class SekmeEkrani;
class SepetIslemleri;
class StokListesiSayfasi;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Identity, connection, the login and the start-up task; false when the program
    // ended (the exit hook of the tests returns).
    bool FormCreate();

    Oturum &oturum() { return *m_oturum; }

signals:
    // The start-up task and its continuation have run.
    void baslangicBitti();

protected:
    void closeEvent(QCloseEvent *e) override;   // FormCloseQuery
    void resizeEvent(QResizeEvent *e) override;

private:
    // One step of the start-up task: a plain function of the subsystem that provides
    // it, run on the task's worker with the task's connection (a clone of the main
    // one; the step clones it again for its call) and a copy of the logged-in record
    // made when the task started. An error of a step whose
    // `hataYutulur` is set is swallowed; any other ends the task and reaches the
    // default error display. A step reaches controls only through the GUI thread and
    // a guarded pointer: the window may be closed while the task runs.
    struct BaslangicAdimi {
        const char *ad;
        std::function<void(const ServerConnection &, const TSonucBilgisi &)> calistir;
        bool hataYutulur;
    };

    void Kur();
    void EkranlariKur();
    void BaslangicAdimlariniKur();
    // Places `ekran` in the tab page `sayfa` and connects it: caption, busy indicator
    // `gif` (may be null), search and tab requests, "the tab was shown".
    void Yerlestir(SekmeEkrani *ekran, QWidget *sayfa, MesgulGostergesi *gif);
    bool GirisYap();
    void MusteriTipiDuzeni(int musteriTipi);
    void BaslangicGoreviniBaslat();
    static void AnaBilgiAl(const QPointer<TForm1> &pencere);
    void BaslikEtiketleriniYaz();
    void musteritusClick();
    void WebSitesi1Click();
    void R1Click();   // "Raporlar"
    void HizliSiparisAc();   // "Hızlı Sipariş": the one quick-order window, opened or brought up
    void SekmeDegisti(int indeks);
    void SekmeBasligiYaz(QWidget *sayfa, const QString &baslik);
    void SekmeyeGec(const QString &sayfaAdi);
    // The header and the banners by the window's size: on a low window the header is
    // shorter (logo and banner scaled with it), on a narrow one the header banner is
    // narrower, and the banner strip is scaled down to the window's width.
    void UstDuzeniAyarla();

    Oturum *m_oturum;
    QList<BaslangicAdimi> m_baslangicAdimlari;
    // Run on the GUI thread after the start-up task, in order.
    QList<std::function<void()>> m_baslangicSonrasi;

    QWidget *m_ust;
    QLabel *m_logo;
    QLabel *m_kullanicilbl;
    QLabel *m_cariadilbl;
    QLabel *m_saticilbl;
    QLabel *m_banner1;
    QLabel *m_banner2;
    QToolButton *m_menutus;
    QMenu *m_genelmenu;
    QAction *m_M1, *m_N4, *m_WebSitesi1, *m_G1, *m_R1;
    QWidget *m_aramaSatiri;
    QToolButton *m_musteritus;
    MesgulGostergesi *m_gif[6];
    RozetliSekmeler *m_sekmeler;
    QWidget *m_sayfa[9];
    QWidget *m_panel5;
    QWidget *m_kayanyazi;
    KayanYazi *m_kayanyaziSerit;   // the news ticker `kayanyazi` in the ticker area
    KayanSerit *m_altbanner;
    QLabel *m_image3;
    SepetIslemleri *m_sepetIslem = nullptr;
    StokListesiSayfasi *m_stokSayfasi = nullptr;
    QPointer<QWidget> m_hizliSiparis;
    QList<SekmeEkrani *> m_ekranlar;
};

// The regional settings of money and dates: the user's, or the Turkish ones when the
// system has none (the "C" locale).
void BolgeAyarlariniUygula();

// Program start: GUI, look, main window (with the login), message loop.
int ProgramiCalistir(int argc, char **argv);

} // namespace dorvanto
