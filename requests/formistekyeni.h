// Tformistekyeni: the distributor's web request page for an unregistered computer,
// in an embedded browser. The login ends the program when it closes.
#pragma once

#include <QDialog>

class QPushButton;
class QWebEngineView;

namespace dorvanto {

// The request page of a computer ID: the public web base address followed by
// "formmailgonder.aspx?carino=0&kullanici=&id=" and the ID as it is.
QString IstekFormuAdresi(const QString &webTabani, const QString &bilgisayarId);

class Tformistekyeni : public QDialog {
    Q_OBJECT
public:
    explicit Tformistekyeni(QWidget *owner = nullptr);
    void Git(const QString &adres);   // navigates `sitem`

private:
    QWebEngineView *m_sitem = nullptr;
    QPushButton *m_kapat = nullptr;
};

} // namespace dorvanto
