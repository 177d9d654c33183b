/*
 * Drives one part-list tab. The constructor builds a grid bound to a ResultTable. goster starts a
 * background fetch through a cloned server connection, and YuklemeBitti swaps the fetched rows in
 * afterwards. The flags m_yukleniyor, m_tekrarYukle and m_duzenBekliyor are shared by goster,
 * KolonlariAyarla and SatirAc, so a show, a resize or a double click that arrives mid-load is
 * queued, deferred or ignored. The column layout picks weights or best fit from the screen width,
 * and a change of the session's customer reloads a visible list.
 */
#include "catalogue/parcalistesi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "catalogue/fiyatsunumu.h"
#include "catalogue/stokayarinti.h"
#include "catalogue/stoklistesi.h"
#include "catalogue/yenikolonlari.h"
#include "common/grid/datagrid.h"
#include "common/musteritipi.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace dorvanto {

namespace {
// Outcome of one background load. Hata is the starting value, so when Getir throws the status
// stays Hata; YuklemeBitti then neither replaces the rows nor shows the connection message.
enum Durum { Hata, BaglantiYok, Tamam };

// Column set for the tab kind: Yeniler uses the new-stock columns, and the other kind uses the
// campaign columns.
const QVector<StokKolonu> &kolonlar(ParcaListesiSayfasi::Tur t)
{
    return t == ParcaListesiSayfasi::Tur::Yeniler ? YeniStokKolonlari() : KampanyaliKolonlari();
}
// The grid name for the tab kind. It names the result table and is passed to the column builder
// and to the customer-type column rules.
QString izgara(ParcaListesiSayfasi::Tur t)
{
    return QLatin1String(t == ParcaListesiSayfasi::Tur::Yeniler ? YenilerIzgarasi : KampanyaliIzgarasi);
}
} // namespace

// The result table is created before Kur, so Kur can bind the grid to it. The customer-change
// connection is made only after the grid exists.
ParcaListesiSayfasi::ParcaListesiSayfasi(Tur tur, Oturum &oturum, SepetIslemleri &sepet, QWidget *parent)
    : SekmeEkrani(parent), m_tur(tur), m_oturum(oturum), m_sepet(sepet)
{
    const bool yeni = tur == Tur::Yeniler;
    setObjectName(yeni ? QStringLiteral("YeniStoklarSayfasi") : QStringLiteral("KampanyaliSayfasi"));
    m_tablo = new ResultTable(this);
    m_tablo->setObjectName(izgara(tur));
    Kur();
    connect(&m_oturum, &Oturum::cariDegisti, this, &ParcaListesiSayfasi::CariDegisti);
}

ParcaListesiSayfasi::~ParcaListesiSayfasi() = default;

// Builds the grid to fill the whole tab with no margins. It gets one column per entry of the tab's
// column set and is bound to m_tablo; a double click opens the focused row, and every grid resize
// runs the layout rule.
void ParcaListesiSayfasi::Kur()
{
    const bool yeni = m_tur == Tur::Yeniler;
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(yeni ? QStringLiteral("cxGrid6") : QStringLiteral("cxkampanyali"));
    m_grid->view()->setObjectName(yeni ? QStringLiteral("cxGridDBTableView5") : QStringLiteral("cxGridDBTableViewkampanyali"));
    m_grid->view()->setAccessibleName(yeni ? QStringLiteral("Yeni stoklar") : QStringLiteral("Kampanyalı stoklar"));
    m_grid->setAccessibleName(yeni ? QStringLiteral("Yeni stoklar") : QStringLiteral("Kampanyalı stoklar"));
    yerlesim->addWidget(m_grid);

    std::vector<GridColumn> gk;
    for (const StokKolonu &k : kolonlar(m_tur))
        gk.push_back(StokGridKolonu(k, 0, izgara(m_tur)));
    m_grid->setColumns(std::move(gk));
    m_grid->setRowHeight(GenisSatirYuksekligi);
    m_grid->setHeaderHeight(BaslikYuksekligi);
    m_grid->setFilterButtons(true);
    m_grid->setColumnChooserEnabled(true);
    m_grid->setIncrementalSearch(true);
    m_grid->setFooterVisible(true);
    m_grid->setSelectionColor(QColor::fromRgb(SeciliSatirRengi));
    m_grid->bind(m_tablo);

    // The clicked row index is dropped because SatirAc reads the grid's focused row instead.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this](int) { SatirAc(); });
    connect(m_grid, &DataGrid::resized, this, &ParcaListesiSayfasi::KolonlariAyarla);
}

// Applies the customer-type column rules, then runs the layout rule at once so the widths match
// the new column set.
void ParcaListesiSayfasi::MusteriTipiUygula(int musteriTipi)
{
    MusteriTipiSutunlariniUygula(*m_grid, izgara(m_tur), musteriTipi);
    KolonlariAyarla();
}

// Uses the widget's own screen, falling back to the primary screen while the widget has none. With
// no screen at all it answers 0, and AgirlikDuzeniMi receives that 0.
int ParcaListesiSayfasi::EkranGenisligi() const
{
    const QScreen *e = screen() ? screen() : QGuiApplication::primaryScreen();
    return e ? e->geometry().width() : 0;
}

