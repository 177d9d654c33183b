/*
 * Keeps the picture and web base addresses process-wide. One mutex guards both, and each getter
 * returns its own copy taken under the lock. Both start empty.
 */
#include "common/adresler.h"

#include <QMutex>

namespace dorvanto {

namespace {
QMutex kilit;
QString resimTabani;
QString webTabani;
} // namespace

QString ResimTabanAdresi()
{
    QMutexLocker l(&kilit);
    return resimTabani;
}

void SetResimTabanAdresi(const QString &adres)
{
    QMutexLocker l(&kilit);
    resimTabani = adres;
}

QString WebTabanAdresi()
{
    QMutexLocker l(&kilit);
    return webTabani;
}

void SetWebTabanAdresi(const QString &adres)
{
    QMutexLocker l(&kilit);
    webTabani = adres;
}

} // namespace dorvanto
