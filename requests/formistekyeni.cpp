/*
 * Builds the request dialog: a browser view taking all the spare height, or a centered label with
 * the module's load error when no view can be made, above a bar whose "Kapat" rejects the dialog.
 * Git loads an address into the view and does nothing when there is no view.
 */
#include "requests/formistekyeni.h"

#include "requests/webgorunumu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace dorvanto {

QString IstekFormuAdresi(const QString &webTabani, const QString &bilgisayarId)
{
    // The base is joined with no separator, so it must end in "/": base "B/" and ID "X1" give
    // "B/formmailgonder.aspx?carino=0&kullanici=&id=X1".
    return webTabani + QStringLiteral("formmailgonder.aspx?carino=0&kullanici=&id=") + bilgisayarId;
}

Tformistekyeni::Tformistekyeni(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("formistekyeni"));
    resize(780, 555);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    QString hata;
    m_sitem = WebGorunumuOlustur(this, &hata);
    if (m_sitem) {
        m_sitem->setObjectName(QStringLiteral("sitem"));
        kok->addWidget(m_sitem, 1);
    } else {
        // without the browser module the page cannot be shown; the window says so
        auto *yok = new QLabel(QStringLiteral("Web sayfası gösterilemiyor: tarayıcı bileşeni yüklenemedi (%1)").arg(hata), this);
        yok->setObjectName(QStringLiteral("sitemyok"));
        yok->setWordWrap(true);
        yok->setAlignment(Qt::AlignCenter);
        kok->addWidget(yok, 1);
    }

    auto *alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("altpanel"));
    auto *altDuzen = new QHBoxLayout(alt);
    m_kapat = new QPushButton(QStringLiteral("Kapat"), alt);
    m_kapat->setObjectName(QStringLiteral("Button1"));
    altDuzen->addWidget(m_kapat);
    altDuzen->addStretch(1);
    kok->addWidget(alt);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

// The view is reached through its "url" property, so this file needs no browser header.
void Tformistekyeni::Git(const QString &adres)
{
    // the address goes as it is, unencoded
    if (m_sitem)
        m_sitem->setProperty("url", QUrl(adres, QUrl::TolerantMode));
}

} // namespace dorvanto
