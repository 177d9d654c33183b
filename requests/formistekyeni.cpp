#include "requests/formistekyeni.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace dorvanto {

QString IstekFormuAdresi(const QString &webTabani, const QString &bilgisayarId)
{
    return webTabani + QStringLiteral("formmailgonder.aspx?carino=0&kullanici=&id=") + bilgisayarId;
}

Tformistekyeni::Tformistekyeni(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("formistekyeni"));
    resize(780, 555);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    m_sitem = new QWebEngineView(this);
    m_sitem->setObjectName(QStringLiteral("sitem"));
    kok->addWidget(m_sitem, 1);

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

void Tformistekyeni::Git(const QString &adres)
{
    // the address goes as it is, unencoded
    m_sitem->setUrl(QUrl(adres, QUrl::TolerantMode));
}

} // namespace dorvanto
