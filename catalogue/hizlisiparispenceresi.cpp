/*
 * Runs the quick order window. Pasted text, Ctrl+V on the grid or a chosen file becomes lines in
 * `m_satirlar`. Each distinct folded code is queued once in `m_kuyruk`, and `m_bekleyenler`
 * records which line indices wait for it. At most `EsZamanliArama` stock searches run in the
 * background, and each answer is cached in `m_sonuclar` and applied to its waiting lines. "Sepete
 * Ekle" reloads the basket, asks before raising parts already in it, and sends on a cloned
 * connection while `m_gonderiliyor` locks the window. `GonderimSonucu` then reloads the basket
 * once and writes each line's outcome. `HizliParcaSecimi` resolves lines that match several parts.
 */
#include "catalogue/hizlisiparispenceresi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "catalogue/fiyatsunumu.h"
#include "catalogue/stoklistesi.h"
#include "common/grid/datagrid.h"
#include "common/grid/gridexcel.h"
#include "ordering/sepetislemleri.h"
#include "server/oturum.h"
#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace dorvanto {

namespace {
// A function-local static, built on first use. While it holds no target, `DosyaAcClick` falls back
// to `QFileDialog`.
std::function<QString(QWidget *)> &dosyaSecici()
{
    static std::function<QString(QWidget *)> f;
    return f;
}
} // namespace

// Passing an empty function restores the platform dialog for later clicks.
void SetHizliDosyaSecici(std::function<QString(QWidget *)> secici) { dosyaSecici() = std::move(secici); }

// ---- HizliParcaSecimi ------------------------------------------------------------

