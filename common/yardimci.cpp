/*
 * Small helpers with no shared state: money formatting and two-decimal rounding through the
 * locale's number picture, the user's folders, percent-encoding of URLs, a search for a Chrome or
 * Chromium executable, and trimming. Rounding works on text: the amount is formatted, cleaned and
 * parsed back. Encoding splits the URL at "://", "?" and "#" and escapes only the path and the
 * query.
 */
#include "common/yardimci.h"

#include "server/sayibicimi.h"
#include "server/sonuctablosu.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dorvanto {

void ParaFormatla(ResultTable &tablo) { applyMoneyFormat(tablo); }

double IkiHaneYuvarla(double x, const QLocale &yerel)
{
    QString metin = FormatFloat(QStringLiteral("#,###,##.00"), x, yerel);
    // The parser below rejects group separators, so they are taken out first.
    metin.remove(yerel.groupSeparator());
    // The picture has no required digit before the point, so a value below one may start with the
    // point; a zero is put in front, for example ".25" becomes "0.25" and "-.25" becomes "-0.25".
    if (metin.startsWith(yerel.decimalPoint()) || metin.startsWith(yerel.negativeSign() + yerel.decimalPoint()))
        metin.insert(metin.indexOf(yerel.decimalPoint()), QLatin1Char('0'));
    QLocale ayristirici = yerel;
    ayristirici.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double sonuc = ayristirici.toDouble(metin, &ok);
    // If the text does not parse, x comes back unrounded.
    return ok ? sonuc : x;
}

QString BelgelerKlasoru() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString YerelVeriKlasoru() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

namespace {

// Percent-escapes the bytes of one part: control bytes and blanks, non-ASCII bytes
// and the characters that may not stand in a path or query as they are.
QString kodla(const QString &parca, bool artiKalsin)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray u = parca.toUtf8();
    QByteArray o;
    o.reserve(u.size() * 3);
    for (const char ch : u) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes up to 32 (controls and the space) and every byte of a multi-byte UTF-8 character
        // are escaped; for example "ş" is C5 9F and becomes %C5%9F.
        bool kacis = b <= 32 || b >= 128;
        if (!kacis) {
            switch (b) {
            case '*': case '<': case '>': case '#': case '%': case '"': case '{': case '}':
            case '|': case '\\': case '^': case '[': case ']': case '`':
                kacis = true;
                break;
            // A '+' is kept only in the query, where it may stand for a space, and is escaped in
            // the path.
            case '+': kacis = !artiKalsin; break;
            default: break;
            }
        }
        if (kacis) {
            o.append('%');
            // The high nibble is written first, then the low one, so a space (0x20) becomes "%20".
            o.append(hex[b >> 4]);
            o.append(hex[b & 15]);
        } else {
            o.append(ch);
        }
    }
    // The output holds ASCII only, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(o);
}

} // namespace

QString UrlKodla(const QString &url)
{
    // scheme://host:port  path+document  ?query  #fragment
    QString bas;
    qsizetype i = 0;
    // A "://" at position 0, or none at all, leaves no scheme part, and the whole string from its
    // start is treated as the path.
    const qsizetype semaSonu = url.indexOf(QLatin1String("://"));
    if (semaSonu > 0) {
        i = semaSonu + 3;
        while (i < url.size() && url[i] != u'/' && url[i] != u'?' && url[i] != u'#')
            ++i;
        bas = url.left(i);
    }
    qsizetype yolSonu = i;
    while (yolSonu < url.size() && url[yolSonu] != u'?' && url[yolSonu] != u'#')
        ++yolSonu;
    QString sonuc = bas + kodla(url.mid(i, yolSonu - i), false);
    i = yolSonu;
    if (i < url.size() && url[i] == u'?') {
        // The query ends at the first '#' after the '?', or at the end.
        qsizetype sorguSonu = url.indexOf(u'#', i);
        if (sorguSonu < 0)
            sorguSonu = url.size();
        sonuc += QLatin1Char('?') + kodla(url.mid(i + 1, sorguSonu - i - 1), true);
        i = sorguSonu;
    }
    sonuc += url.mid(i); // the fragment as it stands
    return sonuc;
}

QString ChromeYolu(const QStringList &yerler, const QStringList &yolKlasorleri)
{
    // The given places are tried in order; each must be an existing executable file.
    for (const QString &yer : yerler) {
        const QFileInfo f(yer);
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    static const char *const adlar[] = {"google-chrome", "google-chrome-stable", "chromium", "chromium-browser",
                                        "chrome"};
    // An empty folder list ends the search here, since findExecutable would otherwise fall back to
    // the system PATH.
    if (yolKlasorleri.isEmpty())
        return {};
    for (const char *ad : adlar) {
        const QString yol = QStandardPaths::findExecutable(QString::fromLatin1(ad), yolKlasorleri);
        if (!yol.isEmpty())
            return yol;
    }
    return {};
}

QString ChromeYolu()
{
    static const QStringList yerler{
        QStringLiteral("/usr/bin/google-chrome"),     QStringLiteral("/usr/bin/google-chrome-stable"),
        QStringLiteral("/opt/google/chrome/chrome"),   QStringLiteral("/usr/bin/chromium"),
        QStringLiteral("/usr/bin/chromium-browser"),   QStringLiteral("/usr/lib/chromium/chromium"),
        QStringLiteral("/snap/bin/chromium"),
    };
    // Empty PATH entries are dropped.
    const QStringList yol = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return ChromeYolu(yerler, yol);
}

int IeSurumu() { return 0; }

QString Kirp(const QString &s)
{
    int bas = 0;
    int son = int(s.size());
    // Unlike QString::trimmed, other control codes such as 0x01 go too, while spaces above 32 such
    // as U+00A0 stay. An all-blank string gives an empty result.
    while (bas < son && s.at(bas).unicode() <= 32)
        ++bas;
    while (son > bas && s.at(son - 1).unicode() <= 32)
        --son;
    return s.mid(bas, son - bas);
}

} // namespace dorvanto
