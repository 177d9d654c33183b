/*
 * Announcements tab. goster starts a background load through YuklemeyeBasla; the worker runs the
 * static Getir on a cloned connection, and YuklemeBitti moves the decoded rows into m_satirlar and
 * the grid. The picture column paints straight from m_satirlar, and the hidden ARAMA column holds
 * each row's tag for the double click. m_yukleniyor and m_tekrarYukle allow one load at a time and
 * fold the showings made during a load into a single extra load.
 */
#include "catalogue/duyurusayfasi.h"

#include "app/beklesin.h"
#include "app/mesajgoster.h"
#include "catalogue/bildirimkurallari.h"
#include "catalogue/resimkurallari.h"
#include "common/grid/datagrid.h"
#include "server/oturum.h"
#include "server/servermethods.h"
#include "server/sonuctablosu.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

namespace dorvanto {

namespace {
// Hata is the result's default and stays when the worker sets nothing, for example when Getir
// raises. BaglantiYok means the clone could not be opened, and Tamam means a finished fetch.
enum Durum { Hata, BaglantiYok, Tamam };

// Any format the image readers know; scaled down (never up) to fit the cell.
QImage resimOku(const QByteArray &baytlar)
{
    if (baytlar.isEmpty())
        return {};
    QBuffer tampon;
    tampon.setData(baytlar);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    // Auto-transform applies the orientation stored in the image file, so the picture reaches the
    // cell upright.
    okuyucu.setAutoTransform(true);
    QImage resim = okuyucu.read();
    if (resim.isNull())
        return {};
    const QSize alan(DuyuruSayfasi::ResimGenisligi, DuyuruSayfasi::SatirYuksekligi);
    // Only a picture larger than the cell on either side is scaled, and it keeps its proportions:
    // 1210 × 405 becomes 605 × 202, while 300 × 200 stays as it is.
    if (resim.width() > alan.width() || resim.height() > alan.height())
        resim = resim.scaled(alan, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return resim.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

DuyuruSayfasi::DuyuruSayfasi(Oturum &oturum, QWidget *parent) : SekmeEkrani(parent), m_oturum(oturum)
{
    setObjectName(QStringLiteral("DuyuruSayfasi"));
    Kur();
}

DuyuruSayfasi::~DuyuruSayfasi() = default;

void DuyuruSayfasi::Kur()
{
    auto *yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGridduyuru"));
    m_grid->view()->setObjectName(QStringLiteral("cxGridduyuruBandedDuyuru"));
    m_grid->view()->setAccessibleName(QStringLiteral("Duyurular"));
    m_grid->setAccessibleName(QStringLiteral("Duyurular"));
    yerlesim->addWidget(m_grid);

    std::vector<GridColumn> kolonlar;
    kolonlar.push_back(GridColumn::custom(QStringLiteral("RESIM"), QStringLiteral("Resim"), 1,
                                          [this](QPainter *p, const QStyleOptionViewItem &o, int r) {
                                              // A row index outside m_satirlar paints nothing, and
                                              // so does a row with a null picture.
                                              if (r < 0 || r >= satirSayisi())
                                                  return;
                                              const QImage &resim = m_satirlar[std::size_t(r)].resim;
                                              if (resim.isNull())
                                                  return;
                                              // The picture is centred in the cell at its own
                                              // size, with no stretching.
                                              const QRect yer = QStyle::alignedRect(
                                                  Qt::LeftToRight, Qt::AlignCenter, resim.size(), o.rect);
                                              p->drawImage(yer.topLeft(), resim);
                                          })
                           .fixed(ResimGenisligi));
    kolonlar.push_back(GridColumn(QStringLiteral("BASLIK"), QStringLiteral("Başlık")).hidden().notOffered());
    // ARAMA carries the tag that the double click reads; both text columns are hidden.
    kolonlar.push_back(GridColumn(QStringLiteral("ARAMA"), QStringLiteral("Arama")).hidden().notOffered());
    m_grid->setUnbound(std::move(kolonlar));
    m_grid->setHeaderVisible(false);
    m_grid->setRowIndicator(false);
    m_grid->setFocusRectVisible(false);
    m_grid->setSortingAllowed(false);
    m_grid->setFilterButtons(false);
    m_grid->setColumnMoving(false);
    m_grid->setColumnSizing(false);
    m_grid->setColumnChooserEnabled(false);
    m_grid->setIncrementalSearch(false);
    m_grid->setFooterVisible(false);
    m_grid->setPixelScrolling(true);
    m_grid->setRowHeight(SatirYuksekligi);
    m_grid->view()->verticalScrollBar()->setSingleStep(20);

    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this](int) { cxGridduyuruBandedDuyuruDblClick(); });
}

bool DuyuruSayfasi::Getir(ServerConnection &klon, std::vector<Satir> &hedef)
{
    if (!BaglantiAc(klon, false))
        return false;
    // Rows are collected locally and moved into hedef only after the clone is closed, so a failed
    // open leaves hedef untouched.
    std::vector<Satir> satirlar;
    {
        TServerMethods1Client istemci(klon);
        const TAcilisEkranlariki *ekranlar = istemci.AcilisEkranlarVer2();
        if (ekranlar) {
            for (const TAcilisEkran &e : ekranlar->Ekranlar()) {
                Satir s;
                // An empty picture text skips decoding and leaves the row's image null.
                if (!e.Resim().isEmpty())
                    s.resim = resimOku(HexCozBaytlar(e.Resim()));
                s.etiket = e.Arama();
                s.baslik = e.Baslik();
                satirlar.push_back(std::move(s));
            }
        }
    }
    klon.Close();
    hedef = std::move(satirlar);
    return true;
}

void DuyuruSayfasi::goster()
{
    // A showing during a load only marks a reload, so several such showings still give one more
    // load.
    if (m_yukleniyor) {
        m_tekrarYukle = true;
        return;
    }
    YuklemeyeBasla();
}

void DuyuruSayfasi::YuklemeyeBasla()
{
    m_yukleniyor = true;
    m_tekrarYukle = false;
    emit mesgul(true);
    // The grid stays disabled and inside an update until YuklemeBitti, which ends both whatever
    // the outcome.
    m_grid->setEnabled(false);
    m_grid->beginUpdate();

    struct Sonuc {
        int durum = Hata;
        std::vector<Satir> satirlar;
    };
    auto sonuc = std::make_shared<Sonuc>();
    // The clone moves into a shared_ptr so the copyable worker lambda can hold it. The result
    // object is shared between the worker and the finishing lambda.
    std::shared_ptr<ServerConnection> klon(m_oturum.Klon().release());
    Async([sonuc, klon] { sonuc->durum = Getir(*klon, sonuc->satirlar) ? Tamam : BaglantiYok; })
        .Await([this, sonuc] { YuklemeBitti(sonuc->durum, std::move(sonuc->satirlar)); }, this);
}

void DuyuruSayfasi::YuklemeBitti(int durum, std::vector<Satir> &&satirlar)
{
    // On BaglantiYok or Hata, the previous rows and pictures stay in the grid.
    if (durum == Tamam) {
        // every row is replaced; the pictures first, since the grid paints from them
        m_grid->clearRows();
        m_satirlar = std::move(satirlar);
        for (const Satir &s : m_satirlar)
            m_grid->appendRow({QVariant(), s.baslik, s.etiket});
    }
    m_grid->endUpdate();
    m_grid->setEnabled(true);
    emit mesgul(false);
    // This is cleared before the signal and the queued reload, so YuklemeyeBasla can start again
    // from here.
    m_yukleniyor = false;
    if (durum == BaglantiYok)
        MesajGoster(QString::fromUtf8(BaglantiKurulamiyorMesaji), mtHata, YalnizTamam, vdTamam, window());
    emit yuklemeBitti(durum == Tamam);
    if (m_tekrarYukle)
        YuklemeyeBasla();
}

void DuyuruSayfasi::cxGridduyuruBandedDuyuruDblClick()
{
    const int r = m_grid->focusedRow();
    if (r < 0)
        return;
    // The tag comes from the hidden ARAMA value of the focused row.
    const EtiketEylemi e = EtiketCoz(m_grid->focusedValue(QStringLiteral("ARAMA")).toString());
    switch (e.tur) {
    case EtiketEylemi::Sekme: emit sekmeIstendi(e.sayfa); break;
    case EtiketEylemi::Arama: emit aramaIstendi(e.metin); break;
    case EtiketEylemi::Hicbiri: break;
    }
}

} // namespace dorvanto