HizliParcaSecimi::HizliParcaSecimi(const ResultTable &stok, const QVector<int> &adaylar, int musteriTipi,
                                   QWidget *sahip)
    : QDialog(sahip)
{
    setObjectName(QStringLiteral("parcaSecimi"));
    setWindowTitle(QStringLiteral("Parça Seçimi"));
    setModal(true);
    resize(640, 300);
    auto *kok = new QVBoxLayout(this);
    kok->addWidget(new QLabel(QStringLiteral("Bu kod birden fazla parçaya uyuyor. Sepete eklenecek parçayı seçin:"), this));
    liste = new QListWidget(this);
    liste->setObjectName(QStringLiteral("adaylar"));
    liste->setAccessibleName(QStringLiteral("Uyan parçalar"));
    // Items are added in `adaylar` order, so list row k stands for `adaylar[k]`; `secilen()` and
    // `ParcaSec` rely on this one-to-one order.
    for (int r : adaylar) {
        // The net price comes from the stock-list price presentation for the session's customer
        // type, so the chooser shows the figure the dealer would be charged.
        const FiyatSunumu f = FiyatSunumuHesapla(stok, r, Kaynak::StokListesi, musteriTipi);
        liste->addItem(QStringLiteral("%1  –  %2  –  %3  –  Net: %4")
                           .arg(AlanMetin(stok, r, QStringLiteral("BARKOD")), AlanMetin(stok, r, QStringLiteral("ADI")),
                                AlanMetin(stok, r, QStringLiteral("MARKA")),
                                FormatFloat(QLatin1String(ParaBicimi), f.netFiyat)));
    }
    // The first candidate is preselected, so "Seç" without a click picks it. On an empty list the
    // current row stays -1.
    liste->setCurrentRow(0);
    kok->addWidget(liste, 1);
    auto *dugmeler = new QDialogButtonBox(this);
    QPushButton *sec = dugmeler->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    sec->setObjectName(QStringLiteral("sec"));
    QPushButton *vazgec = dugmeler->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(dugmeler, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click has already made the clicked item current, so accepting here returns that
    // item's index.
    connect(liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    kok->addWidget(dugmeler);
}

// Returns an index into the candidate list, not a stock row; -1 when nothing is current.
int HizliParcaSecimi::secilen() const { return liste->currentRow(); }

// ---- Thizlisiparis ---------------------------------------------------------------

Thizlisiparis::Thizlisiparis(Oturum &oturum, SepetIslemleri &sepet, QWidget *sahip)
    : QDialog(sahip), m_oturum(oturum), m_sepet(sepet)
{
    setObjectName(QStringLiteral("hizlisiparis"));
    setWindowTitle(QString::fromUtf8(HizliSiparisBasligi));
    // Non-modal, so the main window stays usable while lookups run.
    setModal(false);
    resize(1200, 700);
    // The table is parented to the window and built before `Kur`, because `Kur` binds the grid to
    // it.
    tablo = new ResultTable(this);
    HizliTabloKur(*tablo);
    Kur();
}

Thizlisiparis::~Thizlisiparis()
{
    // the continuations of running lookups belong to this window and go with it
    m_kuyruk.clear();
}

void Thizlisiparis::Kur()
{
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(8, 8, 8, 8);

    auto *ust = new QHBoxLayout;
    giris = new QPlainTextEdit(this);
    giris->setObjectName(QStringLiteral("giris"));
    giris->setAccessibleName(QStringLiteral("Kod ve adet listesi"));
    giris->setPlaceholderText(QStringLiteral(
        "Parça kodlarını ve adetleri yapıştırın: Excel'den iki sütun, \"kod;adet\", \"kod adet\" ya da yalnız kod (1 adet)"));
    giris->setFixedHeight(90);
    ust->addWidget(giris, 1);
    auto *ustDugmeler = new QVBoxLayout;
    listeyeAl = new QPushButton(QStringLiteral("Listeye Ekle"), this);
    listeyeAl->setObjectName(QStringLiteral("listeyeAl"));
    dosyaAc = new QPushButton(QStringLiteral("Dosya Aç"), this);
    dosyaAc->setObjectName(QStringLiteral("dosyaAc"));
    ustDugmeler->addWidget(listeyeAl);
    ustDugmeler->addWidget(dosyaAc);
    ustDugmeler->addStretch();
    ust->addLayout(ustDugmeler);
    kok->addLayout(ust);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Hızlı sipariş satırları"));
    // The grid's field names must equal the columns `HizliTabloKur` created, or the cells stay
    // empty. TUTAR gets a footer sum, which is the order total.
    std::vector<GridColumn> kolonlar;
    kolonlar.push_back(GridColumn(QStringLiteral("SATIR"), QStringLiteral("Satır"), 2));
    kolonlar.push_back(GridColumn(QStringLiteral("KOD"), QStringLiteral("Kod"), 4));
    kolonlar.push_back(GridColumn(QStringLiteral("MIKTAR"), QStringLiteral("Adet"), 2));
    kolonlar.push_back(GridColumn(QStringLiteral("ADI"), QStringLiteral("Açıklama"), 7));
    kolonlar.push_back(GridColumn(QStringLiteral("MARKA"), QStringLiteral("Marka"), 3));
    kolonlar.push_back(GridColumn(QStringLiteral("DURUM"), QStringLiteral("Durum"), 2).status());
    kolonlar.push_back(GridColumn(QStringLiteral("NETFIYAT"), QStringLiteral("Net Fiyat"), 3));
    kolonlar.push_back(GridColumn(QStringLiteral("KDVDAHIL"), QStringLiteral("KDV Dahil"), 3));
    kolonlar.push_back(GridColumn(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 3).sumInFooter());
    kolonlar.push_back(GridColumn(QStringLiteral("SONUC"), QStringLiteral("Sonuç"), 4));
    kolonlar.push_back(GridColumn(QStringLiteral("NEDEN"), QStringLiteral("Neden"), 5));
    cxGrid1->setColumns(std::move(kolonlar));
    cxGrid1->setRowIndicator(true);
    cxGrid1->setFilterButtons(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setAutoWidth(true);
    cxGrid1->bind(tablo);
    // The filter is installed on the grid's view, not on the dialog, so Ctrl+V is caught where the
    // grid would otherwise handle it.
    cxGrid1->view()->installEventFilter(this);
    kok->addWidget(cxGrid1, 1);

    auto *alt = new QHBoxLayout;
    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("ozet"));
    alt->addWidget(ozet, 1);
    ilerleme = new QProgressBar(this);
    ilerleme->setObjectName(QStringLiteral("ilerleme"));
    ilerleme->setAccessibleName(QStringLiteral("Arama ilerlemesi"));
    ilerleme->setFixedWidth(220);
    ilerleme->setVisible(false);
    alt->addWidget(ilerleme);
    durdur = new QPushButton(QStringLiteral("Durdur"), this);
    durdur->setObjectName(QStringLiteral("durdur"));
    durdur->setVisible(false);
    alt->addWidget(durdur);
    sepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    sepeteEkle->setObjectName(QStringLiteral("sepeteEkle"));
    excelKaydet = new QPushButton(QStringLiteral("Excel Kaydet"), this);
    excelKaydet->setObjectName(QStringLiteral("excelKaydet"));
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("kapat"));
    for (QPushButton *b : {listeyeAl, dosyaAc, durdur, sepeteEkle, excelKaydet, kapat}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
    }
    alt->addWidget(sepeteEkle);
    alt->addWidget(excelKaydet);
    alt->addWidget(kapat);
    kok->addLayout(alt);

    // The background send may not touch widgets. It only increments an atomic counter, and this
    // timer copies that counter into the bar every 100 ms.
    m_ilerlemeZamani = new QTimer(this);
    m_ilerlemeZamani->setInterval(100);
    connect(m_ilerlemeZamani, &QTimer::timeout, this, [this] {
        // `m_ilerleme` stays null until the first send, so a tick before that does nothing.
        if (m_ilerleme)
            ilerleme->setValue(m_ilerleme->load());
    });

    connect(listeyeAl, &QPushButton::clicked, this, [this] {
        SatirlariEkle(giris->toPlainText());
        // The box is cleared even when the text yielded no lines.
        giris->clear();
    });
    connect(dosyaAc, &QPushButton::clicked, this, &Thizlisiparis::DosyaAcClick);
    connect(durdur, &QPushButton::clicked, this, [this] {
        // the lookups that run finish; the lines of the others stay "Bekliyor" until
        // lines are added again
        m_durduruldu = true;
        // Dropping the queued codes from `m_bekleyenler` detaches their lines. Codes already
        // running keep their entries and still fill their lines.
        for (const QString &aranan : std::as_const(m_kuyruk))
            m_bekleyenler.remove(aranan);
        m_kuyruk.clear();
        DurumuGuncelle();
    });
    connect(sepeteEkle, &QPushButton::clicked, this, &Thizlisiparis::SepeteEkleClick);
    // Exports what the grid shows, including its footer total.
    connect(excelKaydet, &QPushButton::clicked, this, [this] { GridExcelKaydet(cxGrid1, this); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, &Thizlisiparis::ParcaSec);
    DurumuGuncelle();
}

bool Thizlisiparis::eventFilter(QObject *o, QEvent *e)
{
    // Ctrl+V on the grid: the clipboard's lines go straight into the list.
    if (o == cxGrid1->view() && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste)) {
        Yapistir();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Thizlisiparis::reject()
{
    // Escape and "Kapat" go through `reject`. Ignoring them while sending keeps the window alive
    // until `GonderimSonucu` has written every line.
    if (m_gonderiliyor)
        return;
    QDialog::reject();
}

void Thizlisiparis::closeEvent(QCloseEvent *e)
{
    if (m_gonderiliyor) {
        // The close box takes this path. Ignoring the event keeps the window open during a send.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Thizlisiparis::Yapistir()
{
    SatirlariEkle(QGuiApplication::clipboard()->text());
}

void Thizlisiparis::SatirlariEkle(const QString &metin) { GirdileriEkle(HizliMetniAyir(metin)); }

void Thizlisiparis::GirdileriEkle(const QVector<HizliGirdi> &girdiler)
{
    // Empty input returns early and leaves a pending stop in force.
    if (girdiler.isEmpty())
        return;
    // New lines lift a stop, so lookups resume.
    m_durduruldu = false;
    const int ilk = int(m_satirlar.size());
    // lines left waiting by "Durdur" are looked up again with the new ones
    for (int i = 0; i < ilk; ++i) {
        if (m_satirlar[i].durum != HizliDurum::Bekliyor)
            continue;
        const QString aranan = HizliAramaMetni(m_satirlar[i].girdi.kod);
        // A code still queued or running already has an entry; the line index is only appended,
        // and not twice. Only a code with no entry is queued again.
        if (m_bekleyenler.contains(aranan) && !m_bekleyenler[aranan].contains(i))
            m_bekleyenler[aranan] << i;
        else if (!m_bekleyenler.contains(aranan)) {
            m_kuyruk << aranan;
            m_bekleyenler[aranan] << i;
        }
    }
    for (const HizliGirdi &g : girdiler) {
        HizliSatir s;
        s.girdi = g;
        m_satirlar << s;
    }
    // one lookup per distinct code; a code looked up before answers at once
    for (int i = ilk; i < m_satirlar.size(); ++i) {
        const QString aranan = HizliAramaMetni(m_satirlar[i].girdi.kod);
        // A cached answer fills the line at once, with no new search. Failed lookups are never
        // cached, so their codes are searched again.
        if (auto it = m_sonuclar.constFind(aranan); it != m_sonuclar.constEnd() && *it) {
            HizliSonucuUygula(m_satirlar[i], *it);
            continue;
        }
        // The code is queued only on its first appearance. Example: three new lines with codes X,
        // Y, X queue X and Y, and `m_bekleyenler[X]` becomes {i, i+2}.
        if (!m_bekleyenler.contains(aranan))
            m_kuyruk << aranan;
        m_bekleyenler[aranan] << i;
    }
    HizliTabloDoldur(*tablo, m_satirlar, m_oturum.MusteriTipi());
    // With nothing running, the bar restarts at 0 over the queue. Otherwise the maximum grows: 2
    // of 5 done, then 3 codes added, gives 2 of 8.
    if (m_calisan == 0) {
        ilerleme->setRange(0, int(m_kuyruk.size()));
        ilerleme->setValue(0);
    } else {
        ilerleme->setMaximum(ilerleme->maximum() + int(m_kuyruk.size()));
    }
    SiradakileriBaslat();
    DurumuGuncelle();
}

void Thizlisiparis::SiradakileriBaslat()
{
    // Each call tops up to `EsZamanliArama` running searches. It is called again from every
    // continuation, so the queue drains as answers arrive.
    while (m_calisan < EsZamanliArama && !m_kuyruk.isEmpty() && !m_durduruldu) {
        const QString aranan = m_kuyruk.takeFirst();
        ++m_calisan;
        // exactly as the stock tab searches: its folded text, the session's customer
        auto bilgi = std::shared_ptr<TSonucBilgisi>(m_oturum.BilgiKopyasi().release());
        // `sonuc` and `basarili` are written by the worker and read only in the continuation,
        // after the worker has finished.
        auto sonuc = std::make_shared<TableData>();
        auto basarili = std::make_shared<bool>(false);
        // Only a pointer to the session's connection crosses to the worker, not the session
        // itself.
        const ServerConnection *bagc = &m_oturum.bagc;
        Async([bagc, aranan, bilgi, sonuc, basarili] {
            *basarili = StokListesiGetir(*bagc, aranan, bilgi->Kopya(), *sonuc);
        }).Await([this, aranan, sonuc, basarili] {
            // Runs on the window's thread, with `this` as context. The counter must drop before
            // `SiradakileriBaslat`, or a freed slot would stay unused.
            --m_calisan;
            std::shared_ptr<ResultTable> stok;
            // A failed search leaves `stok` null, which `HizliSonucuUygula` turns into the
            // lookup-failed state.
            if (*basarili) {
                stok = std::make_shared<ResultTable>();
                stok->assign(std::move(*sonuc));
            }
            AramaSonucu(aranan, std::move(stok));
            SiradakileriBaslat();
            DurumuGuncelle();
            // This also fires after "Durdur", once the last running search ends.
            if (m_calisan == 0)
                emit aramaBitti();
        }, this);
    }
}

void Thizlisiparis::AramaSonucu(const QString &aranan, std::shared_ptr<ResultTable> stok)
{
    // Only real answers are cached; a null answer lets a later addition search the code again.
    if (stok)
        m_sonuclar.insert(aranan, stok);
    // `take` removes the entry, so a line with this code added later must find the cache or queue
    // a new search.
    const QVector<int> satirlar = m_bekleyenler.take(aranan);
    for (int i : satirlar) {
        // Skips an index that is no longer a valid line.
        if (i >= m_satirlar.size())
            continue;
        HizliSonucuUygula(m_satirlar[i], stok);
        HizliTabloSatiriYaz(*tablo, i, m_satirlar[i], m_oturum.MusteriTipi());
    }
    // The bar counts answered codes, not lines, matching how `GirdileriEkle` sized it.
    ilerleme->setValue(ilerleme->value() + 1);
}

void Thizlisiparis::DurumuGuncelle()
{
    // Searching means searches are running, or the queue still holds codes and no stop is pending.
    // "Sepete Ekle" stays off until every answer is in.
    const bool arama = m_calisan > 0 || (!m_kuyruk.isEmpty() && !m_durduruldu);
    ilerleme->setVisible(arama || m_gonderiliyor);
    durdur->setVisible(arama);
    durdur->setEnabled(arama && !m_durduruldu);
    sepeteEkle->setEnabled(!arama && !m_gonderiliyor);
    listeyeAl->setEnabled(!m_gonderiliyor);
    dosyaAc->setEnabled(!m_gonderiliyor);
    // One counter per `HizliDurum` value; the array has as many slots as the enum has states.
    int sayi[8] = {};
    for (const HizliSatir &s : std::as_const(m_satirlar))
        ++sayi[int(s.durum)];
    QStringList parcalar;
    auto ekle = [&](HizliDurum d) {
        if (sayi[int(d)])
            parcalar << QStringLiteral("%1 %2").arg(sayi[int(d)]).arg(HizliDurumMetni(d).toLower());
    };
    // States are listed in a fixed order and zero counts are left out. Example: 5 lines, 3 found
    // and 2 not found give "5 satır: " then two parts for those two states.
    for (HizliDurum d : {HizliDurum::Bulundu, HizliDurum::BirdenFazla, HizliDurum::Bulunamadi,
                         HizliDurum::HataliMiktar, HizliDurum::AramaHatasi, HizliDurum::Eklendi,
                         HizliDurum::EklenemeDi, HizliDurum::Bekliyor})
        ekle(d);
    ozet->setText(m_satirlar.isEmpty() ? QString()
                                       : QStringLiteral("%1 satır: %2").arg(m_satirlar.size()).arg(parcalar.join(QStringLiteral(", "))));
}

void Thizlisiparis::DosyaAcClick()
{
    QString yol;
    if (dosyaSecici())
        yol = dosyaSecici()(this);
    else
        yol = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Aç"), QString(),
                                           QStringLiteral("Kod listeleri (*.xlsx *.csv *.txt);;Tüm dosyalar (*)"));
    // An empty path means the chooser was cancelled.
    if (yol.isEmpty())
        return;
    QVector<HizliGirdi> girdiler;
    QString hata;
    // A reader failure is shown with the reader's own message, and nothing is added.
    if (!HizliDosyaOku(yol, girdiler, hata)) {
        MesajGoster(hata, mtHata, YalnizTamam, vdTamam, this);
        return;
    }
    if (girdiler.isEmpty()) {
        MesajGoster(QStringLiteral("Dosyada parça kodu bulunamadı."), mtUyari, YalnizTamam, vdTamam, this);
        return;
    }
    GirdileriEkle(girdiler);
}

void Thizlisiparis::ParcaSec(int satir)
{
    // Line picking is refused while sending, because the send owns the lines' states.
    if (satir < 0 || satir >= m_satirlar.size() || m_gonderiliyor)
        return;
    HizliSatir &s = m_satirlar[satir];
    // Only lines with at least two candidates, not yet in the basket and with a kept answer can be
    // picked for.
    if (s.adaylar.size() < 2 || s.durum == HizliDurum::Eklendi || !s.stok)
        return;
    HizliParcaSecimi d(*s.stok, s.adaylar, m_oturum.MusteriTipi(), this);
    if (d.exec() != QDialog::Accepted || d.secilen() < 0)
        return;
    // `value` maps the list index to a stock row and gives -1 when out of range.
    s.secilen = s.adaylar.value(d.secilen(), -1);
    // The choice is kept either way, but the line becomes found only with a valid quantity; a line
    // with a bad quantity keeps its state.
    if (s.girdi.miktarGecerli && s.secilen >= 0)
        s.durum = HizliDurum::Bulundu;
    HizliTabloSatiriYaz(*tablo, satir, s, m_oturum.MusteriTipi());
    DurumuGuncelle();
}

void Thizlisiparis::SepeteEkleClick()
{
    // A send while searches run would miss lines still waiting for answers.
    if (m_gonderiliyor || m_calisan > 0)
        return;
    // the basket as the server holds it now: parts in it get their line changed
    if (m_sepet.SepetYukle() != SepetIslemleri::Yukleme::Yuklendi)
        return;   // the basket operations have told the user
    // Built against the freshly loaded basket. Lines whose part is already in it come back as
    // updates, not additions.
    QVector<HizliGonderim> gonderimler =
        HizliGonderimleriKur(m_satirlar, m_sepet.sepet(), m_oturum.sbilgi, m_oturum.MusteriTipi());
    if (gonderimler.isEmpty()) {
        MesajGoster(QStringLiteral("Sepete eklenecek satır yok: bulunan ve adedi geçerli satırlar eklenir."), mtUyari,
                    YalnizTamam, vdTamam, this);
        return;
    }
    QStringList sepettekiler;
    for (const HizliGonderim &g : std::as_const(gonderimler))
        if (g.tur == HizliGonderim::Tur::Guncelle)
            sepettekiler << QStringLiteral("%1 (sepette %2, eklenecek %3)")
                                .arg(g.guncelle.barkod)
                                .arg(g.sepettekiMiktar)
                                .arg(g.guncelle.miktar - g.sepettekiMiktar);
    if (!sepettekiler.isEmpty()) {
        const int cevap = MesajGoster(QStringLiteral("Şu parçalar sepetinizde zaten var:\n%1\n\nSepetteki satırların adedi "
                                                     "girilen adet kadar artırılsın mı ?\n(Hayır: bu parçalar eklenmez.)")
                                          .arg(sepettekiler.join(u'\n')),
                                      mtSoru, EvetHayir, vdEvet, this);
        // Any answer but yes drops every update. Their lines are marked as not added with a
        // reason, and the additions still go.
        if (cevap != mrYes) {
            QVector<HizliGonderim> kalan;
            for (const HizliGonderim &g : std::as_const(gonderimler)) {
                if (g.tur != HizliGonderim::Tur::Guncelle) {
                    kalan << g;
                    continue;
                }
                for (int i : g.satirlar) {
                    m_satirlar[i].durum = HizliDurum::EklenemeDi;
                    m_satirlar[i].neden = QStringLiteral("Parça sepette var; artırılması istenmedi.");
                    HizliTabloSatiriYaz(*tablo, i, m_satirlar[i], m_oturum.MusteriTipi());
                }
            }
            gonderimler = kalan;
            // If only updates were planned and they were declined, nothing is sent; the summary
            // still shows the new states.
            if (gonderimler.isEmpty()) {
                DurumuGuncelle();
                return;
            }
        }
    }

    // From here until `GonderimSonucu`, closing, adding lines and picking parts are refused.
    m_gonderiliyor = true;
    // A fresh counter for each send. The worker holds its own reference (`sayac`), so the counter
    // outlives a later send replacing `m_ilerleme`.
    m_ilerleme = std::make_shared<std::atomic<int>>(0);
    ilerleme->setRange(0, int(gonderimler.size()));
    ilerleme->setValue(0);
    m_ilerlemeZamani->start();
    DurumuGuncelle();
    // The basket's set is taken before sending and handed to `HizliSonuclariUygula` together with
    // the reloaded basket.
    const QSet<int> onceki = HizliSepetStoklari(m_sepet.sepet());
    auto bilgi = std::shared_ptr<TSonucBilgisi>(m_oturum.BilgiKopyasi().release());
    // The send goes over a clone of the session's connection, held only by the worker lambda.
    auto klon = std::shared_ptr<ServerConnection>(m_oturum.Klon().release());
    auto sonuclar = std::make_shared<QVector<HizliGonderimSonucu>>();
    auto sayac = m_ilerleme;
    // The worker fills `sonuclar` and advances `sayac` as it goes. The continuation reads the
    // results on the window's thread.
    Async([klon, bilgi, gonderimler, sonuclar, sayac] {
        *sonuclar = HizliGonder(*klon, *bilgi, gonderimler, sayac.get());
    }).Await([this, gonderimler, sonuclar, onceki] { GonderimSonucu(gonderimler, *sonuclar, onceki); }, this);
}

void Thizlisiparis::GonderimSonucu(const QVector<HizliGonderim> &gonderimler,
                                   const QVector<HizliGonderimSonucu> &sonuclar, const QSet<int> &onceki)
{
    m_ilerlemeZamani->stop();
    // The flag is cleared first, so `DurumuGuncelle` below re-enables the buttons.
    m_gonderiliyor = false;
    // one reload of the basket for the whole list
    m_sepet.SepetYukle();
    // Each line's outcome comes from the send results together with the reloaded basket; the
    // `onceki` set is passed alongside them.
    HizliSonuclariUygula(m_satirlar, gonderimler, sonuclar, onceki, m_sepet.sepet());
    QStringList girenler, girmeyenler;
    for (const HizliGonderim &g : gonderimler)
        for (int i : g.satirlar)
            (m_satirlar[i].durum == HizliDurum::Eklendi ? girenler : girmeyenler)
                << QString::number(m_satirlar[i].girdi.satirNo);
    // Every row is rewritten, since the outcome may have changed any line that was sent.
    for (int i = 0; i < m_satirlar.size(); ++i)
        HizliTabloSatiriYaz(*tablo, i, m_satirlar[i], m_oturum.MusteriTipi());
    DurumuGuncelle();
    emit gonderimBitti();
    if (girmeyenler.isEmpty()) {
        MesajGoster(QStringLiteral("%1 satır sepete eklendi.").arg(girenler.size()), mtBilgi, YalnizTamam, vdTamam, this);
    } else {
        QString m = girenler.isEmpty() ? QStringLiteral("Hiçbir satır sepete eklenemedi.")
                                       : QStringLiteral("%1 satır sepete eklendi (satır %2).")
                                             .arg(girenler.size())
                                             .arg(girenler.join(QStringLiteral(", ")));
        m += QStringLiteral("\n%1 satır eklenemedi (satır %2); nedenleri listede. Eklenen satırlar yeniden "
                            "gönderilmez.")
                 .arg(girmeyenler.size())
                 .arg(girmeyenler.join(QStringLiteral(", ")));
        MesajGoster(m, mtUyari, YalnizTamam, vdTamam, this);
    }
    // The basket tab is requested only when at least one line went in.
    if (!girenler.isEmpty())
        emit sepetGosterIstendi();
}

} // namespace dorvanto
