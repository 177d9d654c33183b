/*
 * Performs three outside actions: starting a detached program, opening an address on the desktop,
 * and asking for a file name to save to. Each one calls a hook if one has been set and otherwise
 * uses Qt's default. The hooks live in file-scope globals guarded by one mutex. The setters
 * replace a hook under the lock, while al copies the current hook under the lock, so the hook
 * itself runs without holding the lock.
 */
#include "app/dislar.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMutex>
#include <QProcess>
#include <QUrl>

namespace dorvanto {

namespace {
QMutex kilit;
ProgramBaslatici baslatici;
AdresAcici acici;
KayitSorucu sorucu;

template <typename F>
F al(const F &f)
{
    QMutexLocker l(&kilit);
    return f;
}
} // namespace

bool ProgramBaslat(const QString &program, const QStringList &argumanlar, QString *hata)
{
    // When a hook is set, it alone gives the answer and hata is left untouched.
    if (auto f = al(baslatici))
        return f(program, argumanlar);
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    if (p.startDetached())
        return true;
    // hata is optional: with null, only the false result reports the failure.
    if (hata)
        *hata = p.errorString();
    return false;
}

bool AdresAc(const QString &adres)
{
    if (auto f = al(acici))
        return f(adres);
    return QDesktopServices::openUrl(QUrl::fromUserInput(adres));
}

QString KayitDosyasiSor(QWidget *sahip, const QString &baslik, const QString &onerilen, const QString &suzgec)
{
    if (auto f = al(sorucu))
        return f(baslik, onerilen, suzgec);
    return QFileDialog::getSaveFileName(sahip, baslik, onerilen, suzgec);
}

void SetProgramBaslatici(ProgramBaslatici f)
{
    QMutexLocker l(&kilit);
    baslatici = std::move(f);
}

void SetAdresAcici(AdresAcici f)
{
    QMutexLocker l(&kilit);
    acici = std::move(f);
}

void SetKayitSorucu(KayitSorucu f)
{
    QMutexLocker l(&kilit);
    sorucu = std::move(f);
}

} // namespace dorvanto
