/*
 * A widget that downloads a picture from a URL with its own network manager, decodes it in a later
 * GUI-thread step and paints it centred and scaled to fit. SetUrl drops any reply still running
 * before starting the next, and Geldi accepts only the reply stored in m_istek, so a late answer
 * for an old address is ignored. A load of the current address ends with yuklemeBitti, true only
 * when a picture was decoded and stored.
 */
#include "catalogue/asyncresim.h"

#include "catalogue/resimkurallari.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QTimer>

namespace dorvanto {

TAsyncResim::TAsyncResim(QWidget *owner) : QWidget(owner), m_istemci(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("AsyncResim1"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

TAsyncResim::~TAsyncResim()
{
    // Disconnecting before abort keeps the finished signal of the aborted reply from reaching
    // Geldi on an object being destroyed.
    iptal = true;
    if (m_istek) {
        QNetworkReply *r = m_istek;
        m_istek = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void TAsyncResim::SetUrl(const QString &url)
{
    // Asking again for the same address does nothing, even when its earlier load failed.
    if (url == m_url)
        return;
    m_url = url;
    if (m_istek) {  // the previous address is no longer wanted
        QNetworkReply *eski = m_istek;
        m_istek = nullptr;
        eski->disconnect(this);
        eski->abort();
        eski->deleteLater();
    }
    // An empty address only cancels; the picture already shown stays.
    if (url.isEmpty())
        return;
    QNetworkRequest istek{QUrl(url)};
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A transfer silent for 30 000 ms, 30 seconds, is ended with an error, which Geldi reports as
    // a failure.
    istek.setTransferTimeout(30000);
    QNetworkReply *r = m_istemci->get(istek);
    ++m_istekSayisi;
    m_istek = r;
    connect(r, &QNetworkReply::downloadProgress, this, [this, r](qint64, qint64) {
        if (iptal)
            r->abort();
    });
    connect(r, &QNetworkReply::finished, this, [this, r] { Geldi(r); });
}

void TAsyncResim::Geldi(QNetworkReply *r)
{
    // Scheduled first so the reply is freed on every path below, the ignored one included.
    r->deleteLater();
    if (r != m_istek)
        return;
    m_istek = nullptr;
    const bool basarili = r->error() == QNetworkReply::NoError;
    // A failed reply gives empty content and so ends as a failure, as does a successful but empty
    // body.
    const QByteArray icerik = basarili ? r->readAll() : QByteArray();
    const QString tur = QString::fromLatin1(r->rawHeader("Content-Type"));
    if (icerik.isEmpty()) {
        emit yuklemeBitti(false);
        return;
    }
    // The decoding is a step of its own on the GUI thread; a control destroyed before
    // it runs takes the step with it.
    QTimer::singleShot(0, this, [this, icerik, tur] { Coz(icerik, tur); });
}

void TAsyncResim::Coz(const QByteArray &icerik, const QString &icerikTuru)
{
    // The decoder is chosen from the Content-Type header the reply carried.
    const QImage yeni = ResimCoz(icerik, ResimCozucuBul(icerikTuru));
    if (yeni.isNull()) {
        emit yuklemeBitti(false);
        return;
    }
    m_resim = yeni;
    update();
    emit yuklemeBitti(true);
}

void TAsyncResim::paintEvent(QPaintEvent *)
{
    if (m_resim.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize boy = m_resim.size();
    // An 800 × 600 picture in a 400 × 400 widget becomes 400 × 300, drawn 50 pixels from the top.
    boy.scale(size(), Qt::KeepAspectRatio);
    const QRect hedef(QPoint((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy);
    p.drawImage(hedef, m_resim);
}

} // namespace dorvanto
