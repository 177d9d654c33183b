/*
 * A modal slideshow dialog that fetches one advertisement at a time in the background over a
 * cloned connection and shows its title and scaled picture. REsimGoster starts each load, and its
 * Await step, bound to the dialog, writes the count, title, picture and tag back on the GUI
 * thread, then re-enables navigation and emits yuklemeBitti. The m_yukleniyor flag is set at the
 * start of each load and cleared at its end, so Onceki and Sonraki ignore requests while a load
 * runs. Every child widget built in Kur passes its key presses and the picture's clicks through
 * eventFilter, so the window decides what each key does.
 */
#include "catalogue/acilisreklam.h"

#include "app/beklesin.h"
#include "app/gorunum.h"
#include "catalogue/bildirimkurallari.h"
#include "catalogue/resimkurallari.h"
#include "common/yardimci.h"
#include "server/servermethods.h"
#include "server/transfernesneleri.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dorvanto {

Tacilisreklam::Tacilisreklam(QWidget *sahip, const ServerConnection &bagc, const TSonucBilgisi &sbilgi)
    : QDialog(sahip), con(bagc.Clone()), Bilgim(sbilgi.Kopya())
{
    setObjectName(QStringLiteral("acilisreklam"));
    // Kur must run before REsimGoster, which disables the arrow buttons and shows the busy
    // indicator that Kur creates.
    Kur();
    m_sirasi = 1;
    REsimGoster(1);
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Kur()
{
    setWindowTitle(QStringLiteral("Duyuru"));
    setFixedSize(Genislik, Yukseklik);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(3, 3, 3, 3);
    kok->setSpacing(3);

    baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    QFont bf = baslik->font();
    bf.setBold(true);
    bf.setPointSize(12);
    baslik->setFont(bf);
    kok->addWidget(baslik);

    m_resimAlani = new QScrollArea(this);
    m_resimAlani->setObjectName(QStringLiteral("resimalani"));
    m_resimAlani->setFixedSize(ResimGenisligi, ResimYuksekligi);
    m_resimAlani->setFrameShape(QFrame::NoFrame);
    m_resimAlani->setAlignment(Qt::AlignCenter);
    // The label keeps the size ResmiCiz gives it, so a zoomed picture larger than the area scrolls
    // instead of being squeezed back.
    m_resimAlani->setWidgetResizable(false);
    // The label gets no parent here; setWidget below hands it to the scroll area.
    resim = new QLabel;
    resim->setObjectName(QStringLiteral("resim"));
    resim->setAccessibleName(QStringLiteral("Reklam resmi"));
    resim->setAlignment(Qt::AlignCenter);
    resim->setCursor(Qt::PointingHandCursor);
    resim->setMinimumSize(ResimGenisligi, ResimYuksekligi);
    m_resimAlani->setWidget(resim);
    kok->addWidget(m_resimAlani, 0, Qt::AlignHCenter);

    auto *alt = new QHBoxLayout;
    alt->setSpacing(6);
    // NoFocus keeps a click from moving keyboard focus onto a navigation button.
    auto dugme = [this](const char *ad, QStyle::StandardPixmap simge, const QString &erisim) {
        auto *d = new QToolButton(this);
        d->setObjectName(QLatin1String(ad));
        d->setIcon(style()->standardIcon(simge));
        d->setIconSize(QSize(24, 24));
        d->setAccessibleName(erisim);
        d->setToolTip(erisim);
        d->setFocusPolicy(Qt::NoFocus);
        return d;
    };
    geritus = dugme("geritus", QStyle::SP_ArrowLeft, QStringLiteral("Önceki"));
    ileritus = dugme("ileritus", QStyle::SP_ArrowRight, QStringLiteral("Sonraki"));
    alt->addWidget(geritus);
    alt->addWidget(ileritus);
    gifreklam = new MesgulGostergesi(this);
    gifreklam->setObjectName(QStringLiteral("gifreklam"));
    gifreklam->setAccessibleName(QStringLiteral("Yükleniyor"));
    gifreklam->hide();
    alt->addWidget(gifreklam);
    konum = new QLabel(this);
    konum->setObjectName(QStringLiteral("konum"));
    konum->setMinimumWidth(70);
    alt->addWidget(konum);
    alt->addStretch(1);
    zoom = new QSlider(Qt::Horizontal, this);
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setAccessibleName(QStringLiteral("Yakınlaştırma"));
    // The slider is a percentage: 100 fits the picture into the 600 × 400 area, 300 makes the box
    // three times as large on each side.
    zoom->setRange(100, 300);
    zoom->setValue(100);
    zoom->setFixedWidth(140);
    zoom->setFocusPolicy(Qt::NoFocus);
    alt->addWidget(zoom);
    Kapat = new QPushButton(QStringLiteral("Kapat"), this);
    Kapat->setObjectName(QStringLiteral("Kapat"));
    Kapat->setAutoDefault(false);
    alt->addWidget(Kapat);
    kok->addLayout(alt);

    connect(geritus, &QToolButton::clicked, this, &Tacilisreklam::Onceki);
    connect(ileritus, &QToolButton::clicked, this, &Tacilisreklam::Sonraki);
    connect(Kapat, &QPushButton::clicked, this, &QDialog::reject);
    // valueChanged carries an int that ResmiCiz does not take; it reads the slider itself.
    connect(zoom, &QSlider::valueChanged, this, &Tacilisreklam::ResmiCiz);

    // the window sees the keys first, and the clicks on the picture
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void Tacilisreklam::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog without an owner keeps whatever position it already has.
    if (QWidget *s = parentWidget()) {
        const QRect a = s->window()->geometry();
        move(a.center() - rect().center());
    }
}

void Tacilisreklam::REsimGoster(int i)
{
    // The flag and the disabled buttons stay until the GUI step below clears them.
    m_yukleniyor = true;
    geritus->setEnabled(false);
    ileritus->setEnabled(false);
    gifreklam->show();

    // Filled on the worker and read on the GUI step; the shared pointer keeps it alive for both.
    struct Sonuc {
        int adet = -1;          // -1: not told this time
        bool tamam = false;
        QString baslik, arama;
        QImage resim;
    };
    auto sonuc = std::make_shared<Sonuc>();
    // The worker captures a copy of the connection pointer and never this, so it touches nothing
    // of the dialog.
    auto baglanti = con;
    Async([baglanti, sonuc, i] {
        // When the connection cannot be opened, adet stays −1 and tamam false: the GUI step then
        // keeps the old count and clears the tag.
        if (!BaglantiAc(*baglanti, true))
            return;
        try {
            TServerMethods1Client istemci(*baglanti);
            sonuc->adet = istemci.AcilisReklamAdet();
            // The server counts from 0 while the dialog counts from 1, so advertisement 1 is
            // requested as index 0.
            const TAcilisEkran *e = istemci.AcilisREklamVer(i - 1);
            if (e) {
                // The picture arrives as hex text; a result that does not decode leaves tamam
                // false, the same as a missing advertisement.
                QImage r = QImage::fromData(HexCozBaytlar(e->Resim()));
                if (!r.isNull()) {
                    sonuc->resim = std::move(r);
                    sonuc->baslik = e->Baslik();
                    sonuc->arama = e->Arama();
                    sonuc->tamam = true;
                }
            }
        } catch (const std::exception &) {
            // the previous picture and title stay
        }
        // Also reached after a caught exception, since the catch falls through.
        baglanti->Close();
    }).Await([this, sonuc] {
        // A count of −1 means the server was not asked this time, so the previous count stays.
        if (sonuc->adet >= 0)
            m_adet = sonuc->adet;
        if (sonuc->tamam) {
            baslik->setText(sonuc->baslik);
            // m_resim must be set before ResmiCiz, which draws from it.
            m_resim = sonuc->resim;
            ResmiCiz();
            m_arama = sonuc->arama;
        } else {
            // The old picture and title stay on screen, but without a tag a click on them closes
            // the dialog cancelled.
            m_arama.clear();
        }
        KonumYaz();
        geritus->setEnabled(true);
        ileritus->setEnabled(true);
        gifreklam->hide();
        // Cleared before the signal, so a listener already sees the dialog as idle.
        m_yukleniyor = false;
        emit yuklemeBitti(sonuc->tamam);
    }, this);
}

void Tacilisreklam::ResmiCiz()
{
    if (m_resim.isNull()) {
        resim->clear();
        return;
    }
    // 100: the picture fits the 600 × 400 area; above that it grows and scrolls
    const QSize alan(ResimGenisligi * zoom->value() / 100, ResimYuksekligi * zoom->value() / 100);
    const QImage olcekli = m_resim.scaled(alan, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    resim->setPixmap(QPixmap::fromImage(olcekli));
    // The label is never smaller than the visible area, so a small picture stays centred; at 900 ×
    // 450 it stays 900 × 450 and scrolls.
    resim->resize(olcekli.size().expandedTo(QSize(ResimGenisligi, ResimYuksekligi)));
}

void Tacilisreklam::KonumYaz() { konum->setText(ReklamKonumu(m_sirasi, m_adet)); }

void Tacilisreklam::Onceki()
{
    // Position 1 is the first advertisement, so going back stops there.
    if (m_yukleniyor || m_sirasi == 1)
        return;
    --m_sirasi;
    // KonumYaz shows the new position at once; the load's GUI step writes it again with the count
    // it received.
    REsimGoster(m_sirasi);
    KonumYaz();
}

void Tacilisreklam::Sonraki()
{
    // Until a count arrives m_adet is 0, so forward does nothing.
    if (m_yukleniyor || m_sirasi >= m_adet)
        return;
    ++m_sirasi;
    REsimGoster(m_sirasi);
    KonumYaz();
}

bool Tacilisreklam::TusBasildi(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        Onceki();   // nothing while a load runs
        return true;
    case Qt::Key_Right:
        Sonraki();
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;   // a modifier alone is no key yet
    default:
        // Any key that is neither an arrow nor a lone modifier closes the dialog as cancelled,
        // Escape and Enter included.
        reject();
        return true;
    }
}

bool Tacilisreklam::eventFilter(QObject *o, QEvent *e)
{
    // A true answer stops the child from handling the key; a lone modifier returns false and goes
    // on to the child.
    if (e->type() == QEvent::KeyPress)
        return TusBasildi(static_cast<QKeyEvent *>(e));
    if (o == resim && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        // Only a tag that is non-empty after Kirp counts, so a failed load always makes the click
        // cancel.
        if (!Kirp(m_arama).isEmpty())
            accept();
        else
            reject();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tacilisreklam::keyPressEvent(QKeyEvent *e)
{
    // Keys that reach the dialog directly take the same path; only a lone modifier falls to
    // QDialog's default handling.
    if (!TusBasildi(e))
        QDialog::keyPressEvent(e);
}

} // namespace dorvanto