// Runs on the worker with its own connection clone and touches no widget. The server client's
// scope ends before klon.Close() is called.
bool ParcaListesiSayfasi::Getir(Tur tur, ServerConnection &klon, int carino, int musteriTipi, TableData &hedef)
{
    if (!BaglantiAc(klon, false))
        return false;
    TableData tablo;
    {
        TServerMethods1Client istemci(klon);
        DataPacket *paket = tur == Tur::Yeniler ? istemci.YenilerVer2(carino)
                                                : istemci.KampanyaliVer2(carino, musteriTipi);
        // A null packet throws, so the caller's status stays Hata rather than BaglantiYok.
        if (!paket)
            throw ServerError(QStringLiteral("Sunucu liste döndürmedi."));
        tablo = std::move(paket->data);
    }
    klon.Close();
    // The money format is applied to the local copy. hedef is written only after every step has
    // succeeded, so a throw leaves it untouched.
    ParaBicimiUygula(tablo);
    hedef = std::move(tablo);
    return true;
}

// Any number of shows during one load set the same flag, so they cause exactly one extra load,
// started at the end of YuklemeBitti.
void ParcaListesiSayfasi::goster()
{
    if (m_yukleniyor) {
        // queued: one more load follows this one
        m_tekrarYukle = true;
        return;
    }
    YuklemeyeBasla();
}

// Puts the tab in its loading state: busy signal, grid disabled, grid detached from the table and
// updates held. YuklemeBitti undoes each of these steps.
void ParcaListesiSayfasi::YuklemeyeBasla()
{
    m_yukleniyor = true;
    // Clearing the flag here means only a show that arrives during this load triggers the next
    // one.
    m_tekrarYukle = false;
    emit mesgul(true);
    m_grid->setEnabled(false);
    m_grid->detach();
    m_grid->beginUpdate();

    struct Sonuc {
        int durum = Hata;   // stays so when the call raised
        TableData tablo;
    };
    // The result block is shared by the worker lambda and the completion lambda, so it outlives
    // this call.
    auto sonuc = std::make_shared<Sonuc>();
    // The clone, the customer number and the customer type are all taken now, on the calling
    // thread, so the worker never reads the session.
    std::shared_ptr<ServerConnection> klon(m_oturum.Klon().release());
    const Tur tur = m_tur;
    const int carino = m_oturum.Carino();
    const int tip = m_oturum.MusteriTipi();
    // A false from Getir becomes BaglantiYok, and an exception leaves durum at Hata. The
    // completion is handed to Await with this tab as its second argument.
    Async([sonuc, klon, tur, carino, tip] {
        sonuc->durum = Getir(tur, *klon, carino, tip, sonuc->tablo) ? Tamam : BaglantiYok;
    }).Await([this, sonuc] { YuklemeBitti(sonuc->durum, std::move(sonuc->tablo)); }, this);
}

// Only a successful load replaces the rows and the caption; on Hata or BaglantiYok the old rows
// stay. Example: a load of 25 rows emits the caption built from the count 25.
void ParcaListesiSayfasi::YuklemeBitti(int durum, TableData &&tablo)
{
    if (durum == Tamam) {
        m_tablo->assign(std::move(tablo));
        EskiSatirlariBirak(std::move(tablo));
        emit baslikDegisti(m_tur == Tur::Yeniler ? YeniStoklarSayiBasligi(m_tablo->recordCount())
                                                 : KampanyaliSayiBasligi(m_tablo->recordCount()));
    }
    // The grid is reattached and re-enabled before any message box or relayout below.
    m_grid->attach();
    m_grid->endUpdate();
    m_grid->setEnabled(true);
    emit mesgul(false);
    // m_yukleniyor must be cleared before KolonlariAyarla runs below; otherwise that call would
    // only set m_duzenBekliyor again.
    m_yukleniyor = false;
    // Only BaglantiYok shows the connection message; Hata fails silently.
    if (durum == BaglantiYok)
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, window());
    // A resize during the load catches up now; the first rows get their layout too
    // (best fit measures the content). Otherwise the columns stay as the user left them.
    if (m_duzenBekliyor || (durum == Tamam && !m_doluDuzen && m_tablo->recordCount() > 0))
        KolonlariAyarla();
    // yuklemeBitti is emitted after the layout step and before a queued reload starts, and that
    // reload disables the grid again.
    emit yuklemeBitti(durum == Tamam);
    if (m_tekrarYukle)
        YuklemeyeBasla();
}

// During a load this only records the request. Otherwise it marks m_doluDuzen once rows are
// present (it stays true after that). It then picks weighted widths or best fit from the screen
// width and keeps the choice in m_agirlik.
void ParcaListesiSayfasi::KolonlariAyarla()
{
    if (m_yukleniyor) {
        m_duzenBekliyor = true;
        return;
    }
    m_duzenBekliyor = false;
    if (m_tablo->recordCount() > 0)
        m_doluDuzen = true;
    m_agirlik = AgirlikDuzeniMi(EkranGenisligi());
    if (m_agirlik)
        m_grid->applyWeights();
    else
        m_grid->bestFit();
}

void ParcaListesiSayfasi::SatirAc()
{
    // A double click is ignored while a load is running.
    if (m_yukleniyor)
        return;
    SatiriSepeteAc(window(), *m_tablo, m_grid->focusedRow(),
                   m_tur == Tur::Yeniler ? Kaynak::YeniStoklar : Kaynak::KampanyaListesi, m_oturum.sbilgi, m_sepet);
}

void ParcaListesiSayfasi::CariDegisti()
{
    // The prices are the customer's: a list on screen is loaded again for the new one;
    // a hidden tab loads when it is shown.
    if (isVisible())
        goster();
}

} // namespace dorvanto
