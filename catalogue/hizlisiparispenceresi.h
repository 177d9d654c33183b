// Thizlisiparis, the window "Hızlı Sipariş": the dealer pastes lines of part codes and
// quantities (or opens a .csv/.txt/.xlsx file), each distinct code is looked up in the
// background with the stock search, and the preview grid shows per line the part
// found, its prices and the line's state. "Sepete Ekle" adds the lines that can go,
// "Excel Kaydet" exports the preview, "Kapat" closes.
//
// A tool window over the main window (not modal: the grid and the main window stay
// usable while codes are looked up). Opened by the main window from the stock tab's
// button and from the general menu.
#pragma once

#include "catalogue/hizlisepet.h"
#include "catalogue/hizlisiparis.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace dorvanto {

class DataGrid;
class Oturum;
class ResultTable;
class SepetIslemleri;

class Thizlisiparis : public QDialog {
    Q_OBJECT
public:
    Thizlisiparis(Oturum &oturum, SepetIslemleri &sepet, QWidget *sahip = nullptr);
    ~Thizlisiparis() override;

    // Lines added to the list (and looked up), as if pasted.
    void SatirlariEkle(const QString &metin);
    void GirdileriEkle(const QVector<HizliGirdi> &girdiler);

    const QVector<HizliSatir> &satirlar() const { return m_satirlar; }
    bool araniyor() const { return m_calisan > 0; }
    bool gonderiliyor() const { return m_gonderiliyor; }

    // How many lookups run at the same time.
    static constexpr int EsZamanliArama = 3;

    // Closing (Kapat, Escape, the window's close box) waits while lines are being
    // sent: the outcome of every line must reach the list.
    void reject() override;

signals:
    // Every lookup that was started has ended (or was stopped).
    void aramaBitti();
    // The sending has ended and the basket has been reloaded.
    void gonderimBitti();
    // Lines went into the basket: the basket tab is to be shown.
    void sepetGosterIstendi();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Kur();
    void SiradakileriBaslat();
    void AramaSonucu(const QString &aranan, std::shared_ptr<ResultTable> stok);
    void DurumuGuncelle();
    void DosyaAcClick();
    void SepeteEkleClick();
    void GonderimSonucu(const QVector<HizliGonderim> &gonderimler, const QVector<HizliGonderimSonucu> &sonuclar,
                        const QSet<int> &onceki);
    void ParcaSec(int satir);
    void Yapistir();

    Oturum &m_oturum;
    SepetIslemleri &m_sepet;
    QVector<HizliSatir> m_satirlar;
    QStringList m_kuyruk;                         // folded codes still to look up
    QHash<QString, std::shared_ptr<ResultTable>> m_sonuclar;   // folded code → its answer
    QHash<QString, QVector<int>> m_bekleyenler;  // folded code → lines waiting for it
    int m_calisan = 0;
    bool m_durduruldu = false;
    bool m_gonderiliyor = false;
    std::shared_ptr<std::atomic<int>> m_ilerleme;

    ResultTable *tablo = nullptr;
    QPlainTextEdit *giris = nullptr;
    QPushButton *listeyeAl = nullptr, *dosyaAc = nullptr, *durdur = nullptr, *sepeteEkle = nullptr,
                *excelKaydet = nullptr, *kapat = nullptr;
    DataGrid *cxGrid1 = nullptr;
    QProgressBar *ilerleme = nullptr;
    QLabel *ozet = nullptr;
    QTimer *m_ilerlemeZamani = nullptr;
};

// Test seam of "Dosya Aç": answers the chosen file (empty: cancelled). Empty: the
// platform's open dialog.
void SetHizliDosyaSecici(std::function<QString(QWidget *)> secici);

// The chooser of a line with several parts: one entry per candidate (code, description,
// make, net price), "Seç" and "Vazgeç". Shown modally; `secilen()` is the index among
// the candidates.
class HizliParcaSecimi : public QDialog {
    Q_OBJECT
public:
    HizliParcaSecimi(const ResultTable &stok, const QVector<int> &adaylar, int musteriTipi, QWidget *sahip);
    int secilen() const;

private:
    QListWidget *liste;
};

inline constexpr const char *HizliSiparisBasligi = "Hızlı Sipariş";

} // namespace dorvanto
